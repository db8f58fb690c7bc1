/*
 * Builds, runs, stores and takes down one experiment around a single data center, which is the
 * engine itself when the project has one. CreateModules has to come before a run or a save;
 * loading calls it from Serialize once the presence flags are read. Start, OnTick and Stop then
 * fan out to the modules that exist, a null pointer meaning that the project lacks the module.
 * Some modules take the data center through a class-wide pointer, so only one project's modules
 * can be wired up at a time.
 */
#include "workbench/VelmoraProject.h"

#include "controllogic/ui/Corvane.h"
#include "dcs/ui/Haldrin.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuEngine.h"
#include "platform/afx/Archive.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/WinApp.h"
#include "processdata/ProcessArrayHoldane.h"
#include "scoring/Draskel.h"
#include "scoring/ScoreSystemDataAgent.h"
#include "trend/ui/Strovik.h"
#include "workbench/DataMonitorAgent.h"
#include "workbench/EthernetDataAgent.h"
#include "workbench/EvalutionSystemAgent.h"
#include "workbench/ProcessModeler.h"
#include "workbench/StudentStationManager.h"
#include "workbench/VelmoraDoc.h"

#include <cstdint>
#include <cstdio>

CVelmoraProject::CVelmoraProject() = default;

// The order is spelled out because the members' own destruction, in reverse order of declaration,
// would free the data center before the scoring, the trends, the control logic and the modeler
// that work on it.
CVelmoraProject::~CVelmoraProject()
{
    // Modules first, then the data center they read, the data monitor, the
    // score agent and finally the carrier document.
    m_modeler.reset();
    if (m_controlLogic) {
        m_controlLogic.reset();
        CCorvane::SetHoldane(nullptr);
    }
    m_trends.reset();
    m_scoring.reset();
    m_studentStations.reset();
    m_dcs.reset();
    // The pointer belongs to the class, not to this object: it is cleared only while it still
    // names this project's data center, so another project's setting survives.
    if (CHaldrin::GetHoldane() == m_dataCenter.get())
        CHaldrin::SetHoldane(nullptr);
    m_plcLink.reset();
    // The model stops reaching the engine before it goes.
    if (m_engine && GetSimuEngine() == m_engine)
        SetSimuEngine(nullptr);
    // Only a second pointer to the object m_dataCenter owns; cleared before the owner lets go so
    // that it does not dangle.
    m_engine = nullptr;
    m_dataCenter.reset();
    m_dataMonitor.reset();
    m_scoreAgent.reset();
    m_document.reset();
}

// CreateModules refuses whatever is outside this set, so a module added there must be added here
// too, and in PresentModules if it is to be stored.
ProjectModuleFlags CVelmoraProject::AvailableModules()
{
    ProjectModuleFlags available;
    available.Set(ProjectModule::Engine);
    available.Set(ProjectModule::Modeler);
    available.Set(ProjectModule::ControlLogic);
    available.Set(ProjectModule::Trends);
    available.Set(ProjectModule::Scoring);
    available.Set(ProjectModule::Dcs);
    available.Set(ProjectModule::PlcLink);
    return available;
}

// Derived from the pointers and not from a stored copy, so the flags in a file agree with the
// parts Serialize writes after them.
ProjectModuleFlags CVelmoraProject::PresentModules() const
{
    ProjectModuleFlags present;
    present.Set(ProjectModule::Engine, m_engine != nullptr);
    present.Set(ProjectModule::Modeler, m_modeler != nullptr);
    present.Set(ProjectModule::ControlLogic, m_controlLogic != nullptr);
    present.Set(ProjectModule::Trends, m_trends != nullptr);
    present.Set(ProjectModule::Scoring, m_scoring != nullptr);
    present.Set(ProjectModule::Dcs, m_dcs != nullptr);
    present.Set(ProjectModule::PlcLink, m_plcLink != nullptr);
    return present;
}

