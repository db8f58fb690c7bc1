#pragma once

// The DCS module's state, read by every shape, dialog, view and console of
// the DCS pages without a pointer to the module: the data center, the active
// section and page, the alarm switch, the run status and the module's stores.
// The values are class-wide and outlive a module object: a project opened
// later in the same run starts with the previous active page and alarm
// switch until a load overwrites them. The module class derives from this
// one, so its statics are the module's own (CHaldrin::GetAlarmEnable).

class CControllerModuleParameterCenter;
class CDCSAlarmReacordManager;
class CProcessHoldane;
class CStepGuideManager;
class CUINameManager;

class CHaldrinState {
public:
    static CProcessHoldane* GetHoldane() { return m_pHoldane; }
    static void SetHoldane(CProcessHoldane* holdane) { m_pHoldane = holdane; }

    // 0-based indices of the active page within its section and of the
    // active section.
    static int GetActiveDocNumber() { return m_ActiveDocNumber - 1; }
    static void SetActiveDocNumber(int index) { m_ActiveDocNumber = index + 1; }
    static int GetActiveSectionNumber() { return m_ActiveSectionNumber - 1; }
    static void SetActiveSectionNumber(int index) { m_ActiveSectionNumber = index + 1; }
    // The active page key.
    static int GetActiveFormViewId() { return m_ActiveDocNumber + 10 * m_ActiveSectionNumber - 11; }

    // 1: instrument shapes evaluate alarms while the module runs.
    static int GetAlarmEnable() { return m_AlarmEnable; }
    static void SetAlarmEnable(int enable) { m_AlarmEnable = enable; }
    // 1 between the module's start and end of a run.
    static int GetRunStatus() { return m_RunStatus; }
    static void SetRunStatus(int status) { m_RunStatus = status; }

    // The current module's stores; null while no module exists.
    static CControllerModuleParameterCenter* GetParameterCenter() { return m_pParameterCenter; }
    static CDCSAlarmReacordManager* GetAlarmRecordManager() { return m_pAlarmRecordManager; }
    static CStepGuideManager* GetStepGuideManager() { return m_pStepGuideManager; }
    static CUINameManager* GetUINameManager() { return m_pUINameManager; }

protected:
    // Page number 1..10 within the section and section number 1..6.
    inline static int m_ActiveDocNumber = 1;
    inline static int m_ActiveSectionNumber = 1;
    inline static int m_AlarmEnable = 0;
    inline static int m_RunStatus = 0;
    inline static CProcessHoldane* m_pHoldane = nullptr;
    inline static CControllerModuleParameterCenter* m_pParameterCenter = nullptr;
    inline static CDCSAlarmReacordManager* m_pAlarmRecordManager = nullptr;
    inline static CStepGuideManager* m_pStepGuideManager = nullptr;
    inline static CUINameManager* m_pUINameManager = nullptr;

    friend class CHaldrinStores;
};
