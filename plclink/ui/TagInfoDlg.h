#pragma once

// "Tag Infomation Configuration": one point of a tag list. "选择数据源"
// picks its process data item from the data center; a digital point takes
// only a boolean item, an analog point only a number. The limits take
// digits only.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

class QLineEdit;
class QPushButton;

class CTagInfoDlg : public CDialog {
public:
    static constexpr int IDD = 4009;

    explicit CTagInfoDlg(QWidget* parent = nullptr);

    // Set before the dialog opens.
    bool m_bEditMode = false;
    bool m_bDigital = true;
    CString m_strTagName;
    DWORD m_nDataID = 0;
    CString m_strDescription;
    double m_dHighLimit = 100.0;
    double m_dLowLimit = 0.0;

    // Shows the fields (and disables the item's fields in edit mode).
    void OnInitDialog();
    // "选择数据源".
    void OnSelectSource();
    // Needs an item and limits in order; stays open otherwise.
    void accept() override;

    QLineEdit& TagNameEdit() const { return *m_tagName; }
    QLineEdit& DataIdEdit() const { return *m_dataId; }
    QLineEdit& DescriptionEdit() const { return *m_description; }
    QLineEdit& HighLimitEdit() const { return *m_highLimit; }
    QLineEdit& LowLimitEdit() const { return *m_lowLimit; }
    QPushButton& SelectButton() const { return *m_select; }
    QPushButton& OkButton() const { return *m_ok; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowSource(const QString& dataId);

    QLineEdit* m_tagName;
    QLineEdit* m_dataId;
    QPushButton* m_select;
    QLineEdit* m_description;
    QLineEdit* m_highLimit;
    QLineEdit* m_lowLimit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_initialised = false;
};
