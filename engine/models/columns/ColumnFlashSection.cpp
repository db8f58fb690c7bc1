/*
 * Holds the gas space of a column section between its feeds, its top outlets and one bottom line.
 * The feeds are split into gas that separates into the space and liquid and gas that pass on to
 * the bottom line, which this code drives itself. Step then balances moles and heat, follows the
 * temperature, solves the pressure against what the top lines draw, and takes their gas out.
 * DriveBottomLine, HandOnBottomLine and Step each split the feeds afresh, so they see any change
 * made to the feed flows in between. Bind has to supply the streams and points first.
 */
#include "engine/models/columns/ColumnFlashSection.h"

#include "engine/core/HolderScale.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/core/OutletLimits.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/VesselGasPressure.h"
#include "engine/models/columns/ContentsTemperature.h"
#include "engine/models/columns/DrivenLine.h"
#include "engine/models/columns/FlashFeedSplit.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <numbers>

namespace {

// Below this the gas space has no volume and keeps its pressure.
constexpr double kColumnFlashSectionLeastGasSpaceVolume = 1e-5; // m3

} // namespace

// The lag needs a history before the first step; Reset puts it at the section's own temperature.
CColumnFlashSection::CColumnFlashSection()
{
    SetCompensateHistory(m_temperatureLag, equipment::kDefaultTemperature);
}

// The pointers are kept, not owned, and must outlive their use here. A feed or the bottom outlet
// may be null, a top outlet point may not.
void CColumnFlashSection::Bind(std::vector<CSimuStream*> feeds, std::vector<CSimuConnPoint*> topOutlets,
                               CSimuStream* bottomOutlet)
{
    m_feeds = std::move(feeds);
    m_topOutlets = std::move(topOutlets);
    m_bottomOutlet = bottomOutlet;
}

// One linked point is enough for false; with no points at all the answer is true.
bool CColumnFlashSection::IsTopOutletUnlinked() const
{
    return std::ranges::none_of(m_topOutlets, [](const CSimuConnPoint* point) { return point->GetLinkStream(); });
}

// Adds the feeds' enthalpy to what the caller passes in: Step starts from that of the gas held,
// while the callers that want only the split start from 0 and drop the sum. Each phase counts at
// its feed's own temperature. Normalise comes after the last Add, once all feeds are in.
FlashFeedSplit CColumnFlashSection::SplitFeeds(MaterialSet& efficiencies, double& enthalpy) const
{
    FlashFeedSplit fed;
    for (CSimuStream* feed : m_feeds) {
        if (feed == nullptr || feed->MoleFlow() == 0.0)
            continue;
        const double flow = feed->MoleFlow();
        enthalpy += GetMaterialSetGasEnthalpy(feed->GetPhaseComposition(MATERIAL_PHASE_GAS), feed->Temperature()) *
                    flow * feed->GetPhaseFraction(MATERIAL_PHASE_GAS);
        enthalpy +=
            GetMaterialSetLiquidEnthalpy(feed->GetPhaseComposition(MATERIAL_PHASE_LIQUID), feed->Temperature()) *
            flow * feed->GetPhaseFraction(MATERIAL_PHASE_LIQUID);
        fed.Add(*feed, efficiencies);
    }
    fed.Normalise();
    return fed;
}

// Returns whether a flow was changed. Unless the outflow is limited and the line carries no more
// than the feeds send, the line is driven with what they send. With a limited outflow the feeds
// are cut instead: where 10 of the 20 they bring go down and the line carries 4, they are held to
// 20 x 4 / 10 = 8, of which the same split sends 4 down.
bool CColumnFlashSection::DriveBottomLine(ForkOutflow outflow, MaterialSet& efficiencies, double dt)
{
    CSimuStreamLine* line = BottomLine();
    if (line == nullptr)
        return false;
    double enthalpy = 0.0;
    const FlashFeedSplit fed = SplitFeeds(efficiencies, enthalpy);
    const double sent = fed.liquidMoles + fed.passingMoles;
    const double carried = line->MoleFlow();
    if (outflow == ForkOutflow::Limited && !(sent < carried)) {
        if (!(carried < sent))
            return false;
        // A fork after the line took less: the feeds bring no more than it
        // carries off.
        double fedMoles = 0.0;
        for (const CSimuStream* feed : m_feeds)
            if (feed != nullptr)
                fedMoles += feed->MoleFlow() * dt;
        LimitOutletStreams(m_feeds, fedMoles * carried / sent, dt);
        return true;
    }
    if (sent > 0.0)
        DriveLine(*line, m_temperature, fed.liquid, fed.liquidMoles, fed.passing, fed.passingMoles);
    else
        DriveLineEmpty(*line, m_temperature);
    return line->MoleFlow() != carried;
}

