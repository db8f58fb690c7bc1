/*
 * Owns the stores of a DCS module, keeps the class-wide pointers in CHaldrinState in step with
 * them and moves them through the project archive. Construction and a completed Load both end in
 * Publish, while destruction takes the pointers back. Load hands the page number and alarm switch
 * to its caller instead of setting them, so a read that throws midway leaves both as they were.
 */
#include "dcs/HaldrinStores.h"

#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/HaldrinState.h"
#include "dcs/StepGuideManager.h"
#include "dcs/UINameManager.h"
#include "platform/afx/Archive.h"

#include <cstdint>

CHaldrinStores::CHaldrinStores()
    : m_parameterCenter(std::make_unique<CControllerModuleParameterCenter>()),
      m_alarmRecords(std::make_unique<CDCSAlarmReacordManager>()),
      m_stepGuides(std::make_unique<CStepGuideManager>()),
      m_names(std::make_unique<CUINameManager>())
{
    Publish();
}

CHaldrinStores::~CHaldrinStores()
{
    // Clears a pointer only while it still refers to this object's store; if another
    // CHaldrinStores has published since, its pointers stay.
    auto withdraw = [](auto*& published, const auto& owned) {
        if (published == owned.get())
            published = nullptr;
    };
    withdraw(CHaldrinState::m_pParameterCenter, m_parameterCenter);
    withdraw(CHaldrinState::m_pAlarmRecordManager, m_alarmRecords);
    withdraw(CHaldrinState::m_pStepGuideManager, m_stepGuides);
    withdraw(CHaldrinState::m_pUINameManager, m_names);
}

void CHaldrinStores::Publish() const
{
    CHaldrinState::m_pParameterCenter = m_parameterCenter.get();
    CHaldrinState::m_pAlarmRecordManager = m_alarmRecords.get();
    CHaldrinState::m_pStepGuideManager = m_stepGuides.get();
    CHaldrinState::m_pUINameManager = m_names.get();
}

void CHaldrinStores::Store(CArchive& ar) const
{
    m_parameterCenter->Serialize(ar);
    m_alarmRecords->Serialize(ar);
    m_stepGuides->Serialize(ar);
    m_names->Serialize(ar);
    // The 0 fills the version field that Load reads whenever the names' version is not 0.
    ar << std::int32_t{0} << std::int32_t{CHaldrinState::m_ActiveDocNumber}
       << std::int32_t{CHaldrinState::m_AlarmEnable};
}

HaldrinStoredState CHaldrinStores::Load(CArchive& ar)
{
    m_parameterCenter->Serialize(ar);
    auto alarmRecords = std::make_unique<CDCSAlarmReacordManager>();
    alarmRecords->Serialize(ar);
    auto stepGuides = std::make_unique<CStepGuideManager>();
    stepGuides->Serialize(ar);
    auto names = std::make_unique<CUINameManager>();
    names->Serialize(ar);
    HaldrinStoredState state;
    // Has to follow the reading of the names: their version tells whether a version field comes
    // next, and a wrong answer would shift the two values after it.
    state.olderLayout = names->GetNameVersion() == 0;
    std::int32_t version = 0;
    std::int32_t activeDocNumber = 0;
    std::int32_t alarmEnable = 0;
    if (!state.olderLayout)
        ar >> version;
    ar >> activeDocNumber >> alarmEnable;
    state.activeDocNumber = activeDocNumber;
    state.alarmEnable = alarmEnable;
    // Each move destroys the store held so far, so the published pointers are stale until Publish
    // has run.
    m_alarmRecords = std::move(alarmRecords);
    m_stepGuides = std::move(stepGuides);
    m_names = std::move(names);
    Publish();
    return state;
}

void CHaldrinStores::ApplyStoredState(const HaldrinStoredState& state)
{
    CHaldrinState::m_ActiveDocNumber = state.activeDocNumber;
    CHaldrinState::m_AlarmEnable = state.alarmEnable;
}
