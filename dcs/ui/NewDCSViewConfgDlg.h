#pragma once

// "添加新画面": the section (1..6) and the page within it (1..10) of a new
// DCS page, as 0-based indices.

#include "platform/ui/Dialog.h"

class QComboBox;
class QPushButton;

class CNewDCSViewConfgDlg : public CDialog {
public:
    static constexpr int IDD = 2077;

    explicit CNewDCSViewConfgDlg(QWidget* parent = nullptr);

    // Shows the indices, runs, and on OK takes the chosen ones: IDOK or
    // IDCANCEL.
    int DoModal();

    int m_nSectionIndex = 0;
    int m_nPageIndex = 0;

    QComboBox& SectionCombo() const { return *m_section; }
    QComboBox& PageCombo() const { return *m_page; }
    QPushButton& OkButton() const { return *m_ok; }

private:
    QComboBox* m_section;
    QComboBox* m_page;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
