#pragma once

// Outlets that carry off what they should, set on their lines before the
// devices step, so that everything on a line agrees on the flow: no more
// than a holdup holds (scaled down by one factor), and exactly what flowed
// into a fork that holds nothing (scaled either way, or the inflow
// stopped); and feeds that bring no more liquid than a vessel has room for.

#include "engine/core/SimuStreamFork.h"
#include "engine/thermo/MaterialSet.h"

#include <functional>
#include <span>

class CSimuConnPoint;
class CSimuStream;
class CSimuStreamLine;

// What flows in and what flows out (mol/s) agree to rounding: a fork
// passing one on as the other changes no flow.
bool FlowsAgree(double in, double out);
// A line a device drives is switched off, so that its own flow calculation
// leaves it alone: it brings what the device sends, whatever the pressures.
bool IsDrivenLine(CSimuStreamLine& line);

// The lines of the streams at those points carry at most that many moles
// in dt seconds together.
void LimitOutletLines(std::span<CSimuConnPoint* const> outlets, double moles, double dt);
// The same over streams, leaving out the skipped one.
void LimitOutletStreams(std::span<CSimuStream* const> outlets, double moles, double dt,
                        const CSimuStream* skipped = nullptr);
// The same component by component: together the streams carry off no more
// of any component in dt seconds than held gives (moles per component).
void LimitOutletStreamsToHeld(std::span<CSimuStream* const> outlets, const MaterialSet& held, double dt);
// What of a stream fed to a vessel fills the room above its liquid.
enum class FeedFilling {
    // Its liquid phase; the gas it brings goes to the gas space.
    LiquidPhase,
    // All of it, for a vessel that takes whatever carries liquid as liquid.
    WholeStream,
};
// The lines of the streams at the feed points scaled down by one factor so
// that what they bring in dt seconds fills no more than room (m3), at the
// volume per mole of their liquid as it arrives: the tick in which a vessel
// fills takes it to its brim and no further.
void LimitFeedLinesToRoom(std::span<CSimuConnPoint* const> feeds, double room, FeedFilling filling, double dt);
// The lines of the streams at those points scaled by one factor.
void ScaleLinesAt(std::span<CSimuConnPoint* const> points, double scale);
// Those lines scaled by one factor.
void ScaleLines(std::span<CSimuStreamLine* const> lines, double scale);
// The line carries that many moles per second of its contents, its mass
// flow to match, and hands them to its stream objects.
void SetCarriedMoleFlow(CSimuStreamLine& line, double moles);
// The line carries that mixture from now on, at the moles it carries: its
// phase state and its mass flow follow the mixture, so a fork handing on a
// mixture other than the line held passes on the moles of the new one and
// their mass, not the mass of what the line held before.
void SetCarriedContents(CSimuStreamLine& line, const MixPMaterialSet* mixture);
// Given the moles per second flowing into a fork while none flows out yet
// (its outlet lines still empty, or no drop behind it while a driven line
// brings its flow), the fork's outflowing lines set to carry them off as
// its own solve shares them; false, nothing changed, where no outlet is
// open.
using ShareOut = std::function<bool(double inflow)>;
// A fork that holds nothing passes on exactly what flowed into it in the
// tick: over its points (those of direction +1 take in, the others give
// out), when anything flows in handOn() first gives the outflowing lines
// the mixture of that inflow (every outflowing line that carries anything
// must take it); then, where outflow and inflow disagree, the outflowing
// lines are scaled to carry off the inflow, or, with nothing flowing out to
// share it, shareOut (where given) opens them, else the inflow stops. A
// line shut behind a valve, whose flow only dies away, is never raised:
// the open lines carry off what it leaves, or shareOut shares that. With
// limited outflow, lines carrying off less than the inflow are never
// raised: the inflowing lines are scaled down to what they carry off. True
// when a flow changed.
bool PassOnInflowAt(std::span<CSimuConnPoint* const> points, ForkOutflow outflow,
                    const std::function<void()>& handOn, const ShareOut& shareOut = {});
// The same over inlets and outlets given apart, for a device whose points
// say nothing of the way they pass material; nothing opens its outlets.
bool PassOnInflowBetween(std::span<CSimuConnPoint* const> inlets, std::span<CSimuConnPoint* const> outlets,
                         ForkOutflow outflow, const std::function<void()>& handOn);