void CVelmoraProject::CreateModules(const ProjectModuleFlags& modules)
{
    // Tested before anything is built: with Engine and one unavailable module requested, not even
    // the engine is made and the global engine pointer stays as it was.
    if (const ProjectModuleFlags missing = modules.Without(AvailableModules()); missing.Any())
        throw CUnavailableModulesException(missing);
    if (modules.Has(ProjectModule::Engine)) {
        auto engine = std::make_unique<CMarvoltSimuEngine>();
        SetSimuEngine(engine.get());
        // Taken before the move below empties the local pointer. From then on m_dataCenter owns
        // the engine, while m_engine gives access to the calls a plain data center lacks.
        m_engine = engine.get();
        m_dataCenter = std::move(engine);
    } else {
        m_dataCenter = std::make_unique<CProcessArrayHoldane>();
    }
    // Made for every project, with or without an engine; Serialize relies on this and uses the
    // monitor and the data center without a null test.
    m_dataMonitor = std::make_unique<CDataMonitorAgent>();
    m_dataMonitor->SetHoldane(m_dataCenter.get());
    if (modules.Has(ProjectModule::Modeler)) {
        m_modeler = std::make_unique<CProcessModeler>();
        m_modeler->SetHoldane(m_dataCenter.get());
        m_modeler->CreateModelDocument();
    }
    if (modules.Has(ProjectModule::ControlLogic)) {
        m_controlLogic = std::make_unique<CCorvane>();
        CCorvane::SetHoldane(m_dataCenter.get());
        m_controlLogic->OnCreate();
        m_controlLogic->CreateWendrelDaigram();
    }
    if (modules.Has(ProjectModule::Trends)) {
        m_trends = std::make_unique<CStrovik>();
        CStrovik::SetHoldane(m_dataCenter.get());
    }
    if (modules.Has(ProjectModule::Scoring)) {
        // The agent comes first because the module gets a bare pointer to it; the destructor frees
        // them the other way round.
        m_scoreAgent = std::make_unique<CEvalutionSystemAgent>(m_dataCenter.get());
        m_scoring = std::make_unique<CDraskel>();
        m_scoring->SetDataAgent(m_scoreAgent.get());
        m_scoring->CreateConfigView();
    }
    if (modules.Has(ProjectModule::Dcs)) {
        m_dcs = std::make_unique<CHaldrin>();
        m_dcs->OnCreate();
        CHaldrin::SetHoldane(m_dataCenter.get());
    }
    if (modules.Has(ProjectModule::PlcLink)) {
        m_plcLink = std::make_unique<CEthernetDataAgent>();
        m_plcLink->SetHoldane(m_dataCenter.get());
    }
}

// Kept out of CreateModules, which loading runs as well: there it would add a trend window to each
// project read from a file.
void CVelmoraProject::CreateFirstWindows()
{
    if (m_trends)
        m_trends->CreateNewTrendView();
}

void CVelmoraProject::ShowModules()
{
    // Each module's windows in turn, the last one shown ending in front.
    const CMDIFrameWnd::FrontMaximizedAtEnd frontMaximized(AfxGetApp() ? AfxGetApp()->GetMainWnd() : nullptr);
    if (m_trends)
        m_trends->DoConfig();
    if (m_modeler)
        m_modeler->DoConfig();
    if (m_controlLogic)
        m_controlLogic->DoConfig();
    if (m_scoring)
        m_scoring->DoOperationConfig();
    if (m_dcs)
        m_dcs->DoConfig();
}

CPMDDataModel* CVelmoraProject::GetPMDDataModel() const
{
    return m_modeler ? m_modeler->GetPMDDataModel() : nullptr;
}

