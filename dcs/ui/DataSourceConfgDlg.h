#pragma once

// "数据源": the data item a switch, switch indicator or valve-operation
// shape is bound to, and the shape's DCS tag. The item is chosen only with
// "浏览" from the data center's picker (typing a caption keeps the item);
// a browsed caption of the form "tag-name" also gives the tag. OK stores
// caption, item and tag into the component and reads the item's value at
// once; a text a project file cannot hold is refused. Cancel changes
// nothing.

#include "platform/afx/AfxTypes.h"
#include "platform/ui/Dialog.h"

#include <QPoint>

class CBaseComponent;
class QLineEdit;
class QPushButton;

class CDataSourceConfgDlg : public CDialog {
public:
    static constexpr int IDD = 2001;

    // The dialog stands at the screen point (kept inside the screen).
    CDataSourceConfgDlg(const QPoint& point, CBaseComponent* component, QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();
    void OnBrowse();
    void accept() override;

    QLineEdit& CaptionEdit() const { return *m_caption; }
    QLineEdit& TagEdit() const { return *m_tag; }
    QPushButton& BrowseButton() const { return *m_browse; }
    QPushButton& OkButton() const { return *m_ok; }

private:
    QPoint m_point;
    CBaseComponent* m_component;
    DWORD m_dwDataItemID;
    QLineEdit* m_caption;
    QPushButton* m_browse;
    QLineEdit* m_tag;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

// What a shape's configuration double-click opens for its binding.
void ConfigDataSource(CBaseComponent& component, const QPoint& screenPoint);
