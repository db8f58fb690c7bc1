/*
 * Ties a copper-catalyst reactor to its ports, its catalyst property and its gas outlet.
 * DoInitialize matches connection points to ports by position and stores their streams, and
 * PortStream answers from that table, so it gives null until then. The catalyst set is changed by
 * several methods, and each registers it with its property again afterwards. SettleOutletPressure
 * solves for the outlet pressure with trial flows on the real line, then puts the line back before
 * giving it the step's outflow.
 */
#include "engine/models/reactors/SimuCopperCatalystReactor.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/CarriedLine.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/models/DefaultConnPoints.h"
#include "engine/thermo/FixedPointSolver.h"
#include "engine/thermo/StreamLineFunctors.h"
#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CSimuCopperCatalystReactor, CSimuEquipment)

namespace {

constexpr double kCopperCatalystReactorGasFlowTolerance = 0.01;

} // namespace

CSimuCopperCatalystReactor::CSimuCopperCatalystReactor(DWORD id, const CString& caption, SIMUOBJECT_TYPE type)
    : CSimuEquipment(id, caption), m_type(type)
{
    SetDefaultConnPointPositions();
}

CSimuCopperCatalystReactor::CSimuCopperCatalystReactor(const CString& caption, SIMUOBJECT_TYPE type)
    : CSimuEquipment(caption), m_type(type)
{
    SetDefaultConnPointPositions();
}

void CSimuCopperCatalystReactor::SetDefaultConnPointPositions()
{
    Ports() = DefaultPortTable(DefaultConnPointsOf(m_type));
}

void CSimuCopperCatalystReactor::CreateDefaultComponent()
{
    SetDefaultConnPointPositions();
    CreateDefaultConnPoints(*this, DefaultConnPointsOf(m_type));
}

int CSimuCopperCatalystReactor::PortOf(CSimuConnPoint* point) const
{
    if (!point)
        return kNoPort;
    // Coordinates are compared exactly, so a point matches only if it sits precisely at the
    // table's place.
    for (const auto& [index, port] : GetPortTable())
        if (port.x == point->X() && port.y == point->Y() && port.z == point->Z())
            return static_cast<int>(index);
    return kNoPort;
}

int CSimuCopperCatalystReactor::DirectionOf(int port) const
{
    const auto found = GetPortTable().find(static_cast<UINT>(port));
    // The lookup runs before the sign test, but a negative port still answers 0 because the test
    // comes first in the condition.
    return port < 0 || found == GetPortTable().end() ? 0 : found->second.direction;
}

CSimuStream* CSimuCopperCatalystReactor::PortStream(int port) const
{
    return port >= 0 && static_cast<std::size_t>(port) < m_portStreams.size() ? m_portStreams[port] : nullptr;
}

bool CSimuCopperCatalystReactor::DoInitialize()
{
    // Assigning drops all earlier bindings, so a port whose stream is gone does not keep an old
    // pointer. Indexes at or beyond the table's size stay unbound.
    m_portStreams.assign(GetPortTable().size(), nullptr);
    for (CSimuConnPoint* point : GetConnPointList())
        if (const int port = PortOf(point); port != kNoPort && static_cast<std::size_t>(port) < m_portStreams.size())
            m_portStreams[port] = point->GetLinkStream();
    return true;
}

void CSimuCopperCatalystReactor::DoConfigure()
{
    flow::OpenPropertyEditor(*this, this);
}

void CSimuCopperCatalystReactor::AddCatalystProperties(UINT contentIndex, UINT catalystIndex)
{
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    AddDoubleProperty(contentIndex, "氧化铜含量", &m_copperOxideContent, "mole");
    // The property is handed the address of m_catalyst, and its pointer is kept so that later
    // changes to the set can be registered.
    m_catalystProperty = AddProperty(std::make_unique<CSimuPropertyComposition>(engine->GetnerateNewPropertyID(),
                                                                                catalystIndex, "催化剂", &m_catalyst),
                                     "水 Water", true);
}

void CSimuCopperCatalystReactor::WriteCatalystRecord(CArchive& ar) const
{
    WriteCatalyst(ar);
    ar << m_copperOxideContent;
}

void CSimuCopperCatalystReactor::ReadCatalystRecord(CArchive& ar)
{
    // The read order mirrors WriteCatalystRecord; registration waits until the stored entries are
    // in place.
    ReadCatalyst(ar);
    ar >> m_copperOxideContent;
    DoRegisterCompostion(m_catalystProperty, &m_catalyst);
}

void CSimuCopperCatalystReactor::ClearCatalyst()
{
    m_catalyst.clear();
    m_catalystAmount = 0.0;
    DoRegisterCompostion(m_catalystProperty, &m_catalyst);
}

void CSimuCopperCatalystReactor::UpdateCatalystMaterialSet()
{
    SetCopperCatalyst(m_copperOxideContent);
    DoRegisterCompostion(m_catalystProperty, &m_catalyst);
}

void CSimuCopperCatalystReactor::AddReactionSpeciesToGasSet()
{
    MaterialSet& gas = m_gasSet;
    // try_emplace leaves the share of a gas already present as it is.
    for (const auto& [material, entry] : m_species)
        if (!m_catalyst.contains(material))
            gas.try_emplace(material, 0.0);
    SetPhaseFraction(MATERIAL_PHASE_GAS, 1.0);
}

void CSimuCopperCatalystReactor::SettleOutletPressure(CSimuStreamLine& line, double outflow, double volume,
                                                      double gasMoles, double temperature, double fallback)
{
    // The trial flows take the holdup's new contents into the line; the
    // line carries on what it took at the start of the step, which the
    // step gave out.
    CCarriedLine carried(line);
    // gasMoles is what remains after the outflow, so the outflow is added back: 90 mol left and 10
    // mol out make the solve start from 100 mol.
    CCalGasFlowByPFunction flowAt(&line, volume, gasMoles + outflow, temperature, 1.0, this);
    int converged = 0;
    SolveFixedPoint(outflow, kCopperCatalystReactorGasFlowTolerance, &converged, &flowAt);
    // A solve that settles leaves m_outletPressure alone here; the flow function was given this
    // device, whose SetVaporPressure can set it.
    if (!converged)
        m_outletPressure = fallback;
    // Restoring comes first, so the outflow set last is what the line keeps.
    carried.Restore();
    line.SetDynamicCompensateFlag(1);
    line.SetMoleFlow(outflow);
}
