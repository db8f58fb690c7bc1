/*
 * Shows the initial contents as a grid of phase groups and writes them back normalised. No list of
 * groups is kept: a row's data pointer says whether it is a phase row or a material row, and
 * Groups works the groups out from the rows whenever AddMaterial, OnDelete or Apply needs them. A
 * result of Groups is therefore valid only until a row is inserted or removed. ShowStored fills
 * the grid from m_contents, and Apply reads everything into a local map before it changes
 * m_contents.
 */
#include "engine/dialogs/TabInitialLiquidMaterialConfgDlg.h"

#include "engine/dialogs/PhaseHeaderShade.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "engine/thermo/MixtureProperties.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "platform/ui/SpinButtonCtrl.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

#include <array>
#include <map>

namespace {

// What a phase row keeps as its row data: one tag per phase, so that phase
// rows and material rows tell themselves apart.
std::array<int, 3> g_phaseTags = {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID};

CString PhaseName(int phase)
{
    return GetPhaseName(static_cast<MaterialPhaseState>(phase));
}

} // namespace

CTabInitialLiquidMaterialConfgDlg::CTabInitialLiquidMaterialConfgDlg(InitialLiquidContents& contents,
                                                                     QWidget* parent)
    : CMaterialGridPage("初始化液体组分", parent), m_contents(contents), m_phase(new QComboBox(this)),
      m_level(new CNumberEdit(this)), m_levelSpin(new CSpinButtonCtrl(this))
{
    // AddMaterial uses the combo index as the phase number, so the entries must stand in the order
    // of the phase values.
    m_phase->addItems({QStringLiteral("液"), QStringLiteral("气"), QStringLiteral("固")});
    m_phase->setCurrentIndex(MATERIAL_PHASE_LIQUID);
    ButtonRow().insertWidget(0, m_phase);

    auto* levelBox = new QGroupBox(QStringLiteral("初始化液位百分比"), this);
    auto* levelRow = new QHBoxLayout(levelBox);
    levelRow->addWidget(new QLabel(QStringLiteral("液位百分比："), levelBox));
    // The level is typed as it is meant; Apply refuses one outside 0..100.
    m_levelSpin->SetBuddy(m_level);
    m_levelSpin->SetRange(0, 100);
    m_levelSpin->setFixedWidth(16);
    levelRow->addWidget(m_level);
    levelRow->addWidget(m_levelSpin);
    levelRow->addWidget(new QLabel(QStringLiteral("%"), levelBox));
    levelRow->addStretch();
    layout()->addWidget(levelBox);

    // The columns must exist before ShowStored writes into them.
    SetUpValueColumns();
    CTabInitialLiquidMaterialConfgDlg::ShowStored();
}

void CTabInitialLiquidMaterialConfgDlg::ShowStored()
{
    m_level->setText(ToQString(DecimalText(m_contents.level)));
    Grid().RefillRows([this] {
        for (const InitialLiquidContents::Phase& entry : m_contents.phases) {
            // The phase is used as an index into g_phaseTags, so one outside the array gets no
            // row.
            if (entry.share <= 0.0 || entry.phase < 0 || entry.phase >= static_cast<int>(g_phaseTags.size()))
                continue;
            AppendPhaseRow(entry.phase, DecimalText(entry.share));
            for (const auto& [material, fraction] : entry.composition)
                AppendMaterialRow(*material, material->GetCaption(), DecimalText(fraction));
        }
    });
}

std::optional<int> CTabInitialLiquidMaterialConfgDlg::RowPhase(int row) const
{
    const void* data = Grid().GetRowData(row);
    // Addresses are compared, not values, so the loop variable must be a reference; a copy would
    // have an address of its own and match no row.
    for (const int& tag : g_phaseTags)
        if (data == &tag)
            return tag;
    return std::nullopt;
}

void CTabInitialLiquidMaterialConfgDlg::AppendPhaseRow(int phase, const CString& share)
{
    const int row = Grid().AddItem("");
    // The phase is the index here, while RowPhase returns the value found there, so g_phaseTags
    // must hold phase n at place n.
    Grid().SetRowData(row, &g_phaseTags[static_cast<std::size_t>(phase)]);
    Grid().SetTextMatrix(row, kName, PhaseName(phase));
    Grid().SetTextMatrix(row, kValue, share);
    Grid().SetCellBackColor(row, kName, row, kValue, kPhaseHeaderColor);
}

