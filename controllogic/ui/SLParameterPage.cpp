/*
 * Builds a property page from a list of field descriptions and moves numbers between its edits and
 * the block through each field's read and write functions. The constructor lays out the fields
 * from top to bottom and advances m_nextTop, which AddButton goes on using, so buttons land below
 * the fields. OnInitPage fills the edits; OnKillActive takes them back. m_edits runs parallel to
 * m_fields, so one index means the same field in both.
 */
#include "controllogic/ui/SLParameterPage.h"

#include "controllogic/ui/SLBlockPictures.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstring>

namespace {

constexpr int kFieldHeight = 18;

} // namespace

CSLParameterPage::CSLParameterPage(UINT blockType, std::vector<Field> fields, Check check)
    : CPropertyPage("参数"), m_nBlockType(blockType), m_fields(std::move(fields)), m_check(std::move(check))
{
    const DialogUnits units(font());
    QGroupBox* group = nullptr;
    int groupTop = 0;
    for (const Field& field : m_fields) {
        const QString groupName = QString::fromUtf8(field.group);
        // A new box starts only where the group name differs from the field before, so the fields
        // of one group must stand next to each other; a name that returns later opens a second
        // box.
        if (group == nullptr ? !groupName.isEmpty() : group->title() != groupName) {
            if (group != nullptr) m_nextTop += 6;
            group = groupName.isEmpty() ? nullptr : new QGroupBox(groupName, this);
            groupTop = m_nextTop;
            if (group != nullptr) m_nextTop += 12;
        }
        (new QLabel(QString::fromUtf8(field.label), this))->setGeometry(units.Rect(16, m_nextTop + 2, 36, 10));
        auto* edit = new CNumberEdit(this);
        edit->setGeometry(units.Rect(54, m_nextTop, 70, 13));
        m_edits.push_back(edit);
        m_nextTop += kFieldHeight;
        if (group != nullptr) {
            // The box grows with each field it takes: two fields in a box that starts at 8 have
            // their edits at 20 and 38, and the box ends 48 high.
            group->setGeometry(units.Rect(8, groupTop, 124, m_nextTop - groupTop));
            // Labels and edits are siblings of the box, not its children, so it goes to the bottom
            // of the stacking order to leave them uncovered.
            group->lower();
        }
    }
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setGeometry(units.Rect(140, 8, 100, 64));
    setMinimumSize(units.X(250), units.Y(std::max(80, m_nextTop + 24)));
}

QPushButton& CSLParameterPage::AddButton(const char* text, std::function<void()> action)
{
    const DialogUnits units(font());
    auto* button = new QPushButton(QString::fromUtf8(text), this);
    button->setGeometry(units.Rect(16, m_nextTop + 4, 60, 14));
    m_nextTop += 22;
    setMinimumSize(units.X(250), units.Y(std::max(80, m_nextTop + 8)));
    connect(button, &QPushButton::clicked, this, std::move(action));
    return *button;
}

void CSLParameterPage::OnInitPage()
{
    ShowBlockPicture(*findChild<QLabel*>(QStringLiteral("picture")), m_nBlockType);
    // Fifteen significant digits show 0.1 without its binary tail. The text is also what
    // OnKillActive parses, so digits beyond that are lost even in a field nobody touched.
    for (std::size_t i = 0; i < m_fields.size(); ++i) m_edits[i]->setText(QString::number(m_fields[i].read(), 'g', 15));
}

bool CSLParameterPage::OnKillActive()
{
    // Values are collected first: no write function runs until each field has parsed and the check
    // has passed, so a refusal can't leave the block half changed.
    std::vector<double> values;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const std::optional<double> value = AcceptNumber(m_fields[i].label, ToCString(m_edits[i]->text()));
        if (!value) {
            m_edits[i]->setFocus();
            return false;
        }
        values.push_back(*value);
    }
    if (m_check) {
        if (const std::optional<CString> refusal = m_check(values)) {
            AfxMessageBox(*refusal, MB_OK);
            return false;
        }
    }
    for (std::size_t i = 0; i < m_fields.size(); ++i) m_fields[i].write(values[i]);
    return true;
}
