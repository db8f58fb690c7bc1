#pragma once

// A field instrument of the model: it reads one property of another object
// by its engine-wide ID, shows it within its own range and can be given the
// instrument faults of a training exercise. Its reading is its own measured
// property "仪表数据", so trends, faceplates and scoring see the instrument
// rather than the true process value. The reading changes only when GetData
// runs (the diagram's indicator shapes call it at every tick).

#include "engine/core/BaseSimuObject.h"
#include "engine/core/SimuTagDevice.h"

#include <vector>

class CSimuProperty;

class CSimuIndicator : public CBaseSimuObject, public CSimuTagDevice {
    DECLARE_SERIAL(CSimuIndicator)

public:
    // Fault indexes, in the order of the fault list.
    enum Fault : int {
        FAULT_POSITIVE_DEVIATION = 0, // reading × 1.2
        FAULT_NEGATIVE_DEVIATION = 1, // reading × 0.8
        FAULT_ZERO = 2,
        FAULT_FROZEN = 3,
        FAULT_NOISE = 4, // a whole number within ±20 % of the range added
        FAULT_UP_LIMIT = 5,
        FAULT_LOW_LIMIT = 6,
    };
    // The deviation setting of the configuration dialog.
    enum FaultType : int { FAULT_TYPE_NONE = 0, FAULT_TYPE_POSITIVE = 1, FAULT_TYPE_NEGATIVE = 2 };

    explicit CSimuIndicator(DWORD id);

    // The object part, version 1, the settings, the reading, the last
    // reading and the properties (version 0 has no last reading).
    void Serialize(CArchive& ar) override;
    // The instrument configuration dialog (the composition instrument's for
    // a material indicator).
    void DoConfigure() override;
    // "" for an index outside the list.
    CString GetFaultDesByIndex(int index) override;
    std::vector<CString> GetAllFaultDesList() override;

    // Reads the target, applies the deviation and the active fault, clamps
    // to the range, stores and returns the reading. A missing engine or
    // target reads 0 before faults and clamping.
    virtual double GetData();
    // The reading GetData last stored (or the file held), read without
    // taking a new one.
    double GetReading() const { return m_reading; }
    // Takes the other indicator's caption followed by "新的复制", its tag,
    // target, range, fault type and unit, and its current reading.
    CSimuIndicator& CopyParameters(CSimuIndicator& source);

    // b + r (a - b) / 32767 for r uniform over 0..32767, truncated toward
    // zero.
    static int GetRand(double a, double b);

    DWORD GetSimuGlobalProperty_ID() const { return m_targetId; }
    void SetSimuGlobalProperty_ID(DWORD id) { m_targetId = id; }
    // Kept for the dialogs; the reading goes by the ID.
    CSimuProperty* GetTargetProperty() const { return m_target; }
    void SetTargetProperty(CSimuProperty* property) { m_target = property; }
    double GetUpLimit() const { return m_upLimit; }
    void SetUpLimit(double limit) { m_upLimit = limit; }
    double GetLowLimit() const { return m_lowLimit; }
    void SetLowlimit(double limit) { m_lowLimit = limit; }
    int GetFaultType() const { return m_faultType; }
    void SetFaultType(int faultType) { m_faultType = faultType; }
    const CString& GetUnitText() const { return m_unitText; }
    void SetUnitText(CString unit) { m_unitText = std::move(unit); }

protected:
    CSimuIndicator(DWORD id, CString caption);
    CSimuIndicator();

    // The reading property "仪表数据", with the given unit.
    void CreateReadingProperty(const char* unit);
    void CreateDefaultProperty() override;

    // The target's value before faults.
    virtual double ReadTarget();
    // Faults 5 and 6, which the two kinds of indicator read differently.
    virtual double ApplyLimitFault(double value);
    virtual const std::vector<CString>& FaultList() const;

    // Target ID, tag, range, fault type and unit, in both directions.
    void SerializeSettings(CArchive& ar);
    // The range's span, up minus low limit.
    double Range() const { return m_upLimit - m_lowLimit; }

    double m_reading = 0.0;
    double m_lastReading = 0.0;

private:
    double ApplyDeviation(double value) const;

    DWORD m_targetId = 0;
    CSimuProperty* m_target = nullptr;
    double m_upLimit = 100.0;
    double m_lowLimit = 0.0;
    int m_faultType = FAULT_TYPE_NONE;
    CString m_unitText;
};
