#pragma once

// Where a heating medium's outlet leads in the tests of the devices that
// pass steam on (a tank's coil, a reboiler's steam side): straight into a
// sink, into the tube of a heat exchanger that hands its inlet's phase
// state on, or into a tee. Each steam of kHeatingSteams goes to each end.

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/models/heattransfer/SimuHeatExchanger.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <gtest/gtest.h>

#include <iosfwd>
#include <string>
#include <vector>

enum class HeatingOutletEnd { Sink, Exchanger, Tee };

struct HeatingOutletCase {
    HeatingSteam steam;
    HeatingOutletEnd end;
};

void PrintTo(const HeatingOutletCase& c, std::ostream* out);
// Every steam into every end.
std::vector<HeatingOutletCase> HeatingOutletCases();
std::string HeatingOutletName(const ::testing::TestParamInfo<HeatingOutletCase>& info);

// At the tick just stepped, the outlet states the phases it carries, and
// the device behind it (none for a sink) states what it passes on and
// passes on every mole and every joule the outlet let out.
void ExpectOutletStatesWhatItCarries(CSimuStream& outlet, CSimuStream* passedOn);

// The exchanger's point of that role.
CSimuConnPoint* ExchangerPoint(CSimuHeatExchanger& exchanger, const char* role);

// A device's fixture whose heating medium leads to the case's end.
template <class DeviceTest>
class HeatingOutletTest : public DeviceTest, public ::testing::WithParamInterface<HeatingOutletCase> {
protected:
    // Leads the outlet to the case's end, a sink at 1 atm behind it; the
    // stream the device behind the outlet sends on (none for a sink).
    CSimuStream* LeadOutlet(CSimuConnPoint* outlet)
    {
        CSimuConnPoint* sink = this->In(this->AddSink(101325.0));
        switch (this->GetParam().end) {
        case HeatingOutletEnd::Sink:
            this->Pipe(outlet, sink);
            return nullptr;
        case HeatingOutletEnd::Exchanger: {
            auto* exchanger = this->template Add<CSimuHeatExchanger>(SIMUOBJECT_HEAT_EXCHANGER);
            this->Pipe(outlet, ExchangerPoint(*exchanger, "管程进料点"));
            this->ThroughValve(this->Out(this->AddSourceOf(2e5, 20.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})),
                               ExchangerPoint(*exchanger, "壳程进料点"), 0.0);
            this->Pipe(ExchangerPoint(*exchanger, "壳程出料点"), this->In(this->AddSink(101325.0)));
            return this->Pipe(ExchangerPoint(*exchanger, "管程出料点"), sink);
        }
        case HeatingOutletEnd::Tee:
            this->Pipe(outlet, this->AddTeeBefore(sink, 0.0, 101325.0)->GetConnPointByIndex(0));
            return sink->GetLinkStream();
        }
        return nullptr;
    }
};
