#pragma once

// CHaldrin: the simulated DCS module of a project. The workbench makes one
// per project that holds the DCS (OnCreate makes its stores and its page
// manager), calls it at the fixed points of a run, and has it write and
// read the DCS part of the project file. Its state is class-wide (the
// CHaldrinState statics), so shapes, dialogs, views and consoles reach it
// without a pointer to the module. It owns its stores and its page
// manager; the page documents belong to the DCS page template.

#include "dcs/HaldrinState.h"
#include "platform/afx/Object.h"

#include <memory>

class CDCSDocumentManager;
class CHaldrinStores;
class CSimuDCSDoc;

class CHaldrin : public CObject, public CHaldrinState {
    DECLARE_SERIAL(CHaldrin)

public:
    CHaldrin();
    ~CHaldrin() override;
    CHaldrin(const CHaldrin&) = delete;
    CHaldrin& operator=(const CHaldrin&) = delete;

    // The parameter center, the stores and an empty page manager. Returns 1.
    int OnCreate();

    static CDCSDocumentManager* GetDCSDocumentManager() { return m_pDCSDocumentManager; }

    // --- module operations ------------------------------------------------
    // Every page document's modified mark is cleared.
    virtual void OnSaved();
    // After every step: each page's console lamps, then its live shapes.
    virtual void RunItOnce();
    // Run start: the pages leave design mode and the module runs. Returns 1.
    virtual int DoInitialize();
    virtual int DoTagInitialize() { return 1; }
    // Shows the active page.
    virtual void DoConfig();
    virtual void Begin() {}
    virtual void Pause() {}
    // Run end: the pages stay out of design mode, their blinking lamps
    // stand lit.
    virtual void End();

    // The stores, the active page number, the alarm switch and the pages.
    // A damaged part raises the archive exception and leaves no page of it
    // behind; the active page and alarm switch change only once the whole
    // part was read.
    void Serialize(CArchive& ar) override;

    // --- page operations ------------------------------------------------------
    // "添加新画面": the new page's section and page are asked for; a page
    // already there is not added again.
    void DoAddNewDCSView();
    // "删除当前画面": DeletePage of the active page.
    void DeleteCurrentView();
    // Deletes the page after the question (No preselected); when pages
    // remain, the first page of the active section (else of all) is shown.
    void DeletePage(int key);
    // The page setup of the active page's view.
    void DoPageConfig();
    // A valid section (1..6) shows its first page; otherwise a valid page
    // (1..10) of the active section is shown.
    void ShowView(int page, int section);
    void ShowWindow(BOOL show);
    BOOL IsWindowVisible() const;
    // The active page's document, or null.
    CSimuDCSDoc* GetActiveDoc() const;
    // A page changed, or pages were added, deleted or renamed since the
    // last save.
    BOOL GetModified() const;
    // The main frame's title follows the mark.
    void SetModified();
    void OnRunStop() {}
    void UpdateUIName();
    void UpdateViewSwitchConsole();
    bool IsContainDCSDocument() const;

private:
    std::unique_ptr<CHaldrinStores> m_stores;
    std::unique_ptr<CDCSDocumentManager> m_documents;
    bool m_bModified = false;

    inline static CDCSDocumentManager* m_pDCSDocumentManager = nullptr;
};
