#pragma once

// The gas space of a closed vessel whose gas leaves through outlet lines:
// its pressure is the one at which the gas it holds and what its outlets
// draw at that pressure agree.

#include "engine/thermo/MaterialSet.h"

#include <functional>
#include <span>
#include <vector>

class CSimuConnPoint;
class CSimuStream;

namespace equipment {

// The moles the streams at the outlet points would carry off in dt with the
// vessel at the trial pressure P: the vessel's pressure (the member it
// answers at its points) is P while each line recomputes its flow, then it
// is put back; each line is left exactly as it was. A point without a
// stream, a stream standing at a flow of exactly 0, and a stream without a
// line or on a disabled line draw nothing.
double GasOutMolesAtPressure(double& vesselPressure, double P, const std::vector<CSimuConnPoint*>& outlets, double dt);

// The moles one gas outlet's stream would carry off in dt with the vessel at
// P, as a neighbour asks a vessel (GetGasOutFlowByP): 0 without a stream;
// at the vessel's own pressure what the stream carries now; otherwise the
// vessel's pressure is P while the stream's line, if enabled, recomputes
// its flow, then it is put back, the line left exactly as it was.
double GasOutFlowAtPressure(double& vesselPressure, double P, CSimuStream* outlet, double dt);

// The pressure of a gas space of volume V (m3, above 0) holding n moles at
// T: the fixed point of P = base + (n - drawn(P)) x R x (T + 273.15) / V by
// secant steps from P0, to 0.1 Pa, at most maxPoints new points
// (SolveFixedPoint: a step that cannot be taken ends the search at the last
// value). Where the steps do not settle on a pressure of 0 or more, the
// bracket between what they found on each side of it (or 0 and the pressure
// of all the gas held with nothing drawn) is halved instead, at most
// maxPoints times.
double SolveGasSpacePressure(double n, double P0, double T, double volume, double basePressure,
                             const std::function<double(double P)>& drawnAt, int maxPoints = 100);

// The pressure of a space of volume V (m3, above 0) holding n moles of gas
// above what it holds at the base pressure, at T (C).
double GasPressureAbove(double n, double basePressure, double volume, double T);

// The moles of gas a space of volume V (m3) holds at P above what it holds
// at the base pressure, at T (C); none at or below the base pressure or at
// no temperature above absolute zero.
double GasMolesAbove(double P, double basePressure, double volume, double T);

// What of a feed's liquid counts with the gas the feed brings: none of it;
// what cannot stay liquid at T, for a vessel that raises that out of its
// liquid (CSimuMaterial::CannotStayLiquid); or all of it, for a gas holdup
// that takes its feed's liquid into its gas.
class FeedLiquidAsGas {
public:
    static FeedLiquidAsGas None() { return FeedLiquidAsGas(Kind::None); }
    static FeedLiquidAsGas WhatCannotStayLiquid() { return FeedLiquidAsGas(Kind::WhatCannotStayLiquid); }
    static FeedLiquidAsGas All() { return FeedLiquidAsGas(Kind::All); }

    // The share of that liquid (mole fractions) that counts as gas at T (C).
    double ShareOf(const MaterialSet& liquid, double T) const;

private:
    enum class Kind { None, WhatCannotStayLiquid, All };
    explicit FeedLiquidAsGas(Kind kind) : m_kind(kind) {}

    Kind m_kind;
};

// The pressure that drives a feed line, Pa: its from end's pressure with
// what the pumps and compressors on it add. A tee holds no pressure of its
// own but the one its lines settle it at, which beside a holder that takes
// in little follows the holder's: behind a tee the drive is the strongest
// of the lines flowing into it (through any chain of tees), never below the
// tee's own pressure.
double FeedDrive(CSimuStreamLine& line);

// Scales the lines of the streams at the feed points by one factor so that
// the gas they bring in dt seconds fills a space of volume V (m3) holding n
// moles of gas above the base pressure, beside what the streams at its gas
// outlets carry off in the step, up to the pressure that drives the
// strongest of them (FeedDrive) and no further, at the hottest of T (C) and theirs. A
// line its device drives (IsDrivenLine) brings what the device sends,
// whatever the pressure here, which that device's own law answers to: it is
// left as it is, its gas taking its room. What of a feed's liquid counts
// with its gas, liquidAsGas says.
void LimitFeedGasToItsDrive(std::span<CSimuConnPoint* const> feeds, std::span<CSimuConnPoint* const> gasOutlets,
                            double n, double volume, double basePressure, double T, double dt,
                            FeedLiquidAsGas liquidAsGas = FeedLiquidAsGas::None());

} // namespace equipment
