/*
 * Lets the user pick the item a data source block reads. The constructor places the controls
 * inherited from CSLDataPointDlg and shows the module's current item, the browse button passes the
 * data center's selection to OnBrowse, and accept stores the outcome.
 */
#include "controllogic/ui/SLPlugInConfgDlg.h"

#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/WendrelDataCenter.h"
#include "platform/ui/DialogUnits.h"
#include "processdata/ProcessHoldane.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

CSLPlugInConfgDlg::CSLPlugInConfgDlg(CSLPlugInPortModule& module, QWidget* parent)
    : CSLDataPointDlg("数据采集点配置", parent), m_module(module)
{
    const DialogUnits units(font());
    setFixedSize(units.X(186), units.Y(62));
    (new QLabel(QStringLiteral("位号："), this))->setGeometry(units.Rect(10, 12, 26, 10));
    m_tag->setGeometry(units.Rect(38, 9, 90, 14));
    m_browse->setGeometry(units.Rect(132, 9, 46, 14));
    m_ok->setGeometry(units.Rect(74, 38, 50, 14));
    m_cancel->setGeometry(units.Rect(128, 38, 50, 14));
    connect(m_browse, &QPushButton::clicked, this, [this] {
        CProcessHoldane* center = GetWendrelHoldane();
        // OnBrowse is called even without a data center and then gets null.
        OnBrowse(center ? center->DoSelectDataSourceItem() : nullptr);
    });
    ShowItem(m_module.GetItemID());
}

void CSLPlugInConfgDlg::accept()
{
    int itemID = -1;
    CString caption;
    // When TakeChoice returns false the module keeps its item and caption, yet the dialog still
    // closes as accepted.
    if (TakeChoice(itemID, caption)) {
        m_module.SetItemID(itemID);
        m_module.SetCaption(caption);
    }
    QDialog::accept();
}
