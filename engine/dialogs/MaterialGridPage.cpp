/*
 * Supplies the grid, the buttons and the row handling for pages that list materials. Row 0 is the
 * header, and each material row holds a pointer to its material as row data, which RowMaterial
 * reads back. A subclass sets up the columns, turns a picked material into a row in AddMaterial
 * and reads the rows in its own Apply. Adding and deleting here touch only the grid.
 */
#include "engine/dialogs/MaterialGridPage.h"

#include "engine/dialogs/SimuMaterialSelectDlg.h"
#include "engine/thermo/SimuMaterial.h"
#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CMaterialGridPage::CMaterialGridPage(const char* title, QWidget* parent)
    : CDeviceSettingPage(parent), m_grid(new CDataGrid(this)), m_add(new QPushButton(QStringLiteral("增加"), this)),
      m_delete(new QPushButton(QStringLiteral("删除"), this)), m_buttons(new QHBoxLayout)
{
    auto* box = new QGroupBox(QString::fromUtf8(title), this);
    auto* inside = new QVBoxLayout(box);
    inside->addWidget(m_grid, 1);
    // The stretch comes first, so the buttons sit at the right and whatever a page later appends
    // to this row follows them.
    m_buttons->addStretch();
    m_buttons->addWidget(m_add);
    m_buttons->addWidget(m_delete);
    inside->addLayout(m_buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(box);

    m_grid->SetFixedRows(1);
    m_grid->SetRows(1);
    m_grid->SetExtendLastCol(true);
    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
}

CSimuMaterial* CMaterialGridPage::RowMaterial(const CDataGrid& grid, int row)
{
    // The row test keeps the header, and a negative row, from being looked up; a row with no data
    // set gives null.
    return row >= 1 ? static_cast<CSimuMaterial*>(grid.GetRowData(row)) : nullptr;
}

void CMaterialGridPage::SetUpValueColumns()
{
    m_grid->SetCols(kColumnCount);
    m_grid->SetColHidden(kID, true);
    m_grid->SetColFormat(kValue, "#0.00%");
    m_grid->SetTextMatrix(0, kName, "组份");
    m_grid->SetTextMatrix(0, kValue, "摩尔比(%)");
    m_grid->SetColWidth(kName, 1600);
    // Only the values can be edited.
    m_grid->SetFixedCols(kValue);
    m_grid->SetEditable(GridEditable::KeyboardMouse);
}

void CMaterialGridPage::AppendMaterialRow(CSimuMaterial& material, const CString& second, const CString& third)
{
    // AddItem fills the first column with the ID and returns the new row's index, which the
    // following calls need.
    const int row = m_grid->AddItem(DecimalText(material.GetID()));
    m_grid->SetRowData(row, &material);
    m_grid->SetTextMatrix(row, kName, second);
    m_grid->SetTextMatrix(row, kValue, third);
}

std::optional<double> CMaterialGridPage::ReadValue(int row) const
{
    // The message name joins the material cell and the column heading, as in "X的摩尔比(%)".
    const CString field = m_grid->GetTextMatrix(row, kName) + "的" + m_grid->GetTextMatrix(0, kValue);
    const std::optional<double> value = AcceptNumber(field, m_grid->GetTextMatrix(row, kValue));
    // Makes the refused row current so the user can find it.
    if (!value)
        m_grid->SetRow(row);
    return value;
}

void CMaterialGridPage::OnAdd()
{
    CSimuMaterialSelectDlg picker(this);
    if (picker.DoModal() == IDOK && picker.GetMaterial())
        AddMaterial(*picker.GetMaterial());
}

void CMaterialGridPage::OnDelete()
{
    const int row = m_grid->GetRow();
    if (row > 0)
        m_grid->RemoveItem(row);
}
