/*
 * Lists one page's unacknowledged records from the module's store and passes acknowledgements back
 * to it. FillList is the one place that writes the rows, the counts and m_shownSequences; the
 * constructor, the two acknowledge handlers and FollowStore all go through it. The timer calls
 * FollowStore, which compares the store's pending sequence numbers with those last shown and
 * refills on a difference. Between calls the dialog keeps sequence numbers and no record pointers,
 * so a record may leave the store while the list is open.
 */
#include "dcs/ui/DCSAlarmRecordDlg.h"

#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/HaldrinState.h"
#include "dcs/ui/ViewSwitchConsole.h"
#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogUnits.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kColumns = 10;
constexpr int kSequenceColumn = 1;
constexpr int kPictureColumn = 4;
constexpr int kPageNameColumn = 6;
constexpr COLORREF kAlarmRow = 0x0000FF;
constexpr COLORREF kWarningRow = 0x00FFFF;
const char* const kHeaders[kColumns] = {"", "序号", "日期", "时间", "类型", "确认", "画面", "", "", ""};
const char* const kStatusTexts[] = {"Ready", "Pending: ", "To acknowledge: ", "Hidden ", "Last: "};
constexpr int kStatusWidths[] = {400, 100, 150, 50};

// Writes the sequence cells and also formats the number compared with the selected cell, so both
// texts match exactly.
CString Number(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

} // namespace

CDCSAlarmRecordDlg::CDCSAlarmRecordDlg(int pageKey, QWidget* parent)
    : CDialog(parent), m_nPageKey(pageKey), m_grid(new CDataGrid(this)), m_status(new QStatusBar(this))
{
    setWindowTitle(QStringLiteral("Alarm record"));
    const DialogUnits units(font());
    resize(units.X(468), units.Y(221));

    auto* tools = new QToolBar(this);
    tools->setIconSize(QSize(25, 25));
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QIcon acknowledge(CViewSwitchConsole::Picture("AcknowledgeButton.png"));
    m_acknowledgeSelected = tools->addAction(acknowledge, QStringLiteral("确认所选"));
    m_acknowledgeAll = tools->addAction(acknowledge, QStringLiteral("全部确认"));
    connect(m_acknowledgeSelected, &QAction::triggered, this, &CDCSAlarmRecordDlg::OnAcknowledgeSelected);
    connect(m_acknowledgeAll, &QAction::triggered, this, &CDCSAlarmRecordDlg::OnAcknowledgeAll);

    m_grid->SetCols(kColumns);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    // One row more than the minimum, for the header: 21 rows.
    m_grid->SetRows(kMinimumRows + 1);
    m_grid->SetEditable(GridEditable::None);
    m_grid->SetSelectionMode(GridSelection::ByRow);
    m_grid->SetColors({0xF0F0F0, 0xDEEBEF, 0x687D7E, 0xB0B0B0});
    for (int col = 0; col < kColumns; ++col)
        m_grid->SetTextMatrix(0, col, kHeaders[col]);
    m_grid->SetExtendLastCol(true);

    for (std::size_t part = 0; part < std::size(kStatusTexts); ++part) {
        auto* text = new QLabel(QString::fromLatin1(kStatusTexts[part]), m_status);
        // There is one width fewer than texts: the last text gets no fixed width and a stretch of
        // 1, so it takes the rest of the bar.
        if (part < std::size(kStatusWidths))
            text->setFixedWidth(kStatusWidths[part]);
        m_status->addWidget(text, part + 1 == std::size(kStatusTexts) ? 1 : 0);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_status);
    FillList();
    // The page files and drops records as it draws its shapes, tick by tick.
    auto* follow = new QTimer(this);
    // The timer is a child of the dialog, so the polling ends with it.
    connect(follow, &QTimer::timeout, this, &CDCSAlarmRecordDlg::FollowStore);
    follow->start(kFollowMs);
}

int CDCSAlarmRecordDlg::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

// Gives an empty list when the module has no record store, which FollowStore then treats like a
// page without pending records.
std::vector<int> CDCSAlarmRecordDlg::PendingSequences() const
{
    std::vector<int> sequences;
    if (const CDCSAlarmReacordManager* store = CHaldrinState::GetAlarmRecordManager()) {
        for (const CDCSAlarmRecord* record : store->GetPageRecords(m_nPageKey)) {
            if (!record->m_bAcknowledged)
                sequences.push_back(record->m_nSequence);
        }
    }
    return sequences;
}

