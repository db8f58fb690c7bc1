/*
 * Shows a MaterialSet as editable rows and rebuilds it from them. The set belongs to the caller
 * and is held by reference, so it must outlive the page. Edits stay in the grid until Apply, which
 * merges repeated materials through Combined and passes the result through Finish.
 */
#include "engine/dialogs/MaterialValuePage.h"

#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"

#include <optional>

CMaterialValuePage::CMaterialValuePage(const char* title, MaterialSet& values, QWidget* parent)
    : CMaterialGridPage(title, parent), m_values(values)
{
    SetUpValueColumns();
    // The qualified call names this class's version, since a subclass's override cannot run during
    // this constructor.
    CMaterialValuePage::ShowStored();
}

void CMaterialValuePage::ShowStored()
{
    Grid().RefillRows([this] {
        for (const auto& [material, value] : m_values)
            AppendMaterialRow(*material, material->GetCaption(), DecimalText(value));
    });
}

void CMaterialValuePage::AddMaterial(CSimuMaterial& material)
{
    AppendMaterialRow(material, material.GetCaption(), "0.0");
}

bool CMaterialValuePage::Apply()
{
    MaterialSet values;
    for (int row = 1; row < Grid().GetRows(); ++row) {
        CSimuMaterial* material = RowMaterial(Grid(), row);
        if (!material)
            continue;
        const std::optional<double> value = ReadValue(row);
        // Leaving here drops the local set, so the stored values remain as they were.
        if (!value)
            return false;
        const auto [entry, first] = values.try_emplace(material, *value);
        // For rows of 0.2 and 0.3 with one material, a page that sums stores 0.5 and a page where
        // the later row wins stores 0.3.
        if (!first)
            entry->second = Combined(entry->second, *value);
    }
    m_values = Finish(std::move(values));
    return true;
}
