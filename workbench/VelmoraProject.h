#pragma once

// The one open experiment: its data center, the data monitor, the modules the
// modeller chose and the run state. It writes and reads the project file's
// frame, fans every simulation tick out to its modules and starts and stops
// a run.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"
#include "workbench/ProjectModuleFlags.h"

#include <memory>
#include <vector>

class CCorvane;
class CDataMonitorAgent;
class CDraskel;
class CEthernetDataAgent;
class CHaldrin;
class CMarvoltSimuEngine;
class CPMDDataModel;
class CProcessModeler;
class CProcessHoldane;
class CScoreSystemDataAgent;
class CStrovik;
class CStudentStationManager;
class CVelmoraDoc;

// A fault the trainer set on an engine object.
struct FaultSetting {
    DWORD objectId = 0;
    // The owner's object ID; 0xFFFFFFFF for a top-level object.
    DWORD ownerId = 0xFFFFFFFFu;
    int faultIndex = 0;
};

class CVelmoraProject : public CObject {
public:
    static constexpr int kStopped = 1;
    static constexpr int kRunning = 3;
    static constexpr int kPracticeMode = 0;
    static constexpr int kExamMode = 1;

    CVelmoraProject();
    ~CVelmoraProject() override;
    CVelmoraProject(const CVelmoraProject&) = delete;
    CVelmoraProject& operator=(const CVelmoraProject&) = delete;

    // The modules this program can create and read; a new project offers
    // only these.
    static ProjectModuleFlags AvailableModules();
    ProjectModuleFlags PresentModules() const;
    // Makes the data center, the data monitor and the chosen modules, as a
    // new project does and as loading does before each part is read. Throws
    // CUnavailableModulesException for a module this program lacks.
    void CreateModules(const ProjectModuleFlags& modules);
    // The windows a new project starts with (the first trend window).
    void CreateFirstWindows();
    // Shows the windows of the present modules, as after creating or
    // opening a project.
    void ShowModules();

    // The project file: presence flags, experiment type and mode, name and
    // folder, the data center's part, the data monitor's part, then each
    // present module's part.
    void Serialize(CArchive& ar) override;

    // The carrier document, owned by the project.
    CVelmoraDoc* GetDocument() const { return m_document.get(); }
    void SetDocument(std::unique_ptr<CVelmoraDoc> document);

    // The engine when the project has one, else the plain array data center.
    CProcessHoldane* GetHoldane() const { return m_dataCenter.get(); }
    // Null in a project stored without an engine.
    CMarvoltSimuEngine* GetEngine() const { return m_engine; }
    CDataMonitorAgent* GetDataMonitor() const { return m_dataMonitor.get(); }
    // The process-diagram module, or null.
    CProcessModeler* GetModeler() const { return m_modeler.get(); }
    // The control-logic module, or null.
    CCorvane* GetControlLogic() const { return m_controlLogic.get(); }
    // The trend module, or null.
    CStrovik* GetTrends() const { return m_trends.get(); }
    // The data model of the modeler's first diagram, null without one.
    CPMDDataModel* GetPMDDataModel() const;
    // The scoring module, or null.
    CDraskel* GetScoring() const { return m_scoring.get(); }
    // Present exactly when scoring is.
    CScoreSystemDataAgent* GetScoreAgent() const { return m_scoreAgent.get(); }
    // No project creates one.
    CStudentStationManager* GetStudentStations() const { return m_studentStations.get(); }
    // The simulated DCS, or null.
    CHaldrin* GetDcs() const { return m_dcs.get(); }
    // The PLC link, or null.
    CEthernetDataAgent* GetPlcLink() const { return m_plcLink.get(); }

    int GetRunState() const { return m_runState; }
    void SetRunState(int state) { m_runState = state; }
    int GetExperimentType() const { return m_experimentType; }
    void SetExperimentType(int type) { m_experimentType = type; }
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    const CString& GetFolder() const { return m_folder; }
    void SetFolder(const CString& folder) { m_folder = folder; }
    std::vector<FaultSetting> GetFaultSettings() const { return m_faults; }
    void SetFaultSettings(std::vector<FaultSetting> faults) { m_faults = std::move(faults); }

    // Its own mark (set by ticks and resets, which change what the file
    // would hold) or a module's.
    bool IsModified() const;
    // The main frame's title follows the mark.
    void SetModified(bool modified);

    // After a project file was read: every diagram shape takes its engine
    // object again and every DCS controller shows its block and measured
    // value.
    virtual void DoAfterLoadFile();
    // The engine deletes every object no diagram shape refers to; nothing
    // without engine or modeler.
    void DoModelVerify();

    // One simulation step and its fan-out; returns 1. A solve of the step
    // that did not settle within its bound is said once in the run: written
    // to the run's log (standard error) and kept as the run's notice.
    int OnTick();
    // What the run said of a solve that did not settle, empty while every
    // solve of the run settled (Start empties it).
    const CString& GetRunNotice() const { return m_runNotice; }
    // Initialises the present modules in run order, stopping at the first
    // that fails (0); 1 and running when all succeeded.
    int Start();
    // Ends the run of every present module and returns the diagrams to
    // design mode; returns 1.
    int Stop();
    // Tells every present module that the project was saved.
    void OnSaved();
    // Saves the carrier document to its path (which ends in OnSaved); 0
    // when the save failed (the document has said why).
    int Save();

    // "曲线回冷态": the tick counter starts from zero again and the trends
    // clear.
    void ResetTickCounter();
    // "模型回冷态": every model returns to its initial state; ticks and
    // trends stay, and so do the control blocks' states. The diagram's and
    // the DCS pages' instruments and controllers show the values reset.
    void ResetColdState();

private:
    // The scoring module's part, then its agent's.
    void SerializeScoring(CArchive& ar);

    std::unique_ptr<CVelmoraDoc> m_document;
    std::unique_ptr<CProcessModeler> m_modeler;
    std::unique_ptr<CCorvane> m_controlLogic;
    std::unique_ptr<CStrovik> m_trends;
    std::unique_ptr<CDraskel> m_scoring;
    std::unique_ptr<CStudentStationManager> m_studentStations;
    std::unique_ptr<CProcessHoldane> m_dataCenter;
    // The data center itself when the project has an engine.
    CMarvoltSimuEngine* m_engine = nullptr;
    std::unique_ptr<CDataMonitorAgent> m_dataMonitor;
    std::unique_ptr<CScoreSystemDataAgent> m_scoreAgent;
    std::unique_ptr<CHaldrin> m_dcs;
    std::unique_ptr<CEthernetDataAgent> m_plcLink;
    int m_runState = kStopped;
    bool m_modified = false;
    int m_experimentType = 0;
    int m_mode = kPracticeMode;
    CString m_name;
    CString m_folder;
    std::vector<FaultSetting> m_faults;
    CString m_runNotice;
};

// The application's current project, null when none is open.
CVelmoraProject* GetCurrentProject();
