/*
 * Shows a list of reactions as editable grid rows and turns those rows into a new list of edited
 * copies on OK. Each row carries the pointer of its source reaction as row data: the edit gate
 * reads the switch mode through it, and accept() copies the reaction and lays the cell values over
 * the copy. An added row comes from the reaction picker and goes through the same AppendRow() as
 * the initial ones. The source reactions must outlive the dialog's run, since they are read again
 * at OK. The copies then wait in a member until the caller takes them.
 */
#include "engine/dialogs/SimuReactorParaConfigDlg.h"

#include "engine/dialogs/SimuReactionSelectDlg.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/SimuReaction.h"
#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <optional>

namespace {

using Column = CSimuReactorParaConfigDlg::Column;

struct ReactionColumn {
    const char* header;
    int twips;
};

// Indexed by Column, so the entries must stand in the enum's order; accept() also takes the column
// names for its number checks from here.
const std::array<ReactionColumn, CSimuReactorParaConfigDlg::kColumnCount> kReactionColumns = {{
    {"ID", 500},
    {"反应方程式", 3200},
    {"正反应活化能", 1300},
    {"正反应指前因子", 1400},
    {"逆反应活化能", 1300},
    {"逆反应指前因子", 1400},
    {"反应热", 1000},
    {"关键组分", 900},
    {"启用", 800},
}};

// These two texts are both the choices offered in the switch column and the values compared at OK.
const char* const kTrueText = "TRUE";
const char* const kFalseText = "FALSE";

// The parameter columns, in the order of the values they hold.
constexpr std::array<int, 5> kParameterColumns = {Column::kForwardEa, Column::kForwardK0, Column::kReverseEa,
                                                  Column::kReverseK0, Column::kReactionHeat};

} // namespace

CSimuReactorParaConfigDlg::CSimuReactorParaConfigDlg(const std::vector<CSimuReaction*>& reactions, QWidget* parent)
    : CDialog(parent), m_grid(new CDataGrid(this)), m_add(new QPushButton(QStringLiteral("添加"), this)),
      m_delete(new QPushButton(QStringLiteral("删除"), this)), m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("反应参数定义"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_add, m_delete})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton* button : {m_ok, m_cancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(900, 320);

    SetUpColumns();
    for (CSimuReaction* reaction : reactions)
        if (reaction)
            AppendRow(*reaction);

    m_ok->setDefault(true);
    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    // accept() is virtual, so the click runs this class's override, which checks the numbers
    // before closing.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &CDataGrid::beforeEdit, this, [this](int row, int col, bool* cancel) {
        if (!MayEdit(row, col))
            *cancel = true;
    });
}

CSimuReactorParaConfigDlg::~CSimuReactorParaConfigDlg() = default;

void CSimuReactorParaConfigDlg::SetUpColumns()
{
    m_grid->SetCols(kColumnCount);
    m_grid->SetFixedRows(1);
    m_grid->SetRows(1);
    m_grid->SetSelectionMode(GridSelection::ByRow);
    m_grid->SetEditable(GridEditable::KeyboardMouse);
    for (int col = 0; col < kColumnCount; ++col) {
        m_grid->SetTextMatrix(0, col, kReactionColumns[col].header);
        m_grid->SetColWidth(col, kReactionColumns[col].twips);
    }
    CString switchList;
    switchList.Format("%s|%s", kTrueText, kFalseText);
    m_grid->SetColComboList(kSwitch, switchList);
}

