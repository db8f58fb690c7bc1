#pragma once

// The tray of an air-fed distillation column "精馏塔塔板", as older project
// files hold it. Nothing creates one but loading such a record: no column
// owns it, the engine neither steps nor resets it (its registration does
// nothing), and it carries no streams. It is read and written again.

#include "engine/core/SimuConnDevice.h"
#include "engine/thermo/DynamicCompensation.h"

#include <array>
#include <cstdint>

class CDISC003_AirInTray : public CSimuConnDevice {
    DECLARE_SERIAL(CDISC003_AirInTray)

public:
    static constexpr int kLagStages = 5;
    // A version-1 record with its gas flag set gives its second lag this
    // value throughout.
    static constexpr double kGasLagOfOlderRecords = 600.0;

    CDISC003_AirInTray();
    ~CDISC003_AirInTray() override;

    // Device part, int32 version 2, pressure, temperature, initial
    // temperature and pressure, efficiency, the liquid- and gas-passed
    // flags, the two outlet stream records (idle: the tray has no streams),
    // both lags and the properties. Version 1 has no second lag; version 0
    // one more int after the numbers, each outlet as a whole stream record,
    // and no second lag either. A version the tray does not know is damage.
    void Serialize(CArchive& ar) override;
    // Initial pressure and temperature, flags cleared, contents emptied;
    // the lags keep their values.
    void ResetSystemCoolCondition() override;

    double GetPressure() const { return m_pressure; }
    double GetTemperature() const { return m_temperature; }
    double GetInitialTemperature() const { return m_initialTemperature; }
    double GetInitialPressure() const { return m_initialPressure; }
    double GetEfficiency() const { return m_efficiency; }
    bool HasLiquidPassed() const { return m_liquidPassed; }
    bool HasGasPassed() const { return m_gasPassed; }
    using Lag = std::array<CompensateStage, kLagStages>;
    const Lag& FirstLag() const { return m_firstLag; }
    const Lag& SecondLag() const { return m_secondLag; }

private:
    // The outlet streams' records of each version, read into scratch
    // streams so that the archive stays in step.
    void SerializeOutletRecords(CArchive& ar, std::int32_t version);

    double m_pressure = 101325.0;
    double m_temperature = 20.0;
    double m_initialTemperature = 20.0;
    double m_initialPressure = 101325.0;
    double m_efficiency = 0.7;
    bool m_liquidPassed = false;
    bool m_gasPassed = false;
    Lag m_firstLag{};
    Lag m_secondLag{};
};