std::vector<CTabInitialLiquidMaterialConfgDlg::Group> CTabInitialLiquidMaterialConfgDlg::Groups() const
{
    std::vector<Group> groups;
    // Row 0 is the header. With phase rows 1 and 4 and materials in rows 2, 3 and 5, the groups
    // span rows 1 to 3 and 4 to 5; a phase row without materials has lastRow equal to phaseRow.
    for (int row = 1; row < Grid().GetRows(); ++row) {
        if (const std::optional<int> phase = RowPhase(row))
            groups.push_back({*phase, row, row});
        else if (!groups.empty() && RowMaterial(Grid(), row))
            groups.back().lastRow = row;
    }
    return groups;
}

void CTabInitialLiquidMaterialConfgDlg::AddMaterial(CSimuMaterial& material)
{
    // An index of -1 means nothing is chosen in the combo and counts as liquid.
    const int phase = m_phase->currentIndex() < 0 ? MATERIAL_PHASE_LIQUID : m_phase->currentIndex();
    for (const Group& group : Groups()) {
        if (group.phase != phase)
            continue;
        // Inserting below the group's last row pushes later groups down, so the row numbers from
        // Groups are stale afterwards and the method returns at once.
        const int row = Grid().AddItem(DecimalText(material.GetID()), group.lastRow + 1);
        Grid().SetRowData(row, &material);
        Grid().SetTextMatrix(row, kName, material.GetCaption());
        Grid().SetTextMatrix(row, kValue, "0.0");
        return;
    }
    // The share stays empty, which Apply counts as 1.
    AppendPhaseRow(phase, "");
    AppendMaterialRow(material, material.GetCaption(), "0.0");
}

void CTabInitialLiquidMaterialConfgDlg::OnDelete()
{
    const int row = Grid().GetRow();
    for (const Group& group : Groups()) {
        // Phase rows fail this test, so a phase row cannot be deleted by itself.
        if (row <= group.phaseRow || row > group.lastRow)
            continue;
        // The material row goes first because it lies below: with phase row 4 and material row 5,
        // removing 5 leaves row 4 where it was.
        Grid().RemoveItem(row);
        // The group's last material takes its phase row along.
        if (group.lastRow == group.phaseRow + 1)
            Grid().RemoveItem(group.phaseRow);
        return;
    }
}

bool CTabInitialLiquidMaterialConfgDlg::Apply()
{
    // Every value is checked before anything is written.
    const std::optional<double> level = AcceptNumberWithin("液位百分比", ToCString(m_level->text()), 0.0, 100.0);
    if (!level) {
        m_level->setFocus();
        m_level->selectAll();
        return false;
    }
    std::map<int, std::pair<double, MaterialSet>> phases;
    for (const Group& group : Groups()) {
        double share = 0.0;
        // An empty cell is not given to ReadValue; the share stays 0 and is turned into 1 below.
        if (!Grid().GetTextMatrix(group.phaseRow, kValue).IsEmpty()) {
            const std::optional<double> value = ReadValue(group.phaseRow);
            if (!value)
                return false;
            share = *value;
        }
        MaterialSet composition;
        for (int row = group.phaseRow + 1; row <= group.lastRow; ++row) {
            const std::optional<double> value = ReadValue(row);
            if (!value)
                return false;
            // A component listed twice in a phase has the shares of both.
            composition[RowMaterial(Grid(), row)] += *value;
        }
        phases[group.phase] = {share == 0.0 ? 1.0 : share, GetNormalizedMaterialSet(std::move(composition))};
    }
    double sum = 0.0;
    for (InitialLiquidContents::Phase& entry : m_contents.phases) {
        const auto found = phases.find(entry.phase);
        // A phase without a group gets share 0 and adds nothing to the sum.
        entry.share = found == phases.end() ? 0.0 : found->second.first;
        entry.composition = found == phases.end() ? MaterialSet{} : found->second.second;
        sum += entry.share;
    }
    // Shares of 0.7 and an empty one, counted as 1, sum to 1.7 and become about 0.41 and 0.59.
    // Without groups the sum is 0 and the division is left out.
    if (sum > 0.0 && sum != 1.0)
        for (InitialLiquidContents::Phase& entry : m_contents.phases)
            entry.share /= sum;
    m_contents.level = *level;
    return true;
}
