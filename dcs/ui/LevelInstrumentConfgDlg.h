#pragma once

// "柱状仪表配置": the item a level instrument shows ("浏览" only), the
// column's maximum and minimum, and whether the scale and its numbers are
// drawn. OK refuses a field that holds no number and a maximum that is not
// above the minimum; Cancel changes nothing.

#include "platform/afx/AfxTypes.h"
#include "platform/ui/Dialog.h"

#include <QPoint>

class CLevelInstrumentShape;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CLevelInstrumentConfgDlg : public CDialog {
public:
    static constexpr int IDD = 2000;

    // The dialog stands at the screen point (kept inside the screen).
    CLevelInstrumentConfgDlg(const QPoint& point, CLevelInstrumentShape* shape, QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();
    void OnBrowse();
    void accept() override;

    QLineEdit& CaptionEdit() const { return *m_caption; }
    QLineEdit& MaximumEdit() const { return *m_maximum; }
    QLineEdit& MinimumEdit() const { return *m_minimum; }
    QCheckBox& ScaleCheck() const { return *m_scale; }
    QCheckBox& ValuesCheck() const { return *m_values; }
    QPushButton& BrowseButton() const { return *m_browse; }
    QPushButton& OkButton() const { return *m_ok; }

private:
    QPoint m_point;
    CLevelInstrumentShape* m_shape;
    DWORD m_dwDataItemID;
    QLineEdit* m_caption;
    QLineEdit* m_maximum;
    QLineEdit* m_minimum;
    QCheckBox* m_scale;
    QCheckBox* m_values;
    QPushButton* m_browse;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
