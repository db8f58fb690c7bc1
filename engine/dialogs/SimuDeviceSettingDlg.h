#pragma once

// "综合设置": the device settings dialog. It edits a copy of what a device
// hands over (CSimuDeviceSettings: the pages raised and the data of each),
// which the opener reads back on IDOK. Each raised page gets a tab, in a
// fixed order; "应用" stores the edits of the current tab's page into the
// dialog's data, "确定" stores the edits of every page the user has shown,
// with those a page's own 应用 has not taken yet, and ends the dialog (a
// page refusing a field keeps it open, on that page's tab), and "取消"
// (Escape, the close box) drops what was not applied: once 应用 has stored,
// it ends the dialog with IDOK on what was applied, so the opener keeps it.
// With a password set, the access-code prompt comes first; a wrong code or
// a cancelled prompt ends the dialog with IDCANCEL before any page is
// shown. For a device that keeps nothing of it, the pages only show their
// data, 应用 is gone and a line says so. The dialog widens until every tab
// caption stands whole and every page has the room it asks for (its number
// fields' longest numbers whole).

#include "engine/core/DeviceSettings.h"
#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

#include <span>
#include <utility>
#include <vector>

class CDeviceSettingPage;
class CTabHenryConfgDlg;
class QLabel;
class QPushButton;
class QTabWidget;

class CSimuDeviceSettingDlg : public CDialog {
public:
    explicit CSimuDeviceSettingDlg(CSimuDeviceSettings settings = {}, QWidget* parent = nullptr);

    // Asks for the access code when a password is set, builds the raised
    // pages, centres the dialog on the screen and runs it modally: IDOK or
    // IDCANCEL.
    int DoModal();

    // The pages to raise and their data, as the pages applied it.
    CSimuDeviceSettings& Settings() { return m_settings; }

    // Stores the edits of the current tab's page; nothing without a tab.
    void OnApply();
    // Stores the edits of every page shown so far, in tab order, with those
    // a page's own buttons would take, and accepts; a page that refuses a
    // field becomes current and the dialog stays open.
    void OnOK();

    QTabWidget& TabControl() const { return *m_tabs; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& ApplyButton() const { return *m_apply; }
    QPushButton& CancelButton() const { return *m_cancel; }
    // The line telling that the settings are only shown.
    QLabel& ShowOnlyNotice() const { return *m_notice; }

    // When not empty, the code the access-code prompt asks for.
    CString m_strPassword;

protected:
    Closing ClosingWithoutOk() const override { return m_applied ? Closing::EndsAsOk : Closing::Cancels; }

private:
    struct PageKind {
        bool CSimuDeviceSettings::*flag;
        const char* title;
        CDeviceSettingPage* (CSimuDeviceSettingDlg::*create)();
        // What the dialog takes from the page after its Apply; may be null.
        void (CSimuDeviceSettingDlg::*afterApply)(CDeviceSettingPage& page);
    };
    // Every page the dialog knows, in tab order.
    static std::span<const PageKind> PagesInTabOrder();

    // False when the code typed differs from the password or the prompt was
    // cancelled.
    bool AskAccessCode();
    void OnInitDialog();
    void CentreOnScreen();
    // Places the tabs, the notice line and the buttons shown in a dialog of
    // that width.
    void LayOut(int width);
    // Lays the dialog out again, widened within the screen until the tab
    // bar and every page fit.
    void FitTabsAndPages();
    CDeviceSettingPage* CreateEvaporationPage();
    CDeviceSettingPage* CreateHenryPage();
    CDeviceSettingPage* CreateExtractionPage();
    CDeviceSettingPage* CreateSeparationPage();
    CDeviceSettingPage* CreateNonCondensablePage();
    CDeviceSettingPage* CreateConnPointPositionPage();
    CDeviceSettingPage* CreateTowerPage();
    CDeviceSettingPage* CreateInitialGasPage();
    CDeviceSettingPage* CreateInitialLiquidPage();
    // Which edits of a page are stored: those its Apply stores (应用), or
    // also those its own buttons would take (确定).
    enum class PageEdits { Applied, All };
    // The page's Apply (or ApplyAll), what the page then shows (what it
    // stored) and what the dialog takes from it; false when the page
    // refused a field.
    bool ApplyPage(std::size_t index, PageEdits edits);
    // Takes the tower page's tray counts; a changed number of sections
    // gives the Henry data as many sections when the absorption page is
    // raised.
    void TakeTrayCounts(CDeviceSettingPage& page);
    // One Henry set per section: the old ones kept, new sections empty.
    void ResizeHenrySectionSet();

    QTabWidget* m_tabs;
    QPushButton* m_ok;
    QPushButton* m_apply;
    QPushButton* m_cancel;
    QLabel* m_notice;
    CSimuDeviceSettings m_settings;
    // The raised pages in tab order, with what applies them.
    std::vector<std::pair<CDeviceSettingPage*, const PageKind*>> m_pages;
    // Per raised page: whether its tab has been current.
    std::vector<bool> m_shown;
    CTabHenryConfgDlg* m_henryPage = nullptr;
    // 应用 has stored a page's edits.
    bool m_applied = false;
};
