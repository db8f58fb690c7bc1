#pragma once

// "综合设置": the device settings dialog. A device raises the flags of the
// pages it wants, hands in copies of its data, runs the dialog and, on IDOK,
// reads the data back. Each flagged page gets a tab; "应用" stores the edits
// of the current tab's page into the dialog's data, and "确定" ends the
// dialog without applying anything, so edits not applied are lost.

#include "engine/core/ConnPointPositionSet.h"
#include "platform/afx/String.h"

#include <QDialog>

#include <span>
#include <utility>
#include <vector>

class CDeviceSettingPage;
class QPushButton;
class QTabWidget;

class CSimuDeviceSettingDlg : public QDialog {
public:
    explicit CSimuDeviceSettingDlg(QWidget* parent = nullptr);

    // Builds the flagged pages, centres the dialog on the screen and runs it
    // modally: IDOK or IDCANCEL.
    int DoModal();

    // The names a connection point may be given.
    void SetConnPointPositionNames(std::vector<CString> names) { m_connPointPositionNames = std::move(names); }
    // The connection points with their position names.
    void SetConnPointPositionSet(ConnPointPositionSet positions) { m_connPointPositionSet = std::move(positions); }
    ConnPointPositionSet GetConnPointPositionSet() const { return m_connPointPositionSet; }

    // Stores the edits of the current tab's page; nothing without a tab.
    void OnApply();

    QTabWidget& TabControl() const { return *m_tabs; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& ApplyButton() const { return *m_apply; }
    QPushButton& CancelButton() const { return *m_cancel; }

    // The pages the opener wants, raised before DoModal.
    bool m_bConnPointPosition = false;

private:
    struct PageKind {
        bool CSimuDeviceSettingDlg::*flag;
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
    std::vector<CString> m_connPointPositionNames;
    ConnPointPositionSet m_connPointPositionSet;
};
