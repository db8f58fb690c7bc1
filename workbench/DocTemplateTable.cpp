/*
 * Builds the table of document, frame and view classes and registers one template per row with the
 * application. A row's index is the position by which modules look their template up, so the rows
 * must keep the order of the position constants in the header.
 */
#include "workbench/DocTemplateTable.h"

#include "controllogic/ui/CtrlFacerChildFrame.h"
#include "controllogic/ui/CtrlFacerDoc.h"
#include "controllogic/ui/CtrlFacerView.h"
#include "controllogic/ui/WendrelChildFrame.h"
#include "controllogic/ui/WendrelDoc.h"
#include "controllogic/ui/WendrelView.h"
#include "dcs/ui/SimuDCSChildFrame.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "dcs/ui/SimuDCSLinkView.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/WinApp.h"
#include "scoring/ui/DraskelDoc.h"
#include "scoring/ui/DraskelFrame.h"
#include "scoring/ui/DraskelView.h"
#include "trend/ui/LurvaneChildFrame.h"
#include "trend/ui/LurvaneDoc.h"
#include "trend/ui/LurvaneView.h"
#include "workbench/StudentStationDoc.h"
#include "workbench/VelmoraDoc.h"
#include "workbench/VelmoraView.h"
#include "workbench/diagram/PMDDoc.h"
#include "workbench/diagram/PMDFrame.h"
#include "workbench/diagram/PMDView.h"

#include <memory>

namespace {

// Resource ids of the templates.
constexpr UINT kModuleResource = 128;
// Six of the eight templates share resource 128, so a resource id does not identify a template;
// only the position does.
constexpr UINT kProjectResource = 129;
constexpr UINT kFaceplateResource = 144;

// Seven fields separated by line breaks, in MFC's document string order: window title, document
// name, name for File New, filter name, filter extension, registry type id and registry type name.
// The title and both filter fields are empty here, and their line breaks must stay or the later
// fields would move up.
const char* const kProjectDocString = "\nVelmora\nVelmora\n\n\nVelmora.Document\nVelmora.Document";

struct TemplateEntry {
    UINT resourceId;
    const CRuntimeClass* document;
    const CRuntimeClass* frame;
    const CRuntimeClass* view;
    const char* docString;
};

} // namespace

// Expects an application without templates: the first row has to land at position 0, and trend
// graphs at 3, where CStrovik looks for them. Templates added earlier would shift every position.
// The array has a fixed size, so a ninth row needs a larger kWorkbenchTemplateCount, while a
// dropped row would leave null classes at the end.
void RegisterWorkbenchTemplates(CWinApp& app)
{
    // Modules join by filling their row with their document, frame and view
    // classes.
    const TemplateEntry entries[kWorkbenchTemplateCount] = {
        {kProjectResource, RUNTIME_CLASS(CVelmoraDoc), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CVelmoraView),
         kProjectDocString},
        // Process diagrams: CPMDDoc, CPMDFrame, CPMDView.
        {kModuleResource, RUNTIME_CLASS(CPMDDoc), RUNTIME_CLASS(CPMDFrame), RUNTIME_CLASS(CPMDView), ""},
        // Control-logic block diagrams: CWendrelDoc, CWendrelChildFrame, CWendrelView.
        {kModuleResource, RUNTIME_CLASS(CWendrelDoc), RUNTIME_CLASS(CWendrelChildFrame), RUNTIME_CLASS(CWendrelView),
         ""},
        // Trend graphs.
        {kModuleResource, RUNTIME_CLASS(CLurvaneDoc), RUNTIME_CLASS(CLurvaneChildFrame), RUNTIME_CLASS(CLurvaneView),
         ""},
        // Scoring rule diagrams.
        {kModuleResource, RUNTIME_CLASS(CDraskelDoc), RUNTIME_CLASS(CDraskelFrame), RUNTIME_CLASS(CDraskelView), ""},
        {kModuleResource, RUNTIME_CLASS(CStudentStationDoc), RUNTIME_CLASS(CStudentStationFrame),
         RUNTIME_CLASS(CStudentStationView), ""},
        {kModuleResource, RUNTIME_CLASS(CSimuDCSDoc), RUNTIME_CLASS(CSimuDCSChildFrame),
         RUNTIME_CLASS(CSimuDCSLinkView), ""},
        // PID faceplates.
        {kFaceplateResource, RUNTIME_CLASS(CCtrlFacerDoc), RUNTIME_CLASS(CCtrlFacerChildFrame),
         RUNTIME_CLASS(CCtrlFacerView), ""},
    };
    for (const TemplateEntry& entry : entries) {
        app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(entry.resourceId, entry.document, entry.frame,
                                                               entry.view, entry.docString));
    }
}
