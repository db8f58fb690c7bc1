/*
 * Looks the data center up anew on each call, giving null without a current project.
 */
#include "workbench/diagram/PMDItemBinder.h"

#include "workbench/VelmoraProject.h"

const CProcessHoldane* CPMDItemBinder::GetBindingCenter() const
{
    const CVelmoraProject* project = GetCurrentProject();
    return project != nullptr ? project->GetHoldane() : nullptr;
}
