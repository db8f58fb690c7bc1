#include "engine/core/OutletLimits.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

bool IsForkInlet(const CSimuConnPoint* point)
{
    return point->GetStreamDirection() == 1;
}

// The lines of the outlets' streams (streamOf gives an outlet's stream,
// null for none) scaled by one factor.
template <typename Outlet, typename StreamOf>
void ScaleLines(std::span<Outlet* const> outlets, StreamOf streamOf, double scale)
{
    for (Outlet* outlet : outlets) {
        const CSimuStream* stream = streamOf(outlet);
        if (CSimuStreamLine* line = stream ? stream->GetOwner() : nullptr)
            ::ScaleLines(std::span(&line, 1), scale);
    }
}

// Those lines scaled down by one factor so that together they carry at
// most that many moles in dt seconds.
template <typename Outlet, typename StreamOf>
void ScaleDownTo(std::span<Outlet* const> outlets, StreamOf streamOf, double moles, double dt)
{
    double wanted = 0.0;
    for (Outlet* outlet : outlets)
        if (const CSimuStream* stream = streamOf(outlet))
            wanted += stream->MoleFlow() * dt;
    if (!(wanted > moles))
        return;
    ScaleLines(outlets, streamOf, moles > 0.0 ? moles / wanted : 0.0);
}

// Moles per second the lines at the picked points carry together.
template <typename Picked>
double CarriedAt(std::span<CSimuConnPoint* const> points, Picked picked)
{
    double moles = 0.0;
    for (const CSimuConnPoint* point : points)
        if (const CSimuStream* stream = point->GetLinkStream(); stream && stream->GetOwner() && picked(point))
            moles += stream->MoleFlow();
    return moles;
}

// The lines at the picked points scaled by one factor.
template <typename Picked>
void ScalePickedLines(std::span<CSimuConnPoint* const> points, Picked picked, double scale)
{
    ScaleLines(points, [&](const CSimuConnPoint* point) { return picked(point) ? point->GetLinkStream() : nullptr; },
               scale);
}

// At a fork of a recycle loop some of whose outlets bring back what went
// round (their lines bounded by the most they carry at the tick's
// pressures), the picked open outlets share `moles` mol/s: those lines
// first, each up to its bound (all in proportion to their bounds where it
// falls short), then the others the rest, in proportion to what they carry
// at the tick's pressures (their volume flows; what they carry now where
// none flows by pressure). Answers what they carry then (less than moles
// where the others carry nothing), or nothing, and changes nothing, where
// no picked outlet is bounded.
template <typename Picked>
std::optional<double> ShareAtLoopFork(std::span<CSimuConnPoint* const> points, Picked picked, double moles)
{
    const auto lineAt = [&](const CSimuConnPoint* point) -> CSimuStreamLine* {
        const CSimuStream* stream = picked(point) ? point->GetLinkStream() : nullptr;
        return stream ? stream->GetOwner() : nullptr;
    };
    double bounds = 0.0;
    double byPressure = 0.0;
    double byFlow = 0.0;
    bool bounded = false;
    for (const CSimuConnPoint* point : points)
        if (const CSimuStreamLine* line = lineAt(point); line && std::isfinite(line->MostMoleFlow())) {
            bounded = true;
            bounds += line->MostMoleFlow();
        } else if (line) {
            byPressure += std::max(0.0, line->VolFlow());
            byFlow += line->MoleFlow();
        }
    if (!bounded)
        return std::nullopt;
    const double toBounded = std::min(moles, bounds);
    const double rest = moles - toBounded;
    const bool shareByPressure = byPressure > 0.0;
    const double weights = shareByPressure ? byPressure : byFlow;
    for (CSimuConnPoint* point : points) {
        CSimuStreamLine* line = lineAt(point);
        if (!line)
            continue;
        double share = 0.0;
        if (std::isfinite(line->MostMoleFlow()))
            share = bounds > 0.0 ? line->MostMoleFlow() / bounds * toBounded : 0.0;
        else if (weights > 0.0)
            share = (shareByPressure ? std::max(0.0, line->VolFlow()) : line->MoleFlow()) / weights * rest;
        if (share == line->MoleFlow())
            continue;
        if (line->MoleFlow() > 0.0)
            ::ScaleLines(std::span(&line, 1), share / line->MoleFlow());
        else
            SetCarriedMoleFlow(*line, share);
    }
    return weights > 0.0 ? moles : toBounded;
}

