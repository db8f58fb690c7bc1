/*
 * Edits the tray count of each column section and the place of each feed and discharge on the
 * column. Edits in the section grid count only once OnApplySections has taken them into
 * m_trayCounts; the places offered and checked follow from those taken counts. Apply then checks
 * the rows of both point grids and writes their places to m_locations. ApplyAll does the two steps
 * in that order. A place travels through the grids as text: PositionText writes it, and it is
 * found again by comparing that text with the texts of the places in ColumnPositions.
 */
#include "engine/dialogs/TabTowerSetConfgDlg.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/dialogs/ConnPointGrid.h"
#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/Grouped.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace {

// The kind decides what a position's number counts: sections for kBottom and kTop, trays for
// kTray.
enum PositionKind { kTray = 0, kBottom = 1, kTop = 2 };

// Far more than any column has; keeps the trays of all sections countable.
constexpr int kMaxTrayCount = 10000;

// Every place on the column: the bottom and top of each section, then
// every tray.
std::vector<TowerPosition> ColumnPositions(const std::vector<int>& trayCounts)
{
    std::vector<TowerPosition> positions;
    const int sections = static_cast<int>(trayCounts.size());
    for (int section = 1; section <= sections; ++section) {
        positions.push_back({section, kBottom});
        positions.push_back({section, kTop});
    }
    // Trays are numbered through the whole column, not per section. Counts of 3 and 4 give the
    // bottoms and tops of sections 1 and 2, then trays 1 to 7.
    const int trays = std::accumulate(trayCounts.begin(), trayCounts.end(), 0);
    for (int tray = 1; tray <= trays; ++tray)
        positions.push_back({tray, kTray});
    return positions;
}

// The places a discharge can draw from: each section's bottom and the top
// of the column.
std::vector<TowerPosition> DischargePositions(const std::vector<int>& trayCounts)
{
    std::vector<TowerPosition> positions;
    for (const TowerPosition& position : ColumnPositions(trayCounts)) {
        // For two sections this leaves 1st Bot, 2st Bot and 2st Top.
        if (IsHoldupOutletPosition(position, trayCounts.size()))
            positions.push_back(position);
    }
    return positions;
}

std::vector<CString> PositionTexts(const std::vector<TowerPosition>& positions)
{
    std::vector<CString> texts;
    texts.reserve(positions.size());
    for (const TowerPosition& position : positions)
        texts.push_back(CTabTowerSetConfgDlg::PositionText(position));
    return texts;
}

} // namespace

CTabTowerSetConfgDlg::CTabTowerSetConfgDlg(std::vector<int> trayCounts, ConnPointLocationSet& locations,
                                           int minTrayCount, bool fixedSections, QWidget* parent)
    : CDeviceSettingPage(parent), m_trayCounts(std::move(trayCounts)), m_locations(locations),
      m_minTrayCount(minTrayCount), m_sections(new CDataGrid(this)), m_feeds(new CDataGrid(this)),
      m_discharges(new CDataGrid(this)), m_addSection(new QPushButton(QStringLiteral("增加"), this)),
      m_applySections(new QPushButton(QStringLiteral("应用"), this)),
      m_deleteSection(new QPushButton(QStringLiteral("删除"), this))
{
    QGroupBox* sectionBox = Grouped("塔板设置", m_sections, this);
    auto* sectionButtons = new QHBoxLayout;
    for (QPushButton* button : {m_addSection, m_applySections, m_deleteSection})
        sectionButtons->addWidget(button);
    // The cast relies on Grouped giving its box a QVBoxLayout.
    static_cast<QVBoxLayout*>(sectionBox->layout())->addLayout(sectionButtons);
    auto* points = new QVBoxLayout;
    points->addWidget(Grouped("进料点设置", m_feeds, this));
    points->addWidget(Grouped("出料点设置", m_discharges, this));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(sectionBox, 2);
    layout->addLayout(points, 3);

    SetUpSectionGrid();
    for (CDataGrid* grid : {m_feeds, m_discharges})
        ConnPointGrid::SetUp(*grid, {});
    OfferPositions();
    // The section and point grids are set up by now, as filling them requires. The class name
    // spells out that a virtual call in a constructor does not reach a derived class.
    CTabTowerSetConfgDlg::ShowStored();

    // With fixed sections only their number is fixed; tray counts can still be edited and taken.
    m_addSection->setVisible(!fixedSections);
    m_deleteSection->setVisible(!fixedSections);
    connect(m_addSection, &QPushButton::clicked, this, [this] { OnAddSection(); });
    connect(m_applySections, &QPushButton::clicked, this, [this] { OnApplySections(); });
    connect(m_deleteSection, &QPushButton::clicked, this, [this] { OnDeleteSection(); });
}

