#pragma once

// The condenser without holdup "冷凝器" (engine type 10). Vapour and liquid
// arrive at one or more "进料点", cooling water passes from "冷却水入口点" to
// "冷却水出口点", and everything that arrives in a step leaves in that step
// through the "采出点" lines. The condenser mixes the feeds, takes from them
// the heat the cooling water can absorb, condenses as much of the
// condensable vapour as that heat allows (components of the
// non-condensable list never condense), gives the cooling water exactly
// the heat the mixture gave up (it stops cooling at the condensed
// temperature or the water's), and writes the mixture into its
// draw-off lines itself, as the engine has it drive its lines before any
// device steps: they are switched off so that the engine leaves their flows
// alone, and share the feed by the inverse of their resistance times their
// end pressure. Its step takes over the state of what it sent.
//
// Towards the lines a feed point answers the pressure the draw-off lines
// allow and adds the resistance of the draw-off side, shared among the
// feeds by their pressure drops.

#include "engine/core/SimuLineDriver.h"
#include "engine/models/heattransfer/SimuHeatExchangerFrame.h"
#include "engine/thermo/MaterialSet.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

#include <utility>
#include <vector>

class CSimuStreamLine;

class CSimuCondenserB : public CSimuHeatExchangerFrame, public CSimuLineDriver {
    DECLARE_SERIAL(CSimuCondenserB)

public:
    CSimuCondenserB();
    explicit CSimuCondenserB(DWORD id);

    // The device part, version 1, the flag, the design and state values, the
    // non-condensable list, the positions, the composition (not in version
    // 0) and the properties.
    void Serialize(CArchive& ar) override;
    // The streams by their roles; while a feed is linked the draw-off lines
    // start the run switched off, a reopened run's as well, so that the
    // engine's flow pass never moves them.
    bool DoInitialize() override;
    // The draw-offs, while a feed is linked.
    bool HandsOnAgainFrom(CSimuConnPoint* point) override;
    // The draw-offs carry the feeds of the tick mixed and cooled; once
    // limited, a draw-off carrying less holds back the feeds.
    bool DriveLines(ForkOutflow outflow, double dt) override;
    // The draw-offs carry the feeds as they reach it now mixed and cooled.
    void HandOnDrivenLines(double dt) override;
    void DoSimulationOnce(double dt) override;
    // The temperature and pressure back to their defaults, no composition.
    void ResetSystemCoolCondition() override;
    // The non-condensable materials and the positions on the settings
    // dialog.
    void DoParameterConfigure() override;
    // Points added on the diagram become feeds (inlets) or draw-offs.
    void DoAfterModifyConnPoint() override;

    // No point: the pressure; a feed: what the draw-off lines allow (their
    // end pressures below the highest feed pressure, weighted by their
    // resistances); any other point: the initial pressure.
    double Pressure(CSimuConnPoint* point) override;
    CSimuConnPoint* GetThroughConnPoint(CSimuConnPoint* point) override;
    bool isHeatExchangeEquipment(CSimuConnPoint* point) override { return GetThroughConnPoint(point) != nullptr; }
    bool isSource(CSimuConnPoint* point) override { return !point || IsNamed(point, kDrawOff); }
    bool isSink(CSimuConnPoint* point) override { return !point || IsNamed(point, kFeed); }
    // A feed takes material while a draw-off line is open.
    bool hasStorageSpace(CSimuConnPoint* point) override;
    // A draw-off gives what the condenser drives into it while a feed is
    // linked, so a fork after it takes it in.
    bool hasMaterial(CSimuConnPoint* point) override;
    // A feed's share of the draw-off side's resistance.
    double additionResistance(CSimuConnPoint* point) override;

    // Caption "<source's caption>新的复制", the radius, height and elevation
    // of the source.
    CSimuCondenserB& CopyDeviceParameters(CSimuCondenserB& source);

    struct Design {
        double radius = 1.0;                  // m, "半径"
        double height = 2.0;                  // m, "高度"
        double elevation = 0.0;               // m, "离地高度"
        double condensed = 20.0;              // C, "冷凝后温度": the coolest the mixture gets
        double initialPressure = 101325.0;    // Pa, "初始压强"
        double u = 200.0;                     // "传热系数"
        double area = 125.66370614359172;     // "传热面积"
    };
    struct State {
        double temperature = 20.0;    // C, "温度"
        double pressure = 101325.0;   // Pa, "压力"
        double duty = 0.0;            // W, taken by the cooling water in the last step
        double condensedMoles = 0.0;  // mol, condensed in the last step
        double fed = 0.0;             // mol, fed in the last step
    };
    Design& GetDesign() { return m_design; }
    State& GetState() { return m_state; }
    MaterialList& NonCondensable() { return m_nonCondensable; }

protected:
    void CreateDefaultProperty() override;

private:
    enum Role { kFeed, kDrawOff, kCoolantIn, kCoolantOut };

    // What the feeds bring in a tick, mixed and cooled.
    struct Leaving {
        double total = 0.0;        // mol
        double temperature = 0.0;  // C
        double duty = 0.0;         // W, given up by the mixture, taken by the cooling water
        double condensed = 0.0;    // mol
        CSimuMixPhaseMaterialHolder phases;
    };

    // The highest pressure at the upstream end of an open feed line; 0
    // without one.
    double GetMaxFeedPressure();
    // The draw-off side as one line: its end pressure (resistance-weighted)
    // and its resistance (lines in parallel that lie below the feeds).
    void GetOutletEquivalent(double& pressure, double& resistance);
    bool HasLinkedFeed();
    // What leaves in the tick (dt seconds), from the feeds as they flow now
    // and the state of the last step, which it leaves as it is.
    void Condense(double dt);
    // Switches the draw-off lines off and shares the amount among the open
    // ones; true when a line's flow changed.
    bool DistributeOutflow(double total);
    // The temperature, contents and mass flow of what leaves, on the draw-off
    // lines.
    void HandOnLeaving();
    void WriteLeaving(CSimuStreamLine& line);

    Design m_design;
    State m_state;
    bool m_firstRun = true;
    MaterialList m_nonCondensable;
    // The draw-off lines and their shares of the last distribution, kept to
    // reuse the storage.
    std::vector<std::pair<CSimuStreamLine*, double>> m_drawOffWeights;
    Leaving m_leaving;
};
