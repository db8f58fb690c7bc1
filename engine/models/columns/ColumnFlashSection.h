#pragma once

// The flash section above a desorption or flash tower. Each tick it splits
// what its feeds bring: of each component's gas the share its separation
// efficiency gives collects in the section's gas space and leaves by the
// top outlets; the liquid and the rest of the gas leave at once through
// the bottom outlet's line, which the section drives itself before any
// device steps. The gas
// space's pressure is the one at which the gas held and what the top
// outlets draw agree; its temperature follows the feeds' enthalpy through
// a two-stage lag.

#include "engine/core/SimuStreamFork.h"
#include "engine/models/columns/FlashFeedSplit.h"
#include "engine/thermo/DynamicCompensation.h"
#include "engine/thermo/MaterialSet.h"

#include <array>
#include <vector>

class CArchive;
class CSimuConnPoint;
class CSimuStream;
class CSimuStreamLine;

class CColumnFlashSection {
public:
    static constexpr int kLagStages = 5;

    CColumnFlashSection();

    // The streams of its points, found anew at every run start.
    void Bind(std::vector<CSimuStream*> feeds, std::vector<CSimuConnPoint*> topOutlets, CSimuStream* bottomOutlet);
    // Whether no top outlet has a linked stream.
    bool IsTopOutletUnlinked() const;
    // The bottom line carries the liquid and the gas that does not separate
    // by the efficiencies (fractions, taken within [0, 1]; they gain an
    // entry of 0 for every component fed that has none), at the section's
    // temperature. Once limited it is never raised, and one a fork after it
    // cut holds the feeds back to what it carries. True when a flow changed.
    bool DriveBottomLine(ForkOutflow outflow, MaterialSet& efficiencies, double dt);
    // The bottom line carries, at the flow it carries, the liquid and the
    // gas that does not separate as above from the feeds reaching the
    // section now.
    void HandOnBottomLine(MaterialSet& efficiencies);
    // The bottom line, when the section drives one, carries nothing.
    void DriveBottomLineEmpty();
    // The bottom line, when there is one, switched off from the run's
    // start, so that the engine's flow pass never moves it.
    void TakeOverBottomLine() const;
    // One step in a gas space of that radius and height (m), the
    // efficiencies as above; the bottom line takes the temperature reached.
    void Step(double dt, double radius, double height, MaterialSet& efficiencies);
    // Empty at that temperature and pressure; the bottom line, when the
    // section drives one, carries nothing.
    void Reset(double temperature, double pressure);

    double GetGasMoles() const { return m_gasMoles; }
    double GetPressure() const { return m_pressure; }
    double GetTemperature() const { return m_temperature; }
    const MaterialSet& GetGas() const { return m_gas; }
    MaterialSet* GasComposition() { return &m_gas; }
    double* TemperatureValue() { return &m_temperature; }
    double* PressureValue() { return &m_pressure; }

    // The record pieces: holdup, pressure and temperature (float64 each);
    // the temperature lag (5 stages); the gas composition.
    void SerializeState(CArchive& ar);
    void SerializeLag(CArchive& ar);
    void SerializeGas(CArchive& ar);

private:
    // What the feeds bring in the step, split by the efficiencies; their
    // enthalpy added to enthalpy.
    FlashFeedSplit SplitFeeds(MaterialSet& efficiencies, double& enthalpy) const;
    // What a bottom line carrying that many moles takes: the feeds' liquid
    // and the gas they do not separate, each at that share of it (what it
    // leaves stays in the gas space), and beyond all of it that many moles
    // of the gas held (a line whose flow the passes set before what reached
    // the section changed may carry more or less than that).
    struct BottomDraw {
        double share = 0.0;
        double held = 0.0;
    };
    BottomDraw DrawnByTheBottomLine(const FlashFeedSplit& fed, double carried) const;
    CSimuStreamLine* BottomLine() const;
    double SolvePressure(double molesIn, double radius, double height, double dt);

    double m_gasMoles = 0.0;
    double m_pressure = 101325.0;
    double m_temperature = 20.0;
    MaterialSet m_gas;
    std::array<CompensateStage, kLagStages> m_temperatureLag;
    std::vector<CSimuStream*> m_feeds;
    std::vector<CSimuConnPoint*> m_topOutlets;
    CSimuStream* m_bottomOutlet = nullptr;
};
