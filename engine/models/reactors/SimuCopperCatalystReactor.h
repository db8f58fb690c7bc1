#pragma once

// What the methanol reactor, the shift converter and the gasifier share:
// ports told apart by their place on the picture (the port table of their
// default points), a stream bound to each port at initialisation, a copper
// catalyst whose state follows the copper-oxide content "氧化铜含量" (a
// positive content: copper oxide, else copper), a gas outlet whose pressure
// is settled against the line that draws from it, and the property editor
// over the device and its contents.

#include "engine/core/SimuObjectType.h"
#include "engine/models/SimuEquipment.h"
#include "engine/models/reactors/SimuBaseReactor.h"
#include "engine/thermo/DynamicCompensation.h"

#include <array>
#include <vector>

class CSimuProperty;
class CSimuStreamLine;

class CSimuCopperCatalystReactor : public CSimuEquipment, public CSimuBaseReactor {
    DECLARE_DYNAMIC(CSimuCopperCatalystReactor)

public:
    static constexpr int kLagStages = 5;
    using LagHistory = std::array<CompensateStage, kLagStages>;
    // No port: a point away from every port's place.
    static constexpr int kNoPort = -1;

    // Binds the stream of each point at a port's place to that port; the
    // other ports have none.
    bool DoInitialize() override;
    // The property editor on the device and its contents.
    void DoConfigure() override;
    void SetVaporPressure(double pressure) override { m_outletPressure = pressure; }
    // The copper rule, shown by the catalyst property.
    void UpdateCatalystMaterialSet() override;

    double& CopperOxideContent() { return m_copperOxideContent; }
    double OutletPressure() const { return m_outletPressure; }
    // The stream bound at that port; null without one.
    CSimuStream* PortStream(int port) const;
    // The port at the point's place; kNoPort for none and for no point.
    int PortOf(CSimuConnPoint* point) const;
    // The table direction of the port (+1 in, -1 out); 0 for no port.
    int DirectionOf(int port) const;

protected:
    CSimuCopperCatalystReactor(DWORD id, const CString& caption, SIMUOBJECT_TYPE type);
    CSimuCopperCatalystReactor(const CString& caption, SIMUOBJECT_TYPE type);

    void CreateDefaultComponent() override;
    // The port table again (it is not stored).
    void SetDefaultConnPointPositions();
    // The copper-oxide content and the catalyst "催化剂" at those bind
    // indexes.
    void AddCatalystProperties(UINT contentIndex, UINT catalystIndex);
    // The catalyst amount, composition and copper-oxide content, as the
    // newest records end.
    void WriteCatalystRecord(CArchive& ar) const;
    void ReadCatalystRecord(CArchive& ar);
    // No catalyst and no amount, until the next update.
    void ClearCatalyst();
    // Every species of the active reactions that is no catalyst enters the
    // gas composition (at 0 when new), and the gas takes the whole share.
    void AddReactionSpeciesToGasSet();
    // The outlet pressure at which the line's flow, starting from the
    // outflow given, agrees with the gas it leaves behind of gasMoles +
    // outflow in that volume (m3, degrees C); the fallback when the solve
    // does not settle. The line then carries the outflow, and its mass flow
    // and contents of before, with its dynamic compensation on.
    void SettleOutletPressure(CSimuStreamLine& line, double outflow, double volume, double gasMoles,
                              double temperature, double fallback);

    double m_copperOxideContent = 0.0;
    double m_outletPressure = 101325.0;

private:
    CSimuProperty* m_catalystProperty = nullptr;
    SIMUOBJECT_TYPE m_type;
    std::vector<CSimuStream*> m_portStreams;
};