// Both branches must keep the same order, since the archive is read in sequence and an absent
// module leaves no placeholder. With only Engine and Trends present, the file holds the flags,
// type, mode, name, folder, engine, monitor and trends, and loading reads exactly these. A new
// part therefore goes into both branches at the same place.
void CVelmoraProject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        PresentModules().Write(ar);
        ar << std::int32_t{m_experimentType} << std::int32_t{m_mode} << m_name << m_folder;
        // Each part named as the user knows the module, should a value in it
        // be one no file takes.
        ar.SetPartName(m_engine ? ProjectModuleFlags::NameOf(ProjectModule::Engine) : "数据中心");
        m_dataCenter->Serialize(ar);
        ar.SetPartName("数据监视");
        m_dataMonitor->Serialize(ar);
        ar.SetPartName(ProjectModuleFlags::NameOf(ProjectModule::Modeler));
        if (m_modeler)
            m_modeler->Serialize(ar);
        ar.SetPartName(ProjectModuleFlags::NameOf(ProjectModule::ControlLogic));
        if (m_controlLogic)
            m_controlLogic->Serialize(ar);
        ar.SetPartName(ProjectModuleFlags::NameOf(ProjectModule::Trends));
        if (m_trends)
            m_trends->Serialize(ar);
        ar.SetPartName(ProjectModuleFlags::NameOf(ProjectModule::Scoring));
        SerializeScoring(ar);
        ar.SetPartName(ProjectModuleFlags::NameOf(ProjectModule::Dcs));
        if (m_dcs)
            m_dcs->Serialize(ar);
        ar.SetPartName(ProjectModuleFlags::NameOf(ProjectModule::PlcLink));
        if (m_plcLink)
            m_plcLink->Serialize(ar);
        return;
    }
    const ProjectModuleFlags modules = ProjectModuleFlags::Read(ar);
    // Read through 32-bit locals to match the width the storing branch writes, whatever the size
    // of int.
    std::int32_t experimentType = 0;
    std::int32_t mode = 0;
    ar >> experimentType >> mode >> m_name >> m_folder;
    m_experimentType = experimentType;
    m_mode = mode;
    // The flags decide which parts follow, so the modules have to exist before the first part is
    // read.
    CreateModules(modules);
    m_dataCenter->Serialize(ar);
    m_dataMonitor->Serialize(ar);
    if (m_modeler)
        m_modeler->Serialize(ar);
    if (m_controlLogic)
        m_controlLogic->Serialize(ar);
    if (m_trends)
        m_trends->Serialize(ar);
    SerializeScoring(ar);
    if (m_dcs)
        m_dcs->Serialize(ar);
    if (m_plcLink)
        m_plcLink->Serialize(ar);
    // Has to wait until the diagrams are read: before that their shapes' object IDs are not known,
    // and the engine would delete objects still in use.
    DoModelVerify();
}

void CVelmoraProject::SerializeScoring(CArchive& ar)
{
    // The agent's tags follow the module's part, so the rules' tag indices
    // stay valid.
    if (!m_scoring)
        return;
    // The agent needs no test of its own, as CreateModules makes it together with the module.
    m_scoring->Serialize(ar);
    m_scoreAgent->Serialize(ar);
}

void CVelmoraProject::DoAfterLoadFile()
{
    if (m_modeler)
        m_modeler->DoAfterLoadFile();
    if (m_scoring)
        m_scoring->DoAfterLoadFile();
    // The controllers' records hold what the blocks published at the last
    // step before the file was saved, or nothing when it never ran.
    if (m_controlLogic)
        m_controlLogic->ShowControllersOnDCS();
}

void CVelmoraProject::DoModelVerify()
{
    if (m_engine && m_modeler)
        m_engine->DoModelVerify(m_modeler->GetSimuObjectIDs());
}

void CVelmoraProject::SetDocument(std::unique_ptr<CVelmoraDoc> document)
{
    m_document = std::move(document);
}

// SetModified(false) clears only m_modified, so the answer can remain true through a module's own
// mark. The student stations and the PLC link are not asked.
bool CVelmoraProject::IsModified() const
{
    // The scoring rules, which no diagram holds, are marked with the
    // project itself.
    return m_modified || (m_modeler && m_modeler->IsModified()) || (m_controlLogic && m_controlLogic->GetModified()) ||
           (m_trends && CStrovik::GetModified()) || (m_scoring && m_scoring->GetModified()) ||
           (m_dcs && m_dcs->GetModified());
}

// The engine steps first, so the modules work on this tick's results; what they write back reaches
// the engine's solve on the next tick. Moving a module changes which values it sees.
int CVelmoraProject::OnTick()
{
    if (m_engine) {
        m_engine->DoSimulationOnce(m_engine->GetStepSize());
        // An empty answer leaves m_runNotice alone, so a notice from the fifth tick can still be
        // read after the five hundredth.
        if (const CString notice = m_engine->TakeUnsettledSolveNotice(); !notice.IsEmpty()) {
            m_runNotice = notice;
            std::fprintf(stderr, "[仿真] %s\n", notice.GetString());
        }
    }
    if (m_dataCenter)
        m_dataCenter->AddTickBySelf();
    if (m_controlLogic)
        m_controlLogic->RunItOnce();
    if (m_trends)
        m_trends->RunItOnce();
    if (m_scoring) {
        m_scoring->RunItOnce();
        m_scoreAgent->newSample = 1;
    }
    if (m_studentStations)
        m_studentStations->RunItOnce();
    if (m_dcs)
        m_dcs->RunItOnce();
    if (m_plcLink)
        m_plcLink->RunItOnce();
    // The diagrams' live shapes read what they show last, the tick's end
    // state with every module's writes in it (the instruments take their
    // readings here, whether a diagram is shown or not); each view repaints
    // only the shapes whose drawing changed.
    if (m_modeler)
        m_modeler->RunItOnce();
    if (m_controlLogic)
        m_controlLogic->UpdateIndicators();
    if (m_scoring)
        m_scoring->UpdateIndicators();
    // The step changed values the file would hold. Repeated ticks cost little, because SetModified
    // returns at once when the mark is already set.
    SetModified(true);
    return 1;
}

