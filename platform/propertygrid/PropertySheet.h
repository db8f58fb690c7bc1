#pragma once

// A modal property sheet: a caption, its pages as tabs in the order they
// were added, and OK and Cancel. Changing the tab or pressing OK first asks
// the current page whether it may be left; a page that refuses keeps the
// sheet on itself. OK tells every page that was shown (OnOK) and closes the
// sheet with IDOK; Cancel, Escape and the close box tell them OnCancel and
// close it with IDCANCEL. The sheet never deletes its pages: they are taken
// out of it when it goes.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

#include <QPointer>

#include <vector>

class CPropertyPage;
class QPushButton;
class QStackedWidget;
class QTabBar;

class CPropertySheet : public CDialog {
public:
    explicit CPropertySheet(const CString& caption, QWidget* parent = nullptr);
    ~CPropertySheet() override;

    // Appends a page (not owned).
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return m_active; }
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    // Makes the page current when the current one may be left; false
    // otherwise or for an index outside the pages.
    bool SetActivePage(int index);

    // Shows the first page (or the one made current before) and runs the
    // sheet: IDOK or IDCANCEL.
    int DoModal();

    QTabBar& TabBar() const { return *m_tabs; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

    void accept() override;
    void reject() override;

private:
    void OnTabChanged(int index);
    void ShowPage(int index);
    std::vector<CPropertyPage*> ShownPages() const;

    QTabBar* m_tabs;
    QStackedWidget* m_stack;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::vector<QPointer<CPropertyPage>> m_pages;
    int m_active = 0;
};
