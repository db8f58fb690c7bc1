#pragma once

// A two-state object of the model that belongs to no flow path: an on/off
// command that operators, control blocks, the PLC link and the scoring read
// and set through its operated property "开关". It is off when created and
// after every cold reset.

#include "engine/core/BaseSimuObject.h"

class CSimuSwitch : public CBaseSimuObject {
    DECLARE_SERIAL(CSimuSwitch)

public:
    explicit CSimuSwitch(DWORD id);

    // The object part, version 0, the state byte and the properties.
    void Serialize(CArchive& ar) override;
    // The property editor on the switch.
    void DoConfigure() override;

    bool GetSwitchState() const { return m_state; }
    void ResetSystemCoolCondition() { m_state = false; }
    // Takes the other switch's caption followed by "新的复制"; the copy
    // starts off.
    CSimuSwitch& CopyParameters(CSimuSwitch& other);

protected:
    CSimuSwitch();
    // The tag bound to the caption, and the operated state "开关".
    void CreateDefaultProperty() override;

private:
    bool m_state = false;
};
