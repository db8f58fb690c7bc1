#pragma once

// "变量数值详细设置": a value (or variable caption) with its allowed range:
// a percentage of the value or an absolute amount above and below it.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"
#include "scoring/OperationRecords.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The range an item of the step editors is added with.
struct ValueRange {
    // 1 "百分比", 2 "数值".
    int form = kRangePercent;
    double upperDeviation = 1.0;
    double lowerDeviation = 1.0;
};

class CValueSetInDetailDlg : public CDialog {
public:
    static constexpr int IDD = 10028;

    CValueSetInDetailDlg(const CString& text, const ValueRange& range, QWidget* parent = nullptr);

    // Takes the fields; a deviation that is no number keeps the dialog open.
    void accept() override;

    CString GetText() const { return m_acceptedText; }
    // The form is the chosen position + 1 (0 with none chosen).
    const ValueRange& GetRange() const { return m_acceptedRange; }

    QLineEdit& TextEdit() const { return *m_text; }
    QComboBox& FormList() const { return *m_form; }
    QLineEdit& UpperEdit() const { return *m_upper; }
    QLineEdit& LowerEdit() const { return *m_lower; }
    QPushButton& OkButton() const { return *m_ok; }

private:
    QLineEdit* m_text;
    QComboBox* m_form;
    QLineEdit* m_upper;
    QLineEdit* m_lower;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    CString m_acceptedText;
    ValueRange m_acceptedRange;
};

class QWidget;

// "详细" of a value edit: the detail dialog on the edit's text and the
// range; on "确定" the edit takes the text and the range the settings.
void EditValueInDetail(QLineEdit& edit, ValueRange& range, QWidget* parent);
