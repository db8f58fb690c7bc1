/*
 * Turns the engine's reaction bank into grid rows that carry their reaction as row data, so the
 * picked row leads straight to the bank's own object.
 */
#include "engine/dialogs/SimuReactionSelectDlg.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/SimuReaction.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"

CSimuReactionSelectDlg::CSimuReactionSelectDlg(QWidget* parent)
    : CSimuGridPickDlg("反应方程式选择", {"ID", "反应方程式", "关键组分"}, parent)
{
}

void CSimuReactionSelectDlg::OnInitDialog()
{
    m_bank = GetSimuEngine() ? GetSimuEngine()->GetEquationBank() : nullptr;
    if (!m_bank)
        return;
    SetChoiceCount(m_bank->GetReactions().size());
    int row = 1;
    for (const auto& [id, reaction] : m_bank->GetReactions()) {
        // The row only borrows the pointer that the bank's entry holds, so a picked reaction is
        // valid no longer than the bank keeps it.
        Grid().SetRowData(row, reaction.get());
        Grid().SetTextMatrix(row, 0, DecimalText(id));
        Grid().SetTextMatrix(row, 1, reaction->GetEquationText());
        // A reaction without a key material leaves this cell blank.
        if (const CSimuMaterial* key = reaction->GetKeyMaterial())
            Grid().SetTextMatrix(row, 2, key->GetFormula());
        ++row;
    }
}

void CSimuReactionSelectDlg::OnChooseRow(int row)
{
    m_reaction = row >= 1 ? static_cast<CSimuReaction*>(Grid().GetRowData(row)) : nullptr;
}
