#pragma once

// "文本指示配置" of a text indicator: the data item shown (chosen with
// "浏览" from the project's data center), the prefix and the unit. OK
// writes prefix and unit, and the chosen item when the target field holds
// any text; Cancel changes nothing. A text a project file cannot hold is
// refused with a message and nothing is written.

#include "platform/afx/AfxTypes.h"
#include "platform/ui/Dialog.h"

class CPMDTextIndicatorShape;
class QLineEdit;
class QPushButton;

class CPMDTextIndicatorConfigDlg : public CDialog {
public:
    static constexpr int IDD = 153;

    explicit CPMDTextIndicatorConfigDlg(QWidget* parent = nullptr);

    // Shows the shape's prefix and unit; the target field starts empty.
    void SetShape(CPMDTextIndicatorShape* shape);

    // The data center's item picker: the chosen item's caption goes to the
    // target field and its unit to the unit field. Nothing changes when no
    // item is chosen or there is no data center.
    void OnBrowse();
    void accept() override;

    QLineEdit& TargetEdit() const { return *m_target; }
    QLineEdit& PrefixEdit() const { return *m_prefix; }
    QLineEdit& UnitEdit() const { return *m_unit; }
    QPushButton& BrowseButton() const { return *m_browse; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

private:
    CPMDTextIndicatorShape* m_shape = nullptr;
    // The item chosen with "浏览" while the dialog is open; 0 until then.
    DWORD m_chosenItemID = 0;
    QLineEdit* m_target;
    QPushButton* m_browse;
    QLineEdit* m_prefix;
    QLineEdit* m_unit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
