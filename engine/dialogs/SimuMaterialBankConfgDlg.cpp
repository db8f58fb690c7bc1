/*
 * Lists components as grid rows and lets the user search, add and edit them, working on the
 * caller's map of working copies. Each row added for a component carries a pointer to its
 * CSimuMaterial, which the map owns. Typed values stay in the cells until accept has checked the
 * rows with CheckRow and then writes them into the components. Adding a component changes the map
 * at once, and a cell button calls straight into the component, both without waiting for accept.
 */
#include "engine/dialogs/SimuMaterialBankConfgDlg.h"

#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct MaterialColumn {
    const char* header;
    int twips;
    // The coefficient dialog its cell button opens; null for a value column.
    void (CSimuMaterial::*configure)();
};

// Indexed by grid column, so the entries must keep the order of the column constants such as kName
// and kLatentHeat. Where configure is set, SetUpColumns gives the column a button, AppendRow
// writes the button text and OnCellButton makes the call; the other columns hold plain values.
const std::array<MaterialColumn, CSimuMaterialBankConfgDlg::kColumnCount> kMaterialColumns = {{
    {"ID", 500, nullptr},
    {"名称", 1400, nullptr},
    {"CAS", 1100, nullptr},
    {"分子式", 1000, nullptr},
    {"摩尔量", 900, nullptr},
    {"密度", 700, &CSimuMaterial::DoDensityConfigure},
    {"沸点℃", 900, nullptr},
    {"露点℃", 900, nullptr},
    {"比热容", 700, &CSimuMaterial::DoCPConfigure},
    {"饱和蒸汽压", 1000, &CSimuMaterial::DoEquilPConfigure},
    {"气化潜热", 1000, nullptr},
    {"焓", 700, &CSimuMaterial::DoEnthalpyConfigure},
    {"活度系数", 800, &CSimuMaterial::DoActivityConfigure},
    {"亨利系数", 800, &CSimuMaterial::DoHenryConfigure},
    {"相平衡系数", 1000, &CSimuMaterial::DoPhaseEquilibriumConfigure},
}};

// What a cell button shows.
const char* const kButtonText = "设置";

} // namespace

// Keeps references to the map and the bank, so both must outlive the dialog.
CSimuMaterialBankConfgDlg::CSimuMaterialBankConfgDlg(MaterialWorkingMap& workingCopies, CSimuMaterialBank& bank,
                                                     QWidget* parent)
    : CDialog(parent), m_workingCopies(workingCopies), m_bank(bank), m_grid(new CDataGrid(this)),
      m_search(new QLineEdit(this)), m_find(new QPushButton(QStringLiteral("查询"), this)),
      m_add(new QPushButton(QStringLiteral("添加"), this)), m_delete(new QPushButton(QStringLiteral("删除"), this)),
      m_save(new QPushButton(QStringLiteral("保存"), this)), m_discard(new QPushButton(QStringLiteral("放弃"), this))
{
    setWindowTitle(QStringLiteral("物性库"));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("物质/CAS号："), this));
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_find);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_add, m_delete})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton* button : {m_save, m_discard})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(980, 460);

    // The columns must exist before rows are written into them. Map entries that hold no component
    // get no row.
    SetUpColumns();
    for (auto& [id, material] : m_workingCopies)
        if (material)
            FillRow(AppendRow(*material), *material);

    m_save->setDefault(true);
    connect(m_find, &QPushButton::clicked, this, [this] { OnSearch(); });
    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    // accept is virtual, so 保存 runs this class's override with its checks before the dialog can
    // close.
    connect(m_save, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_discard, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &CDataGrid::cellButtonClicked, this, [this](int row, int col) { OnCellButton(row, col); });
}

