#include "engine/models/VesselGasPressure.h"

#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/thermo/FixedPointBracket.h"
#include "engine/thermo/FixedPointSolver.h"
#include "engine/thermo/LiquidRange.h"

#include <algorithm>
#include <set>
#include <vector>

namespace equipment {

namespace {

constexpr double kVesselGasPressureTolerance = 0.1;

// P -> base + (n - drawn(P)) R (T + 273.15) / V.
class CGasSpaceLaw : public CBaseFunctor {
public:
    CGasSpaceLaw(double n, double T, double volume, double basePressure, const std::function<double(double)>& drawnAt)
        : m_n(n), m_T(T), m_volume(volume), m_basePressure(basePressure), m_drawnAt(drawnAt)
    {
    }

    double Calculate(double P) override
    {
        return GasPressureAbove(m_n - m_drawnAt(P), m_basePressure, m_volume, m_T);
    }

private:
    double m_n;
    double m_T;
    double m_volume;
    double m_basePressure;
    const std::function<double(double)>& m_drawnAt;
};

// What the stream's line would carry off in dt from the vessel as it
// stands, the line left as it was (none without a line or on a disabled
// one).
double TrialOutflow(const CSimuStream& outlet, double dt)
{
    CSimuStreamLine* line = outlet.GetOwner();
    return line && line->Enabled() ? line->SentMoleFlowToFromDevice(dt) : 0.0;
}

// The trial's answer with the vessel's pressure at P meanwhile.
double AtTrialPressure(double& vesselPressure, double P, const std::function<double()>& trial)
{
    const double saved = vesselPressure;
    vesselPressure = P;
    const double answer = trial();
    vesselPressure = saved;
    return answer;
}

} // namespace

double GasOutMolesAtPressure(double& vesselPressure, double P, const std::vector<CSimuConnPoint*>& outlets, double dt)
{
    return AtTrialPressure(vesselPressure, P, [&] {
        double moles = 0.0;
        for (CSimuConnPoint* point : outlets)
            if (const CSimuStream* stream = point->GetLinkStream(); stream && stream->MoleFlow() != 0.0)
                moles += TrialOutflow(*stream, dt);
        return moles;
    });
}

double GasOutFlowAtPressure(double& vesselPressure, double P, CSimuStream* outlet, double dt)
{
    if (!outlet)
        return 0.0;
    if (P == vesselPressure)
        return outlet->MoleFlow();
    return AtTrialPressure(vesselPressure, P, [&] { return TrialOutflow(*outlet, dt); });
}

double SolveGasSpacePressure(double n, double P0, double T, double volume, double basePressure,
                             const std::function<double(double P)>& drawnAt, int maxPoints)
{
    CGasSpaceLaw law(n, T, volume, basePressure, drawnAt);
    CFixedPointBracket bracketed(law);
    int converged = 0;
    const double P = SolveFixedPoint(P0, kVesselGasPressureTolerance, &converged, &bracketed, maxPoints);
    if (converged && P >= 0.0)
        return P;
    // Where the outlets draw far more per pascal than the space holds (a
    // wide-open drain on a nearly full vessel), the secant steps overshoot
    // further and further. The law falls as P rises, the outlets drawing
    // more: its fixed point lies between no pressure and the pressure of
    // all the gas held with nothing drawn. Halve that bracket.
    for (double end : {0.0, GasPressureAbove(std::max(n, 0.0), basePressure, volume, T)})
        if (!bracketed.Brackets())
            bracketed.Calculate(end);
    return bracketed.Brackets() ? bracketed.Bisect(kVesselGasPressureTolerance, maxPoints) : P;
}

double GasPressureAbove(double n, double basePressure, double volume, double T)
{
    return basePressure + n * kGasConstant * (T + kKelvin) / volume;
}

double GasMolesAbove(double P, double basePressure, double volume, double T)
{
    const double kelvin = T + kKelvin;
    if (P <= basePressure || kelvin <= 0.0 || volume <= 0.0)
        return 0.0;
    return (P - basePressure) * volume / (kGasConstant * kelvin);
}

double FeedLiquidAsGas::ShareOf(const MaterialSet& liquid, double T) const
{
    switch (m_kind) {
    case Kind::None: return 0.0;
    case Kind::WhatCannotStayLiquid: return ::WhatCannotStayLiquid(liquid, T).share;
    case Kind::All: return 1.0;
    }
    return 0.0;
}

namespace {

double FeedDriveThroughTees(CSimuStreamLine& line, std::set<const CSimuStreamLine*>& seen)
{
    const double drive = line.FromEndPressure() + line.AdditionPressure();
    auto* tee = dynamic_cast<CSimuTriplet*>(line.GetFromDevice());
    if (!tee || !seen.insert(&line).second)
        return drive;
    double strongest = drive;
    for (CSimuConnPoint* point : tee->GetConnPointList())
        if (CSimuStreamLine* inflow = point->GetLinkStreamLine(); inflow && inflow->GetToConnPoint() == point)
            strongest = std::max(strongest, FeedDriveThroughTees(*inflow, seen) + line.AdditionPressure());
    return strongest;
}

} // namespace

double FeedDrive(CSimuStreamLine& line)
{
    std::set<const CSimuStreamLine*> seen;
    return FeedDriveThroughTees(line, seen);
}

void LimitFeedGasToItsDrive(std::span<CSimuConnPoint* const> feeds, std::span<CSimuConnPoint* const> gasOutlets,
                            double n, double volume, double basePressure, double T, double dt,
                            FeedLiquidAsGas liquidAsGas)
{
    // The pressure that drives the strongest pressed feed bringing gas, the
    // gas those feeds bring in the step, and the gas the driven ones bring
    // whatever the pressures, at the hottest of them all.
    std::vector<CSimuStreamLine*> pressed;
    double drive = 0.0;
    double brought = 0.0;
    double forced = 0.0;
    double hottest = T;
    for (CSimuConnPoint* point : feeds) {
        CSimuStream* stream = point->GetLinkStream();
        CSimuStreamLine* line = stream ? stream->GetOwner() : nullptr;
        // What cannot stay liquid where the feed comes from or where it goes
        // leaves its liquid as the two mix.
        const double share =
            stream ? stream->GetPhaseFraction(MATERIAL_PHASE_GAS) +
                         stream->GetPhaseFraction(MATERIAL_PHASE_LIQUID) *
                             liquidAsGas.ShareOf(*stream->GetPhaseComposition(MATERIAL_PHASE_LIQUID),
                                                 std::max(T, stream->Temperature()))
                   : 0.0;
        const double gas = stream ? stream->MoleFlow() * share * dt : 0.0;
        if (!line || !(gas > 0.0))
            continue;
        hottest = std::max(hottest, stream->Temperature());
        if (IsDrivenLine(*line)) {
            forced += gas;
            continue;
        }
        pressed.push_back(line);
        drive = std::max(drive, FeedDrive(*line));
        brought += gas;
    }
    if (!(brought > 0.0))
        return;
    // The gas presses over the whole volume: what the pressed feeds bring
    // may fill it up to their drive, beside what it holds, what the driven
    // feeds bring and what its gas outlets carry off in the step, and no
    // further.
    double drawn = 0.0;
    for (CSimuConnPoint* point : gasOutlets)
        if (CSimuStream* stream = point->GetLinkStream(); stream && stream->MoleFlow() > 0.0)
            drawn += stream->MoleFlow() * dt;
    const double room = GasMolesAbove(drive, basePressure, volume, hottest) - n - forced + drawn;
    if (brought > room)
        ScaleLines(pressed, std::max(0.0, room) / brought);
}

} // namespace equipment
