/*
 * Builds the sheet page for a plot's coordinate window and three display switches, and moves
 * values between its members and its widgets. The setters only change members, so they must run
 * before OnInitPage copies those members into the edits and check boxes. The getters see typed
 * input only after OnKillActive has accepted it.
 */
#include "trend/ui/GraphPropertyPage.h"

#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <optional>

namespace {

// The order is shared by m_edits and by the value arrays in OnInitPage and OnKillActive;
// reordering one alone would swap coordinates.
const char* const kEditNames[4] = {"x1", "x2", "y1", "y2"};

} // namespace

CGraphPropertyPage::CGraphPropertyPage()
    : CPropertyPage("通用"), m_showPointsBox(new QCheckBox(QStringLiteral("显示数据点"), this)),
      m_showMousePositionBox(new QCheckBox(QStringLiteral("显示鼠标位置"), this)),
      m_showGridBox(new QCheckBox(QStringLiteral("显示辅助线"), this))
{
    auto* range = new QGroupBox(QStringLiteral("当前坐标范围:"), this);
    auto* fields = new QFormLayout(range);
    for (int i = 0; i < 4; ++i) {
        m_edits[i] = new CNumberEdit(range);
        fields->addRow(QStringLiteral("%1 =").arg(QLatin1String(kEditNames[i])), m_edits[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(range);
    layout->addWidget(m_showPointsBox);
    layout->addWidget(m_showMousePositionBox);
    layout->addWidget(m_showGridBox);
    layout->addStretch();
}

void CGraphPropertyPage::OnInitPage()
{
    const double values[4] = {m_window.x1, m_window.x2, m_window.y1, m_window.y2};
    for (int i = 0; i < 4; ++i)
        m_edits[i]->setText(QString::number(values[i], 'g', 15));
    m_showPointsBox->setChecked(m_showPoints);
    m_showMousePositionBox->setChecked(m_showMousePosition);
    m_showGridBox->setChecked(m_showGrid);
}

bool CGraphPropertyPage::OnKillActive()
{
    double values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> value = AcceptNumber(kEditNames[i], ToCString(m_edits[i]->text()));
        if (!value) {
            m_edits[i]->setFocus();
            return false;
        }
        values[i] = *value;
    }
    // Equal ends are refused too. With x 0 to 10 and y 5 to 5 the focus goes to y1; when both
    // pairs are wrong, x1 gets it.
    if (values[0] >= values[1] || values[2] >= values[3]) {
        AfxMessageBox("坐标范围有误：x1 必须小于 x2，y1 必须小于 y2！", MB_OK | MB_ICONWARNING);
        m_edits[values[0] >= values[1] ? 0 : 2]->setFocus();
        return false;
    }
    // Members change only from here on, so a refused page leaves the previous window and switches
    // intact.
    m_window = {values[0], values[1], values[2], values[3]};
    m_showPoints = m_showPointsBox->isChecked();
    m_showMousePosition = m_showMousePositionBox->isChecked();
    m_showGrid = m_showGridBox->isChecked();
    return true;
}
