/*
 * Runs the parts common to reactors with a single gas holdup: reaction editing, outflow limits,
 * concentrations and the record. Deriving classes supply the gas amount, volume and temperature,
 * and the methods here combine these with the gas and catalyst fractions. Concentrations are
 * written into the species table, which must already have been rebuilt from the reactions. Loading
 * follows the storing order exactly and then rebuilds what is derived.
 */
#include "engine/models/reactors/SimuGasHoldupReactor.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/core/SimuStream.h"
#include "engine/models/VesselGasPressure.h"
#include "engine/thermo/MoleTally.h"
#include "platform/afx/Archive.h"

#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CSimuGasHoldupReactor, CSimuCopperCatalystReactor)

namespace {

constexpr std::int32_t kOutletPressureVersion = 1;
constexpr std::int32_t kCatalystVersion = 2;

} // namespace

void CSimuGasHoldupReactor::DoParameterConfigure()
{
    if (!EditReactionList())
        return;
    // EditReactionList has already rebuilt the species map that AddReactionSpeciesToGasSet reads.
    // The composition is registered last, so that it includes the newly added species.
    RebuildSpeciesPhaseMap();
    AddReactionSpeciesToGasSet();
    DoRegisterMixPCompostion(m_compositionProperty);
}

void CSimuGasHoldupReactor::AddHeldMoles(MaterialSet& tally)
{
    TallyMoles(tally, m_gasSet, GasMoles());
    TallyMoles(tally, m_catalyst, m_catalystAmount);
}

void CSimuGasHoldupReactor::LimitOutflows(double dt)
{
    CSimuStream* product = PortStream(kProduct);
    if (product)
        LimitOutletStreams({&product, 1}, GasMoles(), dt);
    CSimuStream* feed = PortStream(kFeed);
    // The feed limit needs the point where the feed enters; without it only the product limit
    // applies. A missing product merely leaves the outlet list empty.
    if (!feed || !feed->GetToConnPoint())
        return;
    CSimuConnPoint* feeds[] = {feed->GetToConnPoint()};
    std::vector<CSimuConnPoint*> outlets;
    if (product && product->GetFromConnPoint())
        outlets.push_back(product->GetFromConnPoint());
    equipment::LimitFeedGasToItsDrive(feeds, outlets, GasMoles(), GasVolume(), 0.0, GasTemperature(), dt,
                                      equipment::FeedLiquidAsGas::All());
}

bool CSimuGasHoldupReactor::CreateGasStateProperties(double& temperature, double& pressure, UINT compositionIndex,
                                                     const CString& compositionCaption)
{
    CSimuConnDevice::CreateDefaultProperty();
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return false;
    AddDoubleProperty(2, "温度", &temperature, "℃");
    AddDoubleProperty(3, "压力", &pressure, "Pa");
    m_compositionProperty = AddProperty(std::make_unique<CSimuPropertyListComposition>(
                                            engine->GetnerateNewPropertyID(), compositionIndex, compositionCaption,
                                            GetPhaseList()),
                                        "水 Water", true);
    return true;
}

void CSimuGasHoldupReactor::CalSpeciesConcentration(double volume)
{
    const double gasMoles = GasMoles();
    for (auto& [material, entry] : m_species) {
        // A material in both sets is rated as gas. A fraction of 0.2 in 50 mol over 4 m3 gives 2.5
        // mol/m3; the volume must not be 0.
        if (const auto gas = m_gasSet.find(material); gas != m_gasSet.end())
            entry.concentration = gas->second * gasMoles / volume;
        else if (const auto catalyst = m_catalyst.find(material); catalyst != m_catalyst.end())
            entry.concentration = catalyst->second * m_catalystAmount / volume;
        else
            entry.concentration = 0.0;
    }
}

void CSimuGasHoldupReactor::LoadOutletPressure(CArchive& ar, std::int32_t version, double pressure)
{
    m_outletPressure = pressure;
    if (version >= kOutletPressureVersion)
        ar >> m_outletPressure;
}

void CSimuGasHoldupReactor::StoreRecordEnd(CArchive& ar)
{
    // The order is the record format: LoadRecordEnd reads these four parts in the same sequence.
    SaveMixPMaterialSet(ar);
    SaveAllProperties(ar);
    SaveReactions(ar);
    WriteCatalystRecord(ar);
}

void CSimuGasHoldupReactor::LoadRecordEnd(CArchive& ar, std::int32_t version)
{
    LoadMixPMaterialSet(ar);
    LoadPropertiesAndBindToData(ar);
    LoadReactions(ar);
    // Reading the catalyst from an older record would consume bytes that are not its own.
    if (version >= kCatalystVersion)
        ReadCatalystRecord(ar);
    SetDefaultConnPointPositions();
    // Both tables are derived from the reactions, so they can be rebuilt only once the list is
    // loaded.
    RebuildSpeciesMap();
    RebuildSpeciesPhaseMap();
}