void CSimuReactorParaConfigDlg::AppendRow(CSimuReaction& reaction)
{
    const int row = m_grid->AddItem(DecimalText(reaction.GetID()));
    m_grid->SetRowData(row, &reaction);
    m_grid->SetTextMatrix(row, kEquation, reaction.GetEquationText());
    const std::array<double, kParameterColumns.size()> values = {
        reaction.GetForwardEa(), reaction.GetForwardK0(), reaction.GetReverseEa(), reaction.GetReverseK0(),
        reaction.GetReactionHeat()};
    // values[n] belongs in kParameterColumns[n], and accept() reads back in the same order: index
    // 2 is the reverse activation energy in both places.
    for (std::size_t n = 0; n < values.size(); ++n)
        m_grid->SetTextMatrix(row, kParameterColumns[n], DecimalText(values[n]));
    if (const CSimuMaterial* key = reaction.GetKeyMaterial())
        m_grid->SetTextMatrix(row, kKeyMaterial, key->GetFormula());
    // A reaction without a switch keeps this cell blank; a mode other than off shows as TRUE.
    if (reaction.GetMode() != CSimuReaction::MODE_NO_SWITCH)
        m_grid->SetTextMatrix(row, kSwitch, reaction.GetMode() == CSimuReaction::MODE_OFF ? kFalseText : kTrueText);
}

bool CSimuReactorParaConfigDlg::MayEdit(int row, int col) const
{
    if (col == kSwitch) {
        // The switch cell is locked for a row without a reaction and for a reaction that has no
        // switch.
        const auto* reaction = static_cast<const CSimuReaction*>(m_grid->GetRowData(row));
        return reaction && reaction->GetMode() != CSimuReaction::MODE_NO_SWITCH;
    }
    // Relies on the parameter columns being adjacent in the enum: 2 to 6 pass, while ID (0),
    // equation (1) and key component (7) do not.
    return col >= kForwardEa && col <= kReactionHeat;
}

int CSimuReactorParaConfigDlg::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CSimuReactorParaConfigDlg::OnAdd()
{
    CSimuReactionSelectDlg picker(this);
    if (picker.DoModal() == IDOK && picker.GetReaction())
        AppendRow(*picker.GetReaction());
}

void CSimuReactorParaConfigDlg::OnDelete()
{
    const int row = m_grid->GetRow();
    // Row 0 is the header, which must stay, so only rows from 1 up can be removed.
    if (row <= 0) {
        AfxMessageBox("Please SELECT a ROW to proceed...", MB_OK);
        return;
    }
    m_grid->RemoveItem(row);
}

void CSimuReactorParaConfigDlg::accept()
{
    // The copies gather in a local list, so a number refused in a later row discards them and
    // leaves m_edited as it was.
    std::vector<std::unique_ptr<CSimuReaction>> edited;
    for (int row = 1; row < m_grid->GetRows(); ++row) {
        const auto* reaction = static_cast<const CSimuReaction*>(m_grid->GetRowData(row));
        if (!reaction)
            continue;
        std::array<double, kParameterColumns.size()> values{};
        for (std::size_t n = 0; n < values.size(); ++n) {
            const int col = kParameterColumns[n];
            CString field;
            // For row 2 and kForwardK0 this gives "第2行的正反应指前因子".
            field.Format("第%d行的%s", row, kReactionColumns[col].header);
            const std::optional<double> value = AcceptNumber(field, m_grid->GetTextMatrix(row, col));
            // Without a value the row in question becomes current and the dialog stays open,
            // because QDialog::accept() is not reached.
            if (!value) {
                m_grid->SetRow(row);
                return;
            }
            values[n] = *value;
        }
        // Starting from a copy of the source lets the setters below replace just what the grid
        // edits.
        auto copy = std::make_unique<CSimuReaction>(*reaction);
        copy->SetForwardKinetics(values[0], values[1]);
        copy->SetReverseKinetics(values[2], values[3]);
        copy->SetReactionHeat(values[4]);
        const CString state = m_grid->GetTextMatrix(row, kSwitch);
        // A cell text that is neither of the two choices leaves the copied mode unchanged.
        if (copy->GetMode() != CSimuReaction::MODE_NO_SWITCH && (state == kTrueText || state == kFalseText))
            copy->SetMode(state == kFalseText ? CSimuReaction::MODE_OFF : CSimuReaction::MODE_ON);
        edited.push_back(std::move(copy));
    }
    m_edited = std::move(edited);
    QDialog::accept();
}
