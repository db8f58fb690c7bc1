/*
 * Applies a list of tag changes to engine objects and builds its own inverse. Only IDs and texts
 * are stored, so an action holds no pointer to an object that may be deleted before the step is
 * undone or redone.
 */
#include "workbench/diagram/PMDRenameAction.h"

#include "engine/core/BaseSimuObject.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "workbench/diagram/PMDCurrentProject.h"

#include <utility>

IMPLEMENT_DYNAMIC(CPMDRenameAction, CFOAction)

CPMDRenameAction::CPMDRenameAction(CFODataModel* model, std::vector<Rename> renames)
    : CFOAction(model), m_renames(std::move(renames))
{
}

BOOL CPMDRenameAction::Execute()
{
    CMarvoltSimuEngine* engine = GetCurrentSimuEngine();
    if (engine == nullptr)
        return FALSE;
    bool renamed = false;
    for (const Rename& rename : m_renames) {
        // An ID that finds nothing is skipped and the others are still renamed; one hit is enough
        // for TRUE.
        if (CBaseSimuObject* object = engine->GetSimuObjectByID(rename.objectID)) {
            object->SetCaption(rename.after);
            renamed = true;
        }
    }
    return renamed ? TRUE : FALSE;
}

std::unique_ptr<CFOAction> CPMDRenameAction::GetUndoAction() const
{
    std::vector<Rename> back;
    // Before and after change places, so a rename from A to B becomes one from B to A.
    for (const Rename& rename : m_renames)
        back.push_back({rename.objectID, rename.after, rename.before});
    return std::make_unique<CPMDRenameAction>(GetModel(), std::move(back));
}

std::unique_ptr<CFOAction> CPMDRenameAction::GetRedoAction() const
{
    return std::make_unique<CPMDRenameAction>(GetModel(), m_renames);
}