// An outlet whose line is shut behind a valve: its flow only dies away.
bool IsShut(const CSimuConnPoint* point)
{
    const CSimuStream* stream = point->GetLinkStream();
    return stream && stream->GetOwner() && stream->GetOwner()->isBlocked();
}

// Passes on what flows in (in: moles per second carried in; open and shut:
// carried out by the open outlets and by the shut ones), scaling the
// inflowing lines (scaleInlets) or every outflowing one (scaleOutlets), or
// sharing it out anew among the open ones at a fork of a recycle loop
// (shareAtLoopFork, answering what they then carry, or nothing where the
// fork is none), where inflow and outflow disagree. A shut outlet is never
// raised: while outflow follows the inflow the open ones carry off what it
// leaves, or, with none flowing out yet, shareOut may open them first; else,
// and for what the open outlets may not carry, the inflow is refused down to
// what the outlets carry.
template <typename ScaleInlets, typename ScaleOutlets, typename ScaleOpenOutlets, typename ShareAtLoopFork>
bool PassOnCarried(double in, double open, double shut, ForkOutflow outflow, const std::function<void()>& handOn,
                   const ShareOut& shareOut, ScaleInlets scaleInlets, ScaleOutlets scaleOutlets,
                   ScaleOpenOutlets scaleOpenOutlets, ShareAtLoopFork shareAtLoopFork)
{
    if (in > 0.0)
        handOn();
    const double out = open + shut;
    if (FlowsAgree(in, out))
        return false;
    const bool follows = outflow == ForkOutflow::FollowsInflow;
    if (follows && in > shut) {
        if (const std::optional<double> shared = shareAtLoopFork(in - shut)) {
            if (!FlowsAgree(in, shut + *shared))
                scaleInlets((shut + *shared) / in);
            return true;
        }
    }
    if (out > in)
        scaleOutlets(in / out);
    else if (follows && open > 0.0)
        scaleOpenOutlets((in - shut) / open);
    else if (!follows || !shareOut || !shareOut(in - shut))
        scaleInlets(out / in);
    return true;
}

} // namespace

bool FlowsAgree(double in, double out)
{
    // Closer than this share of the larger.
    constexpr double kFlowAgreement = 1e-12;
    return !(std::fabs(in - out) > kFlowAgreement * std::max(std::fabs(in), std::fabs(out)));
}

bool IsDrivenLine(CSimuStreamLine& line)
{
    return !line.Enabled();
}

void SetCarriedMoleFlow(CSimuStreamLine& line, double moles)
{
    line.SetMoleFlow(moles);
    line.SetMassFlow(GetMixPMaterialSetMolecularWeight(line.GetPhaseList()) * moles / 1000.0);
    line.SetResultToChildObjects();
}

void SetCarriedContents(CSimuStreamLine& line, const MixPMaterialSet* mixture)
{
    line.SetMixPMaterialSet(mixture);
    line.SetPhaseState(GetMixPMaterialPhaseState(line.GetPhaseList()));
    line.SetMassFlow(GetMixPMaterialSetMolecularWeight(line.GetPhaseList()) * line.MoleFlow() / 1000.0);
}

void LimitOutletLines(std::span<CSimuConnPoint* const> outlets, double moles, double dt)
{
    ScaleDownTo(outlets, [](const CSimuConnPoint* point) { return point->GetLinkStream(); }, moles, dt);
}

void LimitOutletStreams(std::span<CSimuStream* const> outlets, double moles, double dt, const CSimuStream* skipped)
{
    ScaleDownTo(outlets, [skipped](CSimuStream* stream) { return stream == skipped ? nullptr : stream; }, moles, dt);
}