CString CTabTowerSetConfgDlg::PositionText(const TowerPosition& position)
{
    CString text;
    // Gives 2st Top or 14st Tray. The texts must differ for different places, because a grid cell
    // is turned back into a place by its text alone.
    text.Format("%d%s", position.number,
                position.kind == kBottom ? "st Bot" : position.kind == kTop ? "st Top" : "st Tray");
    return text;
}

void CTabTowerSetConfgDlg::SetUpSectionGrid()
{
    m_sections->SetEditable(GridEditable::KeyboardMouse);
    m_sections->SetCols(kSectionColumnCount);
    m_sections->SetFixedRows(1);
    // Only the tray count can be edited.
    m_sections->SetFixedCols(kTrayCount);
    const char* const headers[] = {"序号", "名称", "塔板数"};
    // Twips; a 0 sets no width, and the last column fills the remaining space.
    const int twips[] = {600, 1200, 0};
    for (int col = 0; col < kSectionColumnCount; ++col) {
        m_sections->SetColAlignment(col, GridAlignment::CenterCenter);
        m_sections->SetColFormat(col, "#0");
        if (twips[col] > 0)
            m_sections->SetColWidth(col, twips[col]);
        m_sections->SetTextMatrix(0, col, headers[col]);
    }
    m_sections->SetExtendLastCol(true);
    ShowTakenTrayCounts();
}

void CTabTowerSetConfgDlg::ShowTakenTrayCounts()
{
    m_sections->RefillRows([this] {
        // One row more than there are sections, for the header, so section n stands in row n.
        // Edits not yet taken are overwritten.
        m_sections->SetRows(static_cast<int>(m_trayCounts.size()) + 1);
        for (std::size_t section = 0; section < m_trayCounts.size(); ++section)
            SetSectionRow(static_cast<int>(section) + 1, m_trayCounts[section]);
    });
}

void CTabTowerSetConfgDlg::SetSectionRow(int row, int trays)
{
    CString number;
    number.Format("%d", row);
    m_sections->SetTextMatrix(row, kSectionNumber, number);
    m_sections->SetTextMatrix(row, kSectionName, "第" + number + "段");
    m_sections->SetTextMatrix(row, kTrayCount, DecimalText(trays));
}

void CTabTowerSetConfgDlg::OfferPositions()
{
    // Built from the taken counts, not from the section grid, so this must run again after each
    // change of m_trayCounts.
    ConnPointGrid::SetPositions(*m_feeds, PositionTexts(ColumnPositions(m_trayCounts)));
    ConnPointGrid::SetPositions(*m_discharges, PositionTexts(DischargePositions(m_trayCounts)));
}

void CTabTowerSetConfgDlg::OnAddSection()
{
    // The header is row 0, so the old row count is both the new row's index and its section
    // number. The section exists only in the grid until OnApplySections.
    const int row = m_sections->GetRows();
    m_sections->SetRows(row + 1);
    SetSectionRow(row, m_minTrayCount);
}

void CTabTowerSetConfgDlg::OnDeleteSection()
{
    // The last section goes, so the remaining ones keep the numbers 1 to n; the header row stays.
    if (m_sections->GetRows() > 1)
        m_sections->RemoveItem(m_sections->GetRows() - 1);
}

