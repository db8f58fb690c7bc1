/*
 * Gathers the plant's measured values, pump switches and optional command item into one PLC
 * configuration and hands it to the link's agent in a single call.
 */
#include "tests/support/exercise/ExercisePlcLink.h"

#include "engine/core/SimuProperty.h"
#include "plclink/EthernetCommAgent.h"
#include "plclink/DataAreaCodec.h"
#include "plclink/EthernetManager.h"
#include "plclink/PlcLinkConfig.h"
#include "tests/support/exercise/ReferencePlant.h"
#include "workbench/EthernetDataAgent.h"

namespace {

CDataSource Point(CSimuProperty& item, double low, double high)
{
    // The upper bound goes before the lower one in this initializer, the reverse of the
    // parameters.
    return {item.GetCaption(), item.GetCaption(), 0.0, high, low, item.GetID()};
}

} // namespace

void BuildExercisePlcLink(CEthernetDataAgent& link, const ReferencePlant& plant)
{
    CPlcLinkConfig config;
    config.m_strIP = "127.0.0.1";
    config.m_nRack = 0;
    config.m_nSlot = 1;
    config.m_nDataFormat = kFormatReal;
    for (const ExerciseLoop& loop : plant.loops)
        config.m_AnalogToPlc.push_back(Point(*loop.measured, loop.low, loop.high));
    for (CSimuProperty* running : plant.pumpSwitches)
        config.m_DigitalToPlc.push_back(Point(*running, 0.0, 1.0));
    // A plant may have no command item; the list then stays empty and its count is 0.
    if (plant.plcCommand != nullptr)
        config.m_DigitalFromPlc.push_back(Point(*plant.plcCommand, 0.0, 1.0));
    // Counted after the lists are filled, so that counts and lists agree.
    config.m_nAnalogCountToPlc = static_cast<int>(config.m_AnalogToPlc.size());
    config.m_nDigitalCountToPlc = static_cast<int>(config.m_DigitalToPlc.size());
    config.m_nDigitalCountFromPlc = static_cast<int>(config.m_DigitalFromPlc.size());
    link.GetManager()->GetAgent()->SetConfig(config);
}