// A failure returns before m_runState changes. Only the engine, the scoring, the student stations
// and the DCS can refuse the start; the results of the others are not looked at.
int CVelmoraProject::Start()
{
    m_runNotice.Empty();
    if (m_engine && !m_engine->DoInitialize())
        return 0;
    if (m_controlLogic)
        m_controlLogic->DoInitialize();
    if (m_modeler)
        m_modeler->DoInitialize();
    if (m_trends)
        m_trends->DoInitialize();
    if (m_scoring) {
        if (!m_scoring->DoInitialize())
            return 0;
        // Lowered before the run begins, so that a sample flag left by an earlier run's last tick
        // does not count for this one.
        m_scoreAgent->newSample = 0;
        m_scoring->Begin();
    }
    if (m_studentStations && !m_studentStations->DoInitialize())
        return 0;
    if (m_dcs && !m_dcs->DoInitialize())
        return 0;
    if (m_plcLink) {
        m_plcLink->DoInitialize();
        m_plcLink->Start();
    }
    m_runState = kRunning;
    return 1;
}

// The engine has no call here: it moves only when OnTick steps it. The run state is not tested, so
// a project already stopped takes the same path.
int CVelmoraProject::Stop()
{
    if (m_controlLogic)
        m_controlLogic->End();
    if (m_trends)
        m_trends->End();
    if (m_scoring)
        m_scoring->End();
    if (m_studentStations)
        m_studentStations->End();
    if (m_dcs)
        m_dcs->End();
    if (m_plcLink)
        m_plcLink->End();
    // The diagrams are editable again while the simulation stands still.
    if (m_modeler)
        m_modeler->EnterDesignMode();
    m_runState = kStopped;
    return 1;
}

void CVelmoraProject::OnSaved()
{
    if (m_modeler)
        m_modeler->OnSaved();
    if (m_controlLogic)
        m_controlLogic->OnSaved();
    if (m_trends)
        m_trends->OnSaved();
    if (m_scoring)
        m_scoring->OnSaved();
    if (m_studentStations)
        m_studentStations->OnSaved();
    if (m_dcs)
        m_dcs->OnSaved();
    // Called directly because the modules' marks do not pass through SetModified, which otherwise
    // refreshes the title.
    AfxUpdateModifiedMark();
}

void CVelmoraProject::SetModified(bool modified)
{
    // Spares the title a refresh on every tick of a run.
    if (m_modified == modified)
        return;
    m_modified = modified;
    AfxUpdateModifiedMark();
}

// A project without a carrier document also yields 0.
int CVelmoraProject::Save()
{
    return m_document && m_document->DoFileSave() ? 1 : 0;
}

void CVelmoraProject::ResetTickCounter()
{
    if (!m_dataCenter)
        return;
    // The count is back at zero before the trends are told.
    m_dataCenter->ResetTicks();
    if (m_trends)
        m_trends->OnResetSysTime();
    SetModified(true);
}

void CVelmoraProject::ResetColdState()
{
    // Before CreateModules there is nothing to reset, and the project is not marked as modified.
    if (!m_dataCenter)
        return;
    // The models go first, as the calls after it only show the values they now hold.
    m_dataCenter->ResetSystemCoolCondition();
    if (m_modeler)
        m_modeler->UpdateIndicators();
    if (m_controlLogic)
        m_controlLogic->ShowControllersOnDCS();
    // Running, the next step repaints the pages; stopped, they only repaint
    // (no alarm is evaluated).
    if (m_dcs && m_runState == kStopped)
        m_dcs->RunItOnce();
    SetModified(true);
}