bool CTabTowerSetConfgDlg::OnApplySections()
{
    // A single row is the header alone.
    if (m_sections->GetRows() < 2) {
        AfxMessageBox("塔至少需要一段！", MB_OK | MB_ICONWARNING);
        return false;
    }
    // The counts are gathered aside, so a refused row leaves m_trayCounts and the offered places
    // unchanged.
    std::vector<int> counts;
    for (int row = 1; row < m_sections->GetRows(); ++row) {
        const std::optional<double> trays = ParseDecimal(m_sections->GetTextMatrix(row, kTrayCount));
        // Text that is no number, a fraction such as 12.5 and a count outside the limits are
        // refused alike. The range test also makes the cast to int below exact.
        if (!trays || *trays != std::trunc(*trays) || *trays < m_minTrayCount || *trays > kMaxTrayCount) {
            CString message;
            message.Format("第%d段的塔板数必须是%d到%d之间的整数！", row, m_minTrayCount, kMaxTrayCount);
            AfxMessageBox(message, MB_OK | MB_ICONWARNING);
            m_sections->SetRow(row);
            return false;
        }
        counts.push_back(static_cast<int>(*trays));
    }
    // Must be read before m_trayCounts is replaced, as the name of the column's top contains the
    // number of sections.
    const CString oldTop = PositionText({static_cast<int>(m_trayCounts.size()), kTop});
    m_trayCounts = std::move(counts);
    ShowTakenTrayCounts();
    KeepDischargesAtTheTop(oldTop);
    OfferPositions();
    return true;
}

bool CTabTowerSetConfgDlg::Apply()
{
    // Without sections the column has no places to check against, so the locations stay as they
    // are.
    if (m_trayCounts.empty())
        return true;
    // Both grids pass their checks before either is written, so a refused discharge does not leave
    // the feeds already changed.
    if (!AreRowsAtPlacesOfTheColumn(*m_feeds, "进料点") || !AreRowsAtPlacesOfTheColumn(*m_discharges, "出料点") ||
        !AreDischargesAtHoldups())
        return false;
    ApplyPositions(*m_feeds);
    ApplyPositions(*m_discharges);
    return true;
}

void CTabTowerSetConfgDlg::ShowStored()
{
    // Direction 1 marks a feed and -1 a discharge; a point with another direction appears in
    // neither grid.
    for (const auto& side : {std::pair{m_feeds, 1}, std::pair{m_discharges, -1}}) {
        auto* const grid = side.first;
        const int direction = side.second;
        grid->RefillRows([&] {
            for (const auto& [point, position] : m_locations) {
                if (point->GetStreamDirection() == direction)
                    ConnPointGrid::AddRow(*grid, *point, PositionText(position));
            }
        });
    }
}

bool CTabTowerSetConfgDlg::ApplyAll()
{
    // Section edits are taken first because Apply checks places against m_trayCounts. If a new
    // tray count is refused, no place is written.
    if (HasUntakenSectionEdit() && !OnApplySections())
        return false;
    return Apply();
}

bool CTabTowerSetConfgDlg::HasUntakenSectionEdit() const
{
    // A section added or deleted shows up in the row count, less the header. This test also
    // ensures that the loop below finds a row for each section.
    if (m_sections->GetRows() - 1 != static_cast<int>(m_trayCounts.size()))
        return true;
    for (std::size_t section = 0; section < m_trayCounts.size(); ++section) {
        // Texts are compared, so the same number written differently counts as an edit too; it is
        // then simply taken once more.
        if (m_sections->GetTextMatrix(static_cast<int>(section) + 1, kTrayCount) != DecimalText(m_trayCounts[section]))
            return true;
    }
    return false;
}