void CSimuMaterialBankConfgDlg::SetUpColumns()
{
    m_grid->SetCols(kColumnCount);
    m_grid->SetFixedRows(1);
    m_grid->SetRows(1);
    // The ID names the component and is never edited.
    m_grid->SetFixedCols(1);
    m_grid->SetEditable(GridEditable::KeyboardMouse);
    for (int col = 0; col < kColumnCount; ++col) {
        m_grid->SetTextMatrix(0, col, kMaterialColumns[col].header);
        m_grid->SetColWidth(col, kMaterialColumns[col].twips);
        if (kMaterialColumns[col].configure)
            m_grid->SetColComboList(col, "...");
    }
    for (int col : {kMolecularWeight, kBoilPoint, kDewPoint, kLatentHeat})
        m_grid->SetColFormat(col, "#0.00");
}

int CSimuMaterialBankConfgDlg::AppendRow(CSimuMaterial& material)
{
    const int row = m_grid->AddItem(DecimalText(material.GetID()));
    // The row refers to the component without owning it. accept and OnCellButton get back to it
    // through this pointer, so the component must stay in the map while the dialog is open.
    m_grid->SetRowData(row, &material);
    for (int col = 0; col < kColumnCount; ++col)
        if (kMaterialColumns[col].configure)
            m_grid->SetTextMatrix(row, col, kButtonText);
    return row;
}

void CSimuMaterialBankConfgDlg::FillRow(int row, CSimuMaterial& material)
{
    m_grid->SetTextMatrix(row, kName, material.GetCaption());
    m_grid->SetTextMatrix(row, kCAS, material.GetCAS());
    m_grid->SetTextMatrix(row, kFormula, material.GetFormula());
    // The cells keep the whole number; the column shows two decimals.
    m_grid->SetTextMatrix(row, kMolecularWeight, DecimalText(material.GetMolecularWeight()));
    m_grid->SetTextMatrix(row, kBoilPoint, DecimalText(material.GetStdBoilPoint()));
    m_grid->SetTextMatrix(row, kDewPoint, DecimalText(material.GetStdDewPoint()));
    m_grid->SetTextMatrix(row, kLatentHeat, DecimalText(material.GetStdLatentHeat()));
}

int CSimuMaterialBankConfgDlg::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CSimuMaterialBankConfgDlg::OnAdd()
{
    auto material = std::make_unique<CSimuMaterial>();
    material->SetID(m_bank.IssueNewMaterialID());
    // Moving the unique_ptr into the map leaves the object where it is, so this reference and the
    // row's pointer stay valid.
    CSimuMaterial& added = *material;
    m_workingCopies[added.GetID()] = std::move(material);
    // FillRow is not called, so the value cells start empty and CheckRow refuses the row until
    // each of them is filled in.
    AppendRow(added);
}

void CSimuMaterialBankConfgDlg::OnDelete()
{
    AfxMessageBox("物料删除会导致用到此物料的设备出错！", MB_OK);
}

void CSimuMaterialBankConfgDlg::OnSearch()
{
    const CString text = ToCString(m_search->text());
    if (text.IsEmpty()) {
        AfxMessageBox("请输入搜索条件！", MB_OK);
        return;
    }
    int found = -1;
    // A match is exact, on the whole name or the whole CAS number. The loop runs to the end, so
    // with matches in rows 3 and 7 it is row 7 that gets selected.
    for (int row = 1; row < m_grid->GetRows(); ++row)
        if (m_grid->GetTextMatrix(row, kName) == text || m_grid->GetTextMatrix(row, kCAS) == text)
            found = row;
    if (found < 0) {
        AfxMessageBox("没有找到相关物料！", MB_OK);
        return;
    }
    SelectOnly(found);
}

void CSimuMaterialBankConfgDlg::SelectOnly(int row)
{
    // Rows selected earlier are cleared first, or they would stay marked beside this one.
    for (int other = 1; other < m_grid->GetRows(); ++other)
        m_grid->SetIsSelected(other, false);
    m_grid->SetIsSelected(row, true);
    m_grid->SetTopRow(row);
}