void CDCSAlarmRecordDlg::FollowStore()
{
    // The order counts as well as the numbers. An unchanged list is left alone, so the grid is not
    // rebuilt on every tick.
    if (PendingSequences() != m_shownSequences)
        FillList();
}

// Remembers the selection by sequence number, empties the grid, writes the pending records from
// row 1 on and then selects the remembered record again. Without a store it leaves numbered blank
// rows and disables both actions.
void CDCSAlarmRecordDlg::FillList()
{
    // The selected record stays selected wherever its row moves.
    const CString selected = m_grid->GetRow() > 0 ? m_grid->GetTextMatrix(m_grid->GetRow(), kSequenceColumn) : CString();
    const CDCSAlarmReacordManager* store = CHaldrinState::GetAlarmRecordManager();
    const std::vector<const CDCSAlarmRecord*> records =
        store ? store->GetPageRecords(m_nPageKey) : std::vector<const CDCSAlarmRecord*>{};
    // Counts the acknowledged records too, unlike m_nPending.
    m_nTotal = static_cast<int>(records.size());
    // Rebuilt from empty rows every time, so no row outlives its record.
    m_grid->SetRows(1);
    // Sized by all records, so the pending ones always fit: 25 records of which 5 are acknowledged
    // give 26 rows, 20 of them filled.
    m_grid->SetRows(std::max(m_nTotal, kMinimumRows) + 1);
    const QPixmap kindPicture = CViewSwitchConsole::Picture("WarningSign.png").scaled(16, 16, Qt::KeepAspectRatio,
                                                                         Qt::SmoothTransformation);
    int row = 1;
    int selectedRow = 0;
    m_shownSequences.clear();
    for (const CDCSAlarmRecord* record : records) {
        if (record->m_bAcknowledged)
            continue;
        m_shownSequences.push_back(record->m_nSequence);
        if (!selected.IsEmpty() && Number(record->m_nSequence) == selected)
            selectedRow = row;
        m_grid->SetTextMatrix(row, kSequenceColumn, Number(record->m_nSequence));
        m_grid->SetTextMatrix(row, 2, record->m_strDate);
        m_grid->SetTextMatrix(row, 3, record->m_strTime);
        m_grid->SetCellPicture(row, kPictureColumn, kindPicture);
        // Starts at column 1, so the fixed number column keeps its own colour.
        m_grid->SetCellBackColor(row, 1, row, kColumns - 1,
                                 record->m_nKind == kDCSAlarmKind ? kAlarmRow : kWarningRow);
        m_grid->SetTextMatrix(row, kPageNameColumn, record->m_strPageName);
        ++row;
    }
    // row stands one past the last filled row: after three pending records it is 4, so 3 are
    // pending.
    m_nPending = row - 1;
    // The blank filler rows are numbered as well.
    for (int numbered = 1; numbered < m_grid->GetRows(); ++numbered)
        m_grid->SetTextMatrix(numbered, 0, Number(numbered));
    // Stays 0 when nothing was selected or the selected record is no longer pending; no row is
    // then chosen here.
    if (selectedRow > 0)
        m_grid->SetRow(selectedRow);
    m_acknowledgeSelected->setEnabled(m_nPending > 0);
    m_acknowledgeAll->setEnabled(m_nPending > 0);
}

void CDCSAlarmRecordDlg::OnAcknowledgeSelected()
{
    const int row = m_grid->GetRow();
    const CString sequence = m_grid->GetTextMatrix(row, kSequenceColumn);
    // A filler row has no sequence number, so there is nothing to acknowledge.
    if (sequence.IsEmpty())
        return;
    if (CDCSAlarmReacordManager* store = CHaldrinState::GetAlarmRecordManager())
        store->AcknowledgeAlarmRecord(std::atoi(sequence), m_nPageKey);
    // Refilled at once, so the list and the counts are right without waiting for the next tick.
    FillList();
}

void CDCSAlarmRecordDlg::OnAcknowledgeAll()
{
    if (CDCSAlarmReacordManager* store = CHaldrinState::GetAlarmRecordManager())
        store->AcknowledgeAllAlarmRecords(m_nPageKey);
    FillList();
}
