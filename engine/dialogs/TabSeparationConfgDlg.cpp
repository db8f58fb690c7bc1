/*
 * Limits efficiencies to 0..1 before they are stored, without a message: 1.2 becomes 1 and -0.1
 * becomes 0.
 */
#include "engine/dialogs/TabSeparationConfgDlg.h"

#include <algorithm>

CTabSeparationConfgDlg::CTabSeparationConfgDlg(MaterialSet& efficiencies, QWidget* parent)
    : CMaterialValuePage("分离效率", efficiencies, parent)
{
}

MaterialSet CTabSeparationConfgDlg::Finish(MaterialSet values) const
{
    for (auto& entry : values)
        entry.second = std::clamp(entry.second, 0.0, 1.0);
    return values;
}