void LimitOutletStreamsToHeld(std::span<CSimuStream* const> outlets, const MaterialSet& held, double dt)
{
    MaterialSet wanted;
    for (const CSimuStream* stream : outlets)
        if (stream && stream->MoleFlow() > 0.0)
            TallyMoles(wanted, *stream->GetPhaseList(), stream->MoleFlow() * dt);
    double scale = 1.0;
    for (const auto& [material, moles] : wanted) {
        const auto found = held.find(material);
        const double available = found == held.end() ? 0.0 : std::max(0.0, found->second);
        if (moles > available)
            scale = std::min(scale, available / moles);
    }
    if (scale < 1.0)
        ScaleLines(outlets, [](CSimuStream* stream) { return stream; }, scale);
}

void LimitFeedLinesToRoom(std::span<CSimuConnPoint* const> feeds, double room, FeedFilling filling, double dt)
{
    double wanted = 0.0;
    for (const CSimuConnPoint* feed : feeds) {
        CSimuStream* stream = feed->GetLinkStream();
        const MaterialSet* liquid = stream ? stream->GetPhaseComposition(MATERIAL_PHASE_LIQUID) : nullptr;
        if (!liquid || liquid->empty() || !(stream->MoleFlow() > 0.0))
            continue;
        const double share =
            filling == FeedFilling::WholeStream ? 1.0 : stream->GetPhaseFraction(MATERIAL_PHASE_LIQUID);
        const double density =
            GetMaterialSetDensity(liquid, MATERIAL_PHASE_LIQUID, stream->Temperature(), stream->OutPressure());
        if (density > 0.0)
            wanted += share * stream->MoleFlow() * dt * GetMaterialSetMolecularWeight(liquid) / 1000.0 / density;
    }
    if (wanted > room)
        ScaleLinesAt(feeds, room > 0.0 ? room / wanted : 0.0);
}

void ScaleLinesAt(std::span<CSimuConnPoint* const> points, double scale)
{
    ScaleLines(points, [](const CSimuConnPoint* point) { return point->GetLinkStream(); }, scale);
}

void ScaleLines(std::span<CSimuStreamLine* const> lines, double scale)
{
    for (CSimuStreamLine* line : lines) {
        line->SetMoleFlow(line->MoleFlow() * scale);
        line->SetMassFlow(line->MassFlow() * scale);
        line->SetResultToChildObjects();
    }
}

bool PassOnInflowAt(std::span<CSimuConnPoint* const> points, ForkOutflow outflow,
                    const std::function<void()>& handOn, const ShareOut& shareOut)
{
    const auto isOutlet = [](const CSimuConnPoint* point) { return !IsForkInlet(point); };
    const auto isOpenOutlet = [](const CSimuConnPoint* point) { return !IsForkInlet(point) && !IsShut(point); };
    const auto isShutOutlet = [](const CSimuConnPoint* point) { return !IsForkInlet(point) && IsShut(point); };
    return PassOnCarried(CarriedAt(points, IsForkInlet), CarriedAt(points, isOpenOutlet),
                         CarriedAt(points, isShutOutlet), outflow, handOn, shareOut,
                         [&](double scale) { ScalePickedLines(points, IsForkInlet, scale); },
                         [&](double scale) { ScalePickedLines(points, isOutlet, scale); },
                         [&](double scale) { ScalePickedLines(points, isOpenOutlet, scale); },
                         [&](double moles) { return ShareAtLoopFork(points, isOpenOutlet, moles); });
}

bool PassOnInflowBetween(std::span<CSimuConnPoint* const> inlets, std::span<CSimuConnPoint* const> outlets,
                         ForkOutflow outflow, const std::function<void()>& handOn)
{
    const auto every = [](const CSimuConnPoint*) { return true; };
    const auto isOpen = [](const CSimuConnPoint* point) { return !IsShut(point); };
    return PassOnCarried(CarriedAt(inlets, every), CarriedAt(outlets, isOpen), CarriedAt(outlets, IsShut), outflow,
                         handOn, {}, [&](double scale) { ScaleLinesAt(inlets, scale); },
                         [&](double scale) { ScaleLinesAt(outlets, scale); },
                         [&](double scale) { ScalePickedLines(outlets, isOpen, scale); },
                         [&](double moles) { return ShareAtLoopFork(outlets, isOpen, moles); });
}