// The feeds' share goes first and the gas held fills the rest, as far as it reaches. With 10 sent,
// a line carrying 4 takes a share of 0.4 and no held gas; one carrying 12 takes all 10 and 2 of
// the gas held, or 1 if only 1 is there.
CColumnFlashSection::BottomDraw CColumnFlashSection::DrawnByTheBottomLine(const FlashFeedSplit& fed,
                                                                          double carried) const
{
    const double sent = fed.liquidMoles + fed.passingMoles;
    if (carried <= sent)
        return {sent > 0.0 ? carried / sent : 0.0, 0.0};
    return {1.0, std::min(carried - sent, m_gasMoles)};
}

// Rewrites the line's contents to match the flow it ended up with, gas drawn from the space
// included. Step sizes the same draw from m_gasMoles and the line's flow, so this has to run
// before Step changes the gas. A reversed flow counts as none, and with nothing to carry the line
// is left as it is.
void CColumnFlashSection::HandOnBottomLine(MaterialSet& efficiencies)
{
    CSimuStreamLine* line = BottomLine();
    if (line == nullptr)
        return;
    double enthalpy = 0.0;
    const FlashFeedSplit fed = SplitFeeds(efficiencies, enthalpy);
    const BottomDraw drawn = DrawnByTheBottomLine(fed, std::max(line->MoleFlow(), 0.0));
    const double passing = fed.passingMoles * drawn.share;
    if (passing + drawn.held + fed.liquidMoles * drawn.share > 0.0)
        DriveLine(*line, m_temperature, fed.liquid, fed.liquidMoles * drawn.share,
                  MixMaterialSet(fed.passing, m_gas, passing, drawn.held), passing + drawn.held);
}

void CColumnFlashSection::DriveBottomLineEmpty()
{
    if (CSimuStreamLine* line = BottomLine())
        DriveLineEmpty(*line, m_temperature);
}

// With the line disabled, its flow is left to the calls here that drive it.
void CColumnFlashSection::TakeOverBottomLine() const
{
    if (CSimuStreamLine* line = BottomLine())
        line->SetEnable(false);
}

CSimuStreamLine* CColumnFlashSection::BottomLine() const
{
    return m_bottomOutlet != nullptr ? m_bottomOutlet->GetOwner() : nullptr;
}