// Reads one row's cells into a RowValues and returns nothing at the first cell that fails, so
// later cells are not looked at until that one is put right. The two tables tie each column to its
// message for an empty cell and to the member that takes the value.
std::optional<CSimuMaterialBankConfgDlg::RowValues> CSimuMaterialBankConfgDlg::CheckRow(int row) const
{
    struct TextField {
        int col;
        const char* missing;
        CString RowValues::*value;
    };
    struct NumberField {
        int col;
        const char* missing;
        double RowValues::*value;
        bool positive;
    };
    static const TextField texts[] = {
        {kName, "请输入物料名称！", &RowValues::name},
        {kCAS, "请输入物料CAS！", &RowValues::cas},
        {kFormula, "请输入物料分子式！", &RowValues::formula},
    };
    static const NumberField numbers[] = {
        {kMolecularWeight, "请输入物料摩尔量！", &RowValues::molecularWeight, true},
        {kBoilPoint, "请输入物料沸点！", &RowValues::boilPoint, false},
        {kDewPoint, "请输入物料露点！", &RowValues::dewPoint, false},
        {kLatentHeat, "请输入物料气化潜热！", &RowValues::latentHeat, false},
    };
    // The cell's text, unless it is empty or cannot be stored.
    const auto accepted = [&](int col, const char* missing) -> std::optional<CString> {
        const CString text = m_grid->GetTextMatrix(row, col);
        if (text.IsEmpty()) {
            AfxMessageBox(missing, MB_OK);
            return std::nullopt;
        }
        if (!AcceptStorableText(kMaterialColumns[col].header, text))
            return std::nullopt;
        return text;
    };
    RowValues values;
    // Texts go before numbers because the messages about numbers quote values.name.
    for (const TextField& field : texts) {
        const std::optional<CString> text = accepted(field.col, field.missing);
        if (!text)
            return std::nullopt;
        values.*field.value = *text;
    }
    for (const NumberField& field : numbers) {
        const std::optional<CString> text = accepted(field.col, field.missing);
        if (!text)
            return std::nullopt;
        const std::optional<double> number
            = AcceptNumber(values.name + "的" + kMaterialColumns[field.col].header, *text);
        if (!number)
            return std::nullopt;
        // Only 摩尔量 is marked positive: 0 is refused there, while a boiling point of -33.4 passes.
        if (field.positive && *number <= 0.0) {
            CString message;
            message.Format("“%s”的%s必须大于0！", values.name.GetString(), kMaterialColumns[field.col].header);
            AfxMessageBox(message, MB_OK);
            return std::nullopt;
        }
        values.*field.value = *number;
    }
    return values;
}

void CSimuMaterialBankConfgDlg::accept()
{
    // Two passes, so that no component is written before all rows have passed. If row 3 of 3
    // fails, rows 1 and 2 are not stored either; the failing row is selected and the dialog stays
    // open with the cells as typed.
    std::vector<std::pair<CSimuMaterial*, RowValues>> checked;
    for (int row = 1; row < m_grid->GetRows(); ++row) {
        auto* material = static_cast<CSimuMaterial*>(m_grid->GetRowData(row));
        // Without a component there is nothing to store into, so the row is not checked either.
        if (!material)
            continue;
        const std::optional<RowValues> values = CheckRow(row);
        if (!values) {
            SelectOnly(row);
            return;
        }
        checked.emplace_back(material, *values);
    }
    // Nothing can be refused from here on: the values were converted and tested in the first pass,
    // and the cells are not read again.
    for (auto& [material, values] : checked) {
        material->SetCaption(values.name);
        material->SetCAS(values.cas);
        material->SetFormula(values.formula);
        material->SetMolecularWeight(values.molecularWeight);
        material->SetBoilPoint(values.boilPoint);
        material->SetDewPoint(values.dewPoint);
        material->SetLatentHeat(values.latentHeat);
    }
    QDialog::accept();
}

void CSimuMaterialBankConfgDlg::OnCellButton(int row, int col)
{
    auto* material = static_cast<CSimuMaterial*>(m_grid->GetRowData(row));
    // Clicks on a row without a component or on a value column have no effect. The call runs on
    // the working copy itself, so it also works for a component just added whose value cells are
    // still empty.
    if (material && col >= 0 && col < kColumnCount && kMaterialColumns[col].configure)
        (material->*kMaterialColumns[col].configure)();
}
