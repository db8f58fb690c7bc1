/*
 * Reads the engine and the diagram model afresh from the current project at each call.
 */
#include "workbench/diagram/PMDCurrentProject.h"

#include "workbench/VelmoraProject.h"

CMarvoltSimuEngine* GetCurrentSimuEngine()
{
    const CVelmoraProject* project = GetCurrentProject();
    return project ? project->GetEngine() : nullptr;
}

CPMDDataModel* GetCurrentPMDDataModel()
{
    const CVelmoraProject* project = GetCurrentProject();
    return project ? project->GetPMDDataModel() : nullptr;
}
