#pragma once

// One page of a property sheet: a widget with a caption that the sheet shows
// as a tab. The page builds and fills its controls the first time it is
// shown, may refuse to be left while what it shows is wrong (it tells the
// user why and the sheet stays on it), and hears whether the sheet closed
// with OK or Cancel. Pages belong to whoever made them, not to the sheet.

#include "platform/afx/String.h"

#include <QWidget>

class CPropertySheet;

class CPropertyPage : public QWidget {
public:
    explicit CPropertyPage(const CString& caption);

    const CString& GetCaption() const { return m_caption; }
    // The sheet the page was added to, or null.
    CPropertySheet* GetSheet() const { return m_sheet; }
    // Whether the page has been shown since it joined its sheet.
    bool IsInitialized() const { return m_initialized; }

protected:
    // The first time the page is shown: make and fill the controls.
    virtual void OnInitPage() {}
    // Every time it becomes the current page, after OnInitPage.
    virtual void OnSetActive() {}
    // Before another page becomes current and before OK closes the sheet:
    // take the controls' values; false keeps the sheet on this page.
    virtual bool OnKillActive() { return true; }
    // The sheet closed with OK (after the current page accepted to be left)
    // or with Cancel; only pages that were shown hear of it.
    virtual void OnOK() {}
    virtual void OnCancel() {}

private:
    friend class CPropertySheet;

    void Activate();

    CString m_caption;
    CPropertySheet* m_sheet = nullptr;
    bool m_initialized = false;
};
