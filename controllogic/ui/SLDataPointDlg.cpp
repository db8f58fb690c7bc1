/*
 * Keeps a data point's ID and the combo's single entry in step. A derived dialog calls ShowItem
 * with the stored ID, OnBrowse with the picker's result and TakeChoice when it stores. The item
 * itself is not held: it is looked up by ID whenever its caption is needed.
 */
#include "controllogic/ui/SLDataPointDlg.h"

#include "controllogic/WendrelDataCenter.h"
#include "platform/ui/QtText.h"
#include "processdata/ProcessDataItem.h"

#include <QComboBox>
#include <QPushButton>

CSLDataPointDlg::CSLDataPointDlg(const char* title, QWidget* parent)
    : CDialog(parent), m_tag(new QComboBox(this)), m_browse(new QPushButton(QStringLiteral("BROWSE"), this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QString::fromUtf8(title));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CSLDataPointDlg::ShowItem(int itemID)
{
    // The ID is kept even when no item answers to it; the combo then stays empty and TakeChoice
    // refuses.
    m_nChosenID = itemID;
    m_tag->clear();
    if (CProcessDataItem* item = FindWendrelItem(itemID)) {
        m_tag->addItem(ToQString(item->GetCaption()));
        m_tag->setCurrentIndex(0);
    }
}

void CSLDataPointDlg::OnBrowse(CProcessDataItem* picked)
{
    if (picked == nullptr) return;
    m_tag->clear();
    m_tag->addItem(ToQString(picked->GetCaption()));
    m_tag->setCurrentIndex(0);
    m_nChosenID = static_cast<int>(picked->GetID());
}

bool CSLDataPointDlg::TakeChoice(int& itemID, CString& caption) const
{
    // An empty combo has current index -1.
    if (m_tag->currentIndex() < 0) return false;
    itemID = m_nChosenID;
    CProcessDataItem* item = FindWendrelItem(itemID);
    caption = item ? item->GetCaption() : CString();
    return true;
}
