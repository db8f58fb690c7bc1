#pragma once

// The control valve: a pass-through element whose resistance 1 / (f Kv)
// follows its opening through its characteristic f. It blocks its line when
// shut. Operators, control blocks and the PLC link move it by writing the
// opening property "阀门开度" (percent). A pneumatic valve ("气开阀",
// "气关阀") offers five faults that limit how the opening responds; a
// manual one ("手操阀") offers none.

#include "engine/flow/SimuFlowElement.h"

class CSimuValve : public CSimuFlowElement {
    DECLARE_SERIAL(CSimuValve)

public:
    // Bind indexes of the properties.
    static constexpr UINT kKvBindIndex = 2;
    static constexpr UINT kOldCharacteristicBindIndex = 3; // numeric, in version-0 records only
    static constexpr UINT kOpeningBindIndex = 4;
    static constexpr UINT kCharacteristicBindIndex = 5;
    static constexpr UINT kActionFormBindIndex = 6;

    // Fault indexes.
    enum Fault : int { CannotClose = 0, CannotOpen = 1, InstrumentAirLost = 2, Stuck = 3, Leak = 4 };

    // The action forms.
    static constexpr const char* kAirToOpen = "气开阀";
    static constexpr const char* kAirToClose = "气关阀";
    static constexpr const char* kManual = "手操阀";

    CSimuValve();
    explicit CSimuValve(DWORD id);

    // The device part, version 1, characteristic, opening, Kv, action form
    // and the properties; version-0 records (numeric characteristic, no
    // action form) load as a linear manual valve.
    void Serialize(CArchive& ar) override;
    // The property editor, then the faults re-applied and re-listed.
    void DoConfigure() override;
    // Shuts the valve.
    void ResetSystemCoolCondition() override;

    // 1 / (f Kv); 1e20 when shut or when Kv is 0.
    double Resistance() override;
    // Applies the fault, then answers whether the valve is shut.
    bool IsBlocked() override;
    // A leaking valve lowers its line's resistance to 0.9 of the sum.
    double GetResistanceFactor(FLOWDIRECTION direction) override;

    // Kv, opening and characteristic of the source; the caption becomes the
    // source's followed by "新的复制".
    CSimuValve& CopyParameters(CSimuValve& source);
    double GetCurrentKv();
    double GetKv() const { return m_kv; }
    // The relative flow of the opening after the fault is applied.
    double GetCharacteristicFactor();

    // Limits the opening by the active fault.
    void ApplyFault();
    // A pneumatic valve lists the five faults, a manual one none.
    void BuildFaultList();

    double GetOpening() const { return m_opening; }
    void SetOpening(double opening) { m_opening = opening; }
    void SetKv(double kv) { m_kv = kv; }
    const CString& GetCharacteristic() const { return m_characteristic; }
    void SetCharacteristic(CString characteristic) { m_characteristic = std::move(characteristic); }
    const CString& GetActionForm() const { return m_actionForm; }
    void SetActionForm(CString actionForm) { m_actionForm = std::move(actionForm); }

protected:
    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;

private:
    CString m_characteristic;
    double m_opening = 0.0;
    double m_kv = 100.0;
    CString m_actionForm;
    double m_lastOpening = 0.0;
};
