#pragma once

// The general column "塔设备" (engine type 51): a column with five ports and
// no model inside. Its step changes nothing and it keeps no contents of its
// own; as a boundary of the flow network (a line starts at each outlet and
// ends at each inlet) every port answers one stored pressure and one stored
// temperature, the top outlet (port 1) with gas, the others with liquid.
// Its read-only "设备类型" shows the device style ("精馏塔"). Its settings
// command shows "综合设置" with seven pages and takes nothing back.
//
// Ports by position (GetIOIndex): 0 feed, 1 top outlet, 2 bottom outlet,
// 3 feed, 4 outlet; a point at no port's position binds no stream.

#include "engine/core/SimuMaterialHoldup.h"
#include "engine/models/SimuEquipment.h"

#include <array>
#include <vector>

class CSimuStream;

class CSimuMixTower : public CSimuEquipment, public CSimuMaterialHoldup {
    DECLARE_SERIAL(CSimuMixTower)

public:
    static constexpr std::size_t kPortCount = 5;
    static constexpr UINT kTopOutlet = 1;
    static constexpr UINT kBottomOutlet = 2;

    CSimuMixTower();
    explicit CSimuMixTower(DWORD id);

    // The choices of "设备类型".
    static const std::vector<CString>& GetKindOptions();

    // The device part, version 1, then the properties (a version 0 record
    // has none: they take their defaults).
    void Serialize(CArchive& ar) override;
    // Binds the stream of each point at a port; always true.
    bool DoInitialize() override;
    // "综合设置" with the connection-point, tower-structure, evaporation,
    // absorption, extraction, separation and non-condensable pages; nothing
    // is handed in and nothing taken back.
    void DoParameterConfigure() override;

    // Port 2: the liquid of the column's own contents; port 1: their gas;
    // other ports none.
    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    int PhaseState(CSimuConnPoint* point) override;
    double Temperature(CSimuConnPoint*) override { return m_temperature; }
    double Pressure(CSimuConnPoint*) override { return m_pressure; }
    // No gas space of its own.
    double GetGasValidVolume() override { return 0.0; }
    // What the top outlet's line would carry off in dt with the column at P.
    double GetGasOutFlowByP(double P, double dt) override;
    void SetDevicePressureByPosition(int, double P) override { m_pressure = P; }
    double GetDevicePressureByPosition(int) override { return m_pressure; }
    bool isSource(CSimuConnPoint*) override { return true; }
    bool isSink(CSimuConnPoint*) override { return true; }

    // Nothing changes; what the lines carry in and out crosses the
    // plant's boundary here and is counted as dropped.
    void DoSimulationOnce(double dt) override { CountCarriedDropped(*this, dt); }
    // Nothing is held.
    void AddHeldMoles(MaterialSet&) override {}

    CSimuStream* PortStream(UINT port) const { return port < kPortCount ? m_portStreams[port] : nullptr; }

protected:
    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;

private:
    void FillDefaultPortLayout();

    std::array<CSimuStream*, kPortCount> m_portStreams{};
    double m_pressure = 101325.0; // Pa
    double m_temperature = 20.0;  // C
};
