#pragma once

// What a DCS module owns besides its pages: the PID parameter center, the
// alarm record store, the step guide store and the page and section names.
// Making the stores publishes them in the module state, so shapes, dialogs
// and the control logic reach them; destroying them withdraws them, so
// nothing hands out a store that has gone.
//
// The module's part of the project file begins with the stores: the center
// (which holds nothing), the alarm store, the step guide store, the names,
// then (unless the names say the file has the older 10-page layout) a
// version 0, the active page number and the alarm switch. The pages follow.

#include <memory>

class CArchive;
class CControllerModuleParameterCenter;
class CDCSAlarmReacordManager;
class CStepGuideManager;
class CUINameManager;

// The module state a project file carries, applied only once the whole
// DCS part was read.
struct HaldrinStoredState {
    int activeDocNumber = 1;
    int alarmEnable = 0;
    // The names were of version 0: ten pages follow without count or keys.
    bool olderLayout = false;
};

class CHaldrinStores {
public:
    CHaldrinStores();
    ~CHaldrinStores();
    CHaldrinStores(const CHaldrinStores&) = delete;
    CHaldrinStores& operator=(const CHaldrinStores&) = delete;

    CControllerModuleParameterCenter* GetParameterCenter() const { return m_parameterCenter.get(); }
    CDCSAlarmReacordManager* GetAlarmRecordManager() const { return m_alarmRecords.get(); }
    CStepGuideManager* GetStepGuideManager() const { return m_stepGuides.get(); }
    CUINameManager* GetUINameManager() const { return m_names.get(); }

    // The stores and the current active page number and alarm switch.
    void Store(CArchive& ar) const;
    // Reads the stores into new ones that replace these only when all were
    // read; the active page number and alarm switch are returned for the
    // caller to apply with ApplyStoredState once the pages were read too.
    HaldrinStoredState Load(CArchive& ar);
    static void ApplyStoredState(const HaldrinStoredState& state);

private:
    void Publish() const;

    std::unique_ptr<CControllerModuleParameterCenter> m_parameterCenter;
    std::unique_ptr<CDCSAlarmReacordManager> m_alarmRecords;
    std::unique_ptr<CStepGuideManager> m_stepGuides;
    std::unique_ptr<CUINameManager> m_names;
};
