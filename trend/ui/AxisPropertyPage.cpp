/*
 * Edits the titles and units of two axis records that the page holds as copies. OnInitPage fills
 * the fields from the records, and OnKillActive checks the fields and writes them back. Callers
 * therefore set the axes before the page is initialised and read them after it has been left.
 */
#include "trend/ui/AxisPropertyPage.h"

#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/QtText.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The fields arrive as children of the page; addRow moves them into the group, which belongs to
// the page, so Qt deletes them all with it.
QGroupBox* AxisGroup(const char* caption, QLineEdit* title, QLineEdit* unit, QWidget* parent)
{
    auto* group = new QGroupBox(QString::fromUtf8(caption), parent);
    auto* fields = new QFormLayout(group);
    fields->addRow(QStringLiteral("标题"), title);
    fields->addRow(QStringLiteral("单位"), unit);
    return group;
}

} // namespace

CAxisPropertyPage::CAxisPropertyPage()
    : CPropertyPage("坐标轴"), m_timeTitle(new QLineEdit(this)), m_timeUnit(new QLineEdit(this)),
      m_valueTitle(new QLineEdit(this)), m_valueUnit(new QLineEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AxisGroup("时间轴:", m_timeTitle, m_timeUnit, this));
    layout->addWidget(AxisGroup("当前数据轴:", m_valueTitle, m_valueUnit, this));
    layout->addStretch();
}

void CAxisPropertyPage::OnInitPage()
{
    m_timeTitle->setText(ToQString(m_timeAxis.GetTitle()));
    m_timeUnit->setText(ToQString(m_timeAxis.GetUnit()));
    m_valueTitle->setText(ToQString(m_valueAxis.GetTitle()));
    m_valueUnit->setText(ToQString(m_valueAxis.GetUnit()));
}

bool CAxisPropertyPage::OnKillActive()
{
    const std::pair<const char*, QLineEdit*> fields[] = {
        {"时间轴标题", m_timeTitle}, {"时间轴单位", m_timeUnit}, {"数据轴标题", m_valueTitle}, {"数据轴单位", m_valueUnit}};
    // All four texts are checked before the first is stored, so a refused unit cannot leave a new
    // title behind in the records.
    for (const auto& [name, edit] : fields) {
        if (!AcceptStorableText(name, ToCString(edit->text()))) {
            edit->setFocus();
            return false;
        }
    }
    m_timeAxis.SetTitle(ToCString(m_timeTitle->text()));
    m_timeAxis.SetUnit(ToCString(m_timeUnit->text()));
    m_valueAxis.SetTitle(ToCString(m_valueTitle->text()));
    m_valueAxis.SetUnit(ToCString(m_valueUnit->text()));
    return true;
}
