#pragma once

// "综合设置": the device settings dialog. It edits a copy of what a device
// hands over (CSimuDeviceSettings: the pages raised and the data of each),
// which the opener reads back on IDOK. Each raised page the dialog has gets a
// tab; "应用" stores the edits of the current tab's page into the dialog's
// data, and "确定" ends the dialog without applying anything, so edits not
// applied are lost.

#include "engine/core/DeviceSettings.h"

#include <QDialog>

#include <span>

class CDeviceSettingPage;
class QPushButton;
class QTabWidget;

class CSimuDeviceSettingDlg : public QDialog {
public:
    explicit CSimuDeviceSettingDlg(CSimuDeviceSettings settings = {}, QWidget* parent = nullptr);

    // Builds the raised pages, centres the dialog on the screen and runs it
    // modally: IDOK or IDCANCEL.
    int DoModal();

    // The pages to raise and their data, as the pages applied it.
    CSimuDeviceSettings& Settings() { return m_settings; }

    // Stores the edits of the current tab's page; nothing without a tab.
    void OnApply();

    QTabWidget& TabControl() const { return *m_tabs; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& ApplyButton() const { return *m_apply; }
    QPushButton& CancelButton() const { return *m_cancel; }

private:
    struct PageKind {
        bool CSimuDeviceSettings::*flag;
        const char* title;
        CDeviceSettingPage* (CSimuDeviceSettingDlg::*create)();
    };
    // Every page the dialog knows, in tab order.
    static std::span<const PageKind> PagesInTabOrder();

    void OnInitDialog();
    void CentreOnScreen();
    CDeviceSettingPage* CreateConnPointPositionPage();

    QTabWidget* m_tabs;
    QPushButton* m_ok;
    QPushButton* m_apply;
    QPushButton* m_cancel;
    CSimuDeviceSettings m_settings;
};
