#pragma once

// A small editor for the tests: a document holding one text, its view and
// its frame, each with dynamic creation as a template needs.

#include "platform/ui/Document.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/View.h"

class CNoteDoc : public CDocument {
    DECLARE_DYNCREATE(CNoteDoc)

public:
    CNoteDoc();

    void Serialize(CArchive& ar) override;
    void DeleteContents() override { m_text.Empty(); }

    CString m_text;
    int m_commandsRun = 0;
    // Loading throws after reading the text when set.
    static bool s_failAfterText;
};

class CNoteView : public CView {
    DECLARE_DYNCREATE(CNoteView)

public:
    CNoteView();

    void OnInitialUpdate() override;

    int m_initialUpdates = 0;
    int m_commandsRun = 0;
};

class CNoteFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CNoteFrame)
};

// The command ids the note classes handle.
constexpr UINT kViewCommand = 100;
constexpr UINT kDocumentCommand = 101;
constexpr UINT kDisabledDocumentCommand = 102;
constexpr UINT kCheckedDocumentCommand = 103;
