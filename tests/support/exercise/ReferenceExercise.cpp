/*
 * Creates a project through the application, draws the plant into it, and then lets the other
 * modules' builders attach themselves to the items the first plant copy returned. The project is
 * brought to its starting state just before it is saved, so the file holds that state. The
 * remaining functions work on a finished project: one resets it, the others carry out the
 * operation steps by writing values straight to process items. Failures are reported as
 * std::logic_error.
 */
#include "tests/support/exercise/ReferenceExercise.h"

#include "tests/support/exercise/ExerciseControlLogic.h"
#include "tests/support/exercise/ExerciseDcsPages.h"
#include "tests/support/exercise/ExercisePlcLink.h"
#include "tests/support/exercise/ExerciseScoring.h"
#include "tests/support/exercise/ExerciseTrends.h"
#include "tests/support/exercise/ExerciseDiagram.h"
#include "tests/support/exercise/ReferencePlant.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "processdata/ControlType.h"
#include "processdata/ProcessDataItem.h"
#include "scoring/Draskel.h"
#include "scoring/OperationRule.h"
#include "scoring/ui/DraskelDoc.h"
#include "scoring/ui/ExtDataModel.h"
#include "scoring/ui/OperationStepShapes.h"
#include "tests/support/ScriptedPrompts.h"
#include "workbench/EvalutionSystemAgent.h"
#include "workbench/NewProjectConfigDlg.h"
#include "workbench/VelmoraApp.h"
#include "workbench/VelmoraProject.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The name and folder the file stores; the workbench replaces them with
// where the file is when it opens it.
constexpr const char* kName = "参考练习";

// The room one copy of the plant takes on the process diagram, and how
// many copies stand in a row.
constexpr int kPlantWidth = 3500;
// Width and height match the page BuildReferencePlant sets for a single plant; if the plant grows
// past them, neighbouring copies overlap.
constexpr int kPlantHeight = 2400;
constexpr int kCopiesInARow = 4;

NewProjectSettings EveryModule(const CString& path)
{
    NewProjectSettings settings;
    settings.path = path;
    settings.name = kName;
    // Runs through the module numbers from 0 up to kCount, so a module added below kCount is
    // switched on here without further change.
    for (int module = 0; module < ProjectModuleFlags::kCount; ++module)
        settings.modules.Set(static_cast<ProjectModule>(module));
    return settings;
}

} // namespace

CVelmoraProject& BuildReferenceExercise(CVelmoraApp& app, const CString& path, int plantCopies)
{
    // A message while building means a part was refused.
    ScriptedPrompts prompts;
    if (!app.CreateProject(EveryModule(path)) || app.GetProject() == nullptr)
        throw std::logic_error("reference exercise: the project cannot be created");
    CVelmoraProject& project = *app.GetProject();
    CExerciseDiagram diagram(*project.GetPMDDataModel(), *project.GetEngine());
    const ReferencePlant plant = BuildReferencePlant(diagram);
    // The first copy is already drawn, so counting starts at 1, and a count of 1 or less adds
    // nothing. Copy 5 lands in column 1 of row 1, at (3500, 2400). The returned plants are
    // dropped, which keeps the other modules on the first copy.
    for (int copy = 1; copy < plantCopies; ++copy) {
        diagram.SetOrigin(CPoint(kPlantWidth * (copy % kCopiesInARow), kPlantHeight * (copy / kCopiesInARow)));
        BuildReferencePlant(diagram);
    }
    // Each BuildReferencePlant call sets the page to one plant's size, so the full size can only
    // be set after the last copy. Five copies need (5 + 3) / 4 = 2 rows, a page of 14000 by 4800.
    if (plantCopies > 1) {
        diagram.SetOrigin(CPoint(0, 0));
        const int rows = (plantCopies + kCopiesInARow - 1) / kCopiesInARow;
        diagram.SetPage(kPlantWidth * std::min(plantCopies, kCopiesInARow), kPlantHeight * rows);
    }
    BuildExerciseControlLogic(*project.GetControlLogic(), plant);
    BuildExerciseTrends(*project.GetTrends(), plant);
    BuildExerciseDcsPages(plant);
    BuildExerciseScoring(project, plant);
    BuildExercisePlcLink(*project.GetPlcLink(), plant);
    ResetToNewRunState(project);
    // Save reports success as 1. Messages raised since the start of the build are checked only
    // here, and the first one becomes the exception's text in preference to the general save
    // failure.
    if (project.Save() != 1 || !prompts.Messages().empty())
        throw std::logic_error(std::string("reference exercise: ") +
                               (prompts.Messages().empty() ? "the project cannot be saved"
                                                           : prompts.Messages().front().text.GetString()));
    return project;
}

void ResetToNewRunState(CVelmoraProject& project)
{
    CMarvoltSimuEngine& engine = *project.GetEngine();
    // The reset reaches the lines and equipment the engine registered when
    // it last initialised: a plant never run is initialised as Run does.
    if (!engine.DoInitialize())
        throw std::logic_error("reference exercise: the engine cannot initialise the plant");
    std::vector<CProcessDataItem*> measured;
    std::vector<CProcessDataItem*> operated;
    // Fills both lists, but only the operated items matter here. Their values are read before the
    // cold reset and written back after it, paired by position, so the list must not be reordered
    // in between.
    engine.GetProcessDataItems(measured, operated);
    std::vector<double> settings;
    for (CProcessDataItem* item : operated)
        settings.push_back(item->GetData());
    project.ResetColdState();
    for (std::size_t n = 0; n < operated.size(); ++n)
        operated[n]->SetData(settings[n]);
}

void DoTheStepActions(CVelmoraProject& project)
{
    // A project without scoring and an active document of another type both end up as null here,
    // and so give the same exception.
    auto* document = project.GetScoring() ? dynamic_cast<CDraskelDoc*>(project.GetScoring()->GetActiveDoc()) : nullptr;
    if (document == nullptr)
        throw std::logic_error("reference exercise: no operation steps");
    for (CFODrawShape* shape : document->GetExtDataModel()->GetFormObjects()) {
        const auto* step = dynamic_cast<COperationStepShape*>(shape);
        // Steps are taken in the order of the form's objects, and the engine is not run between
        // them. Shapes that are not steps, and steps without a rule, are skipped.
        if (step != nullptr && step->GetRule() != nullptr)
            DoTheStepActions(project, *step->GetRule());
    }
}

void DoTheStepActions(CVelmoraProject& project, const COperationRule& step)
{
    auto* agent = dynamic_cast<CEvalutionSystemAgent*>(project.GetScoreAgent());
    if (agent == nullptr)
        throw std::logic_error("reference exercise: no operation steps");
    for (const OperationAction& action : step.actions) {
        // An action refers to its object by position in the score agent's tag list, whose ID then
        // leads to the engine's item; at() throws std::out_of_range for a bad position. An action
        // without a value is refused just like an unknown ID, and the actions before it stay done.
        CProcessDataItem* item =
            action.valueGiven ? project.GetEngine()->GetProcessDataItemByID(agent->GetTags().at(action.objectIndex).id)
                              : nullptr;
        if (item == nullptr)
            throw std::logic_error("reference exercise: a step's action names no item");
        item->SetDataByType(action.value, CONTROL_SIMULATED_DCS);
    }
}

// The path is a macro fixed when the tests are compiled, so it does not depend on the working
// directory if the macro holds a full path.
CString ReferenceExerciseFile() { return VELMORA_REFERENCE_EXERCISE_FILE; }
