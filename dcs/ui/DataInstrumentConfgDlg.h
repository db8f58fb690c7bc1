#pragma once

// "数据仪表配置": the data item a data instrument shows (named in the
// read-only "目标对象", changed by "浏览" only), its
// tag ("前缀") and the unit its value is shown in. The unit list offers the
// units the value converts to: after a browse those of the item's unit,
// before one those the tag's first letter suggests. OK keeps the item and
// its unit unless one was browsed; a text a project file cannot hold is
// refused. Cancel changes nothing.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

#include <QPoint>

#include <vector>

class CDataInstrumentShape;
class QComboBox;
class QLineEdit;
class QPushButton;

class CDataInstrumentConfgDlg : public CDialog {
public:
    static constexpr int IDD = 2076;

    // The dialog stands at the screen point (kept inside the screen).
    CDataInstrumentConfgDlg(const QPoint& point, CDataInstrumentShape* shape, QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();
    void OnBrowse();
    void accept() override;

    QLineEdit& CaptionEdit() const { return *m_caption; }
    QLineEdit& TagEdit() const { return *m_tag; }
    QComboBox& UnitList() const { return *m_units; }
    QPushButton& BrowseButton() const { return *m_browse; }
    QPushButton& OkButton() const { return *m_ok; }

private:
    // The list holds the units; the one starting with select is chosen
    // (the first when none does).
    void FillUnits(const std::vector<CString>& units, const CString& select);
    void OnTagEdited();

    QPoint m_point;
    CDataInstrumentShape* m_shape;
    bool m_bBrowsed = false;
    DWORD m_dwDataItemID = 0;
    CString m_strItemUnit;
    QLineEdit* m_caption;
    QLineEdit* m_tag;
    QComboBox* m_units;
    QPushButton* m_browse;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