void CTabTowerSetConfgDlg::KeepDischargesAtTheTop(const CString& oldTop)
{
    const CString top = PositionText({static_cast<int>(m_trayCounts.size()), kTop});
    for (int row = 1; row < m_discharges->GetRows(); ++row) {
        // When a column grows from two sections to three, a discharge at 2st Top moves to 3st Top.
        // Left alone it would name the top of a lower section, which AreDischargesAtHoldups
        // refuses. Feeds are not moved, since they may sit at the top of a lower section.
        if (m_discharges->GetTextMatrix(row, ConnPointGrid::kPosition) == oldTop)
            m_discharges->SetTextMatrix(row, ConnPointGrid::kPosition, top);
    }
}

bool CTabTowerSetConfgDlg::AreRowsAtPlacesOfTheColumn(CDataGrid& grid, const char* what) const
{
    const std::vector<TowerPosition> positions = ColumnPositions(m_trayCounts);
    for (int row = 1; row < grid.GetRows(); ++row) {
        const auto entry = m_locations.find(ConnPointGrid::RowPoint(grid, row));
        // A row whose point has no entry in m_locations is passed over, as ApplyPositions does not
        // write it either.
        if (entry == m_locations.end())
            continue;
        // A row left empty keeps its point's place, which must exist too.
        CString text = grid.GetTextMatrix(row, ConnPointGrid::kPosition);
        if (text.IsEmpty())
            text = PositionText(entry->second);
        // After a cut from 12 trays to 10, a feed at 12st Tray matches nothing here and is
        // reported, and its row is selected for the user.
        if (std::ranges::find(positions, text, &CTabTowerSetConfgDlg::PositionText) != positions.end())
            continue;
        CString message;
        message.Format("第%d个%s设在%s，塔上没有这个位置：塔共%d段、%d块塔板。请为它另选一个位置。", row, what,
                       text.GetString(), static_cast<int>(m_trayCounts.size()),
                       std::accumulate(m_trayCounts.begin(), m_trayCounts.end(), 0));
        AfxMessageBox(message, MB_OK | MB_ICONWARNING);
        grid.SetRow(row);
        return false;
    }
    return true;
}

bool CTabTowerSetConfgDlg::AreDischargesAtHoldups() const
{
    // The search covers the whole column rather than the discharge places, so that a real but
    // unsuitable place can be told from a text that names none.
    const std::vector<TowerPosition> positions = ColumnPositions(m_trayCounts);
    for (int row = 1; row < m_discharges->GetRows(); ++row) {
        const CString text = m_discharges->GetTextMatrix(row, ConnPointGrid::kPosition);
        const auto named = std::ranges::find(positions, text, &CTabTowerSetConfgDlg::PositionText);
        // A text naming no place is left to AreRowsAtPlacesOfTheColumn, which Apply runs first.
        if (named == positions.end() || IsHoldupOutletPosition(*named, m_trayCounts.size()))
            continue;
        CString message;
        message.Format("第%d个出料点不能设在%s：塔板和下部各段的顶部不存物料，出料点只能设在各段底部或塔顶（%dst Top）。",
                       row, text.GetString(), static_cast<int>(m_trayCounts.size()));
        AfxMessageBox(message, MB_OK | MB_ICONWARNING);
        m_discharges->SetRow(row);
        return false;
    }
    return true;
}

void CTabTowerSetConfgDlg::ApplyPositions(const CDataGrid& grid)
{
    const std::vector<TowerPosition> positions = ColumnPositions(m_trayCounts);
    for (int row = 1; row < grid.GetRows(); ++row) {
        const auto entry = m_locations.find(ConnPointGrid::RowPoint(grid, row));
        const CString text = grid.GetTextMatrix(row, ConnPointGrid::kPosition);
        // An empty cell means no new choice, so the point keeps the place it has.
        if (entry == m_locations.end() || text.IsEmpty())
            continue;
        const auto named = std::ranges::find(positions, text, &CTabTowerSetConfgDlg::PositionText);
        // The test guards the dereference; a text that matches no place changes nothing.
        if (named != positions.end())
            entry->second = *named;
    }
}