// The order matters: enthalpy and moles leave with the bottom line's gas before the feeds mix in,
// the temperature is settled before the pressure that depends on it, and the top lines' gas goes
// out after the pressure is solved.
void CColumnFlashSection::Step(double dt, double radius, double height, MaterialSet& efficiencies)
{
    double enthalpy = GetMaterialSetGasEnthalpy(&m_gas, m_temperature) * m_gasMoles;
    // What the top lines carry off: the gas as they took it when the tick
    // began.
    const MaterialSet gasTakenOff = m_gas;
    const FlashFeedSplit fed = SplitFeeds(efficiencies, enthalpy);
    // The bottom line takes what it carries (DrawnByTheBottomLine): the gas
    // held it takes leaves first, as it was when the tick began; what it
    // leaves of the feeds' liquid and gas joins the gas space once the top
    // lines took theirs.
    const CSimuStreamLine* bottom = BottomLine();
    // Without a bottom line, all that the feeds send down counts as carried off and nothing of it
    // stays.
    const BottomDraw drawn =
        bottom != nullptr ? DrawnByTheBottomLine(fed, std::max(bottom->MoleFlow(), 0.0)) : BottomDraw{1.0, 0.0};
    // With 10 sent down and a share of 0.4 taken, 6 stay behind.
    const double left = (fed.liquidMoles + fed.passingMoles) * (1.0 - drawn.share);
    enthalpy -= GetMaterialSetGasEnthalpy(&m_gas, m_temperature) * drawn.held;
    m_gasMoles -= drawn.held;

    // The mix weighs by the moles held before the feeds, so the count is raised only after it.
    m_gas = MixMaterialSet(m_gas, fed.separated, m_gasMoles, fed.separatedMoles);
    m_gasMoles += fed.separatedMoles;
    // Counts all that was fed, also what the bottom line takes, since the enthalpy summed above
    // covers it too. Without any feed the temperature stays as it is.
    const double held = m_gasMoles + fed.passingMoles + fed.liquidMoles;
    if (fed.separatedMoles + fed.passingMoles + fed.liquidMoles > 0.0) {
        MaterialSet liquidPart = fed.liquid;
        MaterialSet gasPart = MixMaterialSet(m_gas, fed.passing, m_gasMoles, fed.passingMoles);
        // The two fractions add up to 1: 6 of gas held, 1 passing and 3 of liquid give 0.3 liquid
        // and 0.7 gas.
        const MixPMaterialSet contents{{MATERIAL_PHASE_LIQUID, &liquidPart, fed.liquidMoles / held},
                                       {MATERIAL_PHASE_GAS, &gasPart, (m_gasMoles + fed.passingMoles) / held}};
        m_temperature = FollowContentsTemperature(contents, enthalpy, held, CHolderScale::Cylinder(radius, height),
                                                  m_temperature, m_temperatureLag);
    }
    // Passes the net gain of the gas space, with what stays of the feeds but without the top
    // lines' draw, which the solver works out for each trial pressure.
    m_pressure = SolvePressure(fed.separatedMoles + left - drawn.held, radius, height, dt);
    for (CSimuConnPoint* point : m_topOutlets) {
        const CSimuStream* stream = point->GetLinkStream();
        // Each outlet is held to what the ones before it left, so the moles never fall below zero.
        const double out = stream != nullptr ? std::clamp(stream->MoleFlow(), 0.0, m_gasMoles) : 0.0;
        if (out > 0.0) {
            // The negative moles take the gas out again: 2 mol at a fraction of 0.5 out of 10 mol
            // at 0.3 leave 8 mol at 0.25.
            m_gas = GetNonZeroMaterialSet(MixMaterialSet(m_gas, gasTakenOff, m_gasMoles, -out));
            m_gasMoles -= out;
        }
    }
    if (left > 0.0) {
        m_gas = MixMaterialSet(m_gas, MixMaterialSet(fed.liquid, fed.passing, fed.liquidMoles, fed.passingMoles),
                               m_gasMoles, left);
        m_gasMoles += left;
    }
    // The bottom line carries what it was driven with, at the temperature
    // the section reached.
    if (CSimuStreamLine* line = BottomLine()) {
        line->SetTemperature(m_temperature);
        line->SetResultToChildObjects();
    }
}

double CColumnFlashSection::SolvePressure(double molesIn, double radius, double height, double dt)
{
    const double volume = std::numbers::pi * radius * radius * height;
    // Written as a negation so that a volume that is not a number keeps the pressure too.
    if (!(volume >= kColumnFlashSectionLeastGasSpaceVolume))
        return m_pressure;
    return equipment::SolveGasSpacePressure(molesIn, m_pressure, m_temperature, volume, m_pressure, [&](double trial) {
        return equipment::GasOutMolesAtPressure(m_pressure, trial, m_topOutlets, dt);
    });
}

// The bottom line is emptied last because it takes over the temperature set here.
void CColumnFlashSection::Reset(double temperature, double pressure)
{
    m_gasMoles = 0.0;
    m_pressure = pressure;
    m_temperature = temperature;
    m_gas.clear();
    SetCompensateHistory(m_temperatureLag, temperature);
    DriveBottomLineEmpty();
}

// The lag and the gas composition have methods of their own; a caller has to save and load the
// three in the same order.
void CColumnFlashSection::SerializeState(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_gasMoles << m_pressure << m_temperature;
    else
        ar >> m_gasMoles >> m_pressure >> m_temperature;
}

void CColumnFlashSection::SerializeLag(CArchive& ar)
{
    if (ar.IsStoring())
        WriteCompensateHistory(ar, m_temperatureLag, kLagStages);
    else
        ReadCompensateHistory(ar, m_temperatureLag, kLagStages);
}

void CColumnFlashSection::SerializeGas(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreMaterialSet(ar, &m_gas);
        return;
    }
    // Cleared first so that no substance held before the load stays beside the stored ones.
    m_gas.clear();
    ReadMaterialSet(ar, &m_gas);
}
