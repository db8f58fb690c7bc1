#include "workbench/diagram/PMDDoc.h"

#include "platform/afx/Archive.h"
#include "workbench/ProcessModeler.h"
#include "workbench/VelmoraProject.h"
#include "workbench/diagram/PMDDataModel.h"

#include <cstdint>

IMPLEMENT_SERIAL(CPMDDoc, CFODoc, VERSIONABLE_SCHEMA | 0)

namespace {

void SetProcessDiagramLook(CFODataModel& model)
{
    model.ShowGrid(FALSE);
    model.SetSnapToGrid(FALSE);
    model.SetBorderShow(FALSE);
    model.SetPageBkColor(RGB(255, 255, 255));
    model.ShowMargin(FALSE);
}

} // namespace

CPMDDoc::CPMDDoc()
{
    SetModel(std::make_unique<CPMDDataModel>());
}

CPMDDoc::~CPMDDoc()
{
    if (CVelmoraProject* project = GetCurrentProject(); project && project->GetModeler())
        project->GetModeler()->RemoveDocument(this);
}

CPMDDataModel* CPMDDoc::GetPMDDataModel() const
{
    return static_cast<CPMDDataModel*>(GetModel());
}

void CPMDDoc::Serialize(CArchive& ar)
{
    CFODoc::Serialize(ar);
    std::int32_t version = 0;
    if (ar.IsStoring()) {
        ar << version;
        return;
    }
    ar >> version;
    SetProcessDiagramLook(*GetModel());
    GetModel()->SetDesignMode(TRUE);
}

bool CPMDDoc::SaveModified()
{
    return true;
}

void CPMDDoc::DoAfterLoadFile()
{
    GetPMDDataModel()->DoAfterLoadFile();
}

void CPMDDoc::EnterDesignMode()
{
    if (!GetModel()->IsDesignMode())
        GetModel()->SetDesignMode(TRUE);
}

void CPMDDoc::LeaveDesignMode()
{
    if (GetModel()->IsDesignMode())
        GetModel()->SetDesignMode(FALSE);
}

void CPMDDoc::UpdateIndicators()
{
    GetModel()->UpdateAllViews();
}
