/*
 * Keeps the mole, energy and level balance of a flash section whose compositions live in its
 * tower's holder while the mole counts, temperature and level live here. The feed is split afresh
 * on every call that needs it, and the top line's share is then worked out from that split in one
 * of two ways, depending on whether the section holds liquid. HandOnTopLine puts that share on the
 * line and Step takes the same share off the contents, so both have to see the same feed, line
 * flow and held amounts; Step changes the held amounts, the other does not. Within Step the feed
 * joins first, the bottom outlet drains next, and temperature and level follow from what is left.
 */
#include "engine/models/columns/HoldupFlashSection.h"

#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/PhaseAmounts.h"
#include "engine/models/columns/ContentsTemperature.h"
#include "engine/models/columns/DrivenLine.h"
#include "engine/models/columns/FlashFeedSplit.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <numbers>

namespace {

CSimuStream* StreamAt(CSimuConnPoint* point)
{
    return point != nullptr ? point->GetLinkStream() : nullptr;
}

// Null when the point is missing, has no linked stream or its stream has no owner, so callers need
// a single test.
CSimuStreamLine* LineAt(CSimuConnPoint* point)
{
    CSimuStream* stream = StreamAt(point);
    return stream != nullptr ? stream->GetOwner() : nullptr;
}

} // namespace

CHoldupFlashSection::CHoldupFlashSection(CSimuMixPhaseMaterialHolder& contents) : m_contents(contents)
{
    // The lag needs a history before the first Step; Reset replaces it with one at its own
    // temperature.
    SetCompensateHistory(m_temperatureLag, equipment::kDefaultTemperature);
}

void CHoldupFlashSection::Bind(CSimuConnPoint* feed, CSimuConnPoint* topOutlet, CSimuConnPoint* bottomOutlet)
{
    m_feed = feed;
    m_topOutlet = topOutlet;
    m_bottomOutlet = bottomOutlet;
}

bool CHoldupFlashSection::IsTopOutletUnlinked() const
{
    return StreamAt(m_topOutlet) == nullptr;
}

FlashFeedSplit CHoldupFlashSection::SplitFeed(MaterialSet& efficiencies, double& temperature) const
{
    // Without a flowing feed the split stays as constructed and the temperature is left alone,
    // which is why callers preset the temperature before they call.
    FlashFeedSplit fed;
    if (CSimuStream* feed = StreamAt(m_feed); feed != nullptr && feed->MoleFlow() > 0.0) {
        fed.Add(*feed, efficiencies);
        fed.Normalise();
        temperature = feed->Temperature();
    }
    return fed;
}

// Fills the line's flow from four sources in turn, each taking only what the earlier ones left.
// Carrying 10 mol with 4 separated, 3 passing, 5 held of which the bottom draws 3, and 6 of fed
// liquid gives 4, 3, 2 and 1. The first two steps have no lower bound, so the flow passed in must
// not be negative.
CHoldupFlashSection::TopDraw CHoldupFlashSection::DrawnByTheTopLine(const FlashFeedSplit& fed, double carried) const
{
    TopDraw drawn;
    drawn.separated = std::min(carried, fed.separatedMoles);
    drawn.passing = std::min(carried - drawn.separated, fed.passingMoles);
    // The bottom outlet's gas is set aside first, because DrainBottom takes it later in the same
    // step. The inner max keeps the upper bound from falling below 0 when the bottom line asks for
    // more gas than is held.
    drawn.held =
        std::clamp(carried - drawn.separated - drawn.passing, 0.0, std::max(m_gasMoles - BottomGasDrawn(), 0.0));
    drawn.liquid = std::clamp(carried - drawn.separated - drawn.passing - drawn.held, 0.0, fed.liquidMoles);
    // The gas is mixed in two stages: separated with passing first, then that mixture, weighted by
    // the sum of both, with the gas held. The liquid is left out, as the composition is the gas's
    // alone.
    drawn.composition = MixMaterialSet(fed.separated, fed.passing, drawn.separated, drawn.passing);
    drawn.composition = MixMaterialSet(std::move(drawn.composition), *m_contents.GetPhaseComposition(MATERIAL_PHASE_GAS),
                                       drawn.separated + drawn.passing, drawn.held);
    return drawn;
}

// The line's flow times its gas fraction, so a flow of 10 at a fraction of 0.2 draws 2 mol. The
// result is not capped by what is held; DrawnByTheTopLine sees to that.
double CHoldupFlashSection::BottomGasDrawn() const
{
    const CSimuStream* outlet = StreamAt(m_bottomOutlet);
    return outlet != nullptr && outlet->MoleFlow() > 0.0
               ? outlet->MoleFlow() * outlet->GetPhaseFraction(MATERIAL_PHASE_GAS)
               : 0.0;
}

// Works on copies of both compositions and on one running enthalpy, which the helpers change
// together with the mole members, and writes the compositions back once at the end.
void CHoldupFlashSection::Step(double radius, double height, MaterialSet& efficiencies)
{
    const CHolderScale scale = CHolderScale::Cylinder(radius, height);
    MaterialSet gas = *m_contents.GetPhaseComposition(MATERIAL_PHASE_GAS);
    MaterialSet liquid = *m_contents.GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    // Has to be taken before any moles move: it is the enthalpy of the old contents at the old
    // temperature, and every later gain or loss is added to it.
    double enthalpy = GetMaterialSetGasEnthalpy(&gas, m_temperature) * m_gasMoles +
                      GetMaterialSetLiquidEnthalpy(&liquid, m_temperature) * m_liquidMoles;
    double separatedTemperature = equipment::kDefaultTemperature;
    const FlashFeedSplit fed = SplitFeed(efficiencies, separatedTemperature);
    // The liquid held at the start of the step decides the path; liquid fed in this step counts as
    // held only from the next one.
    if (!HoldsLiquid(scale)) {
        StepWithoutLiquid(fed, separatedTemperature, scale, gas, liquid, enthalpy);
    } else if (fed.separatedMoles + fed.passingMoles + fed.liquidMoles > 0.0) {
        // The separated gas leaves at once and brings no enthalpy in; the
        // top line takes what it carries as DrawnByTheTopLine says, and the
        // rest stays.
        const CSimuStreamLine* top = LineAt(m_topOutlet);
        const TopDraw drawn = DrawnByTheTopLine(fed, top != nullptr ? std::max(top->MoleFlow(), 0.0) : 0.0);
        // Held gas leaves at its own composition, so only its moles and enthalpy change. It goes
        // before KeepGas, which weights the mixture by the moles still held.
        if (drawn.held > 0.0) {
            enthalpy -= GetMaterialSetGasEnthalpy(&gas, m_temperature) * drawn.held;
            m_gasMoles -= drawn.held;
        }
        KeepGas(fed.passing, fed.passingMoles - drawn.passing, separatedTemperature, gas, enthalpy);
        // Only the share the line leaves behind joins the contents: with 4 mol separated and 3
        // carried off, 1 mol stays and brings its enthalpy with it.
        if (drawn.separated < fed.separatedMoles)
            KeepGas(fed.separated, fed.separatedMoles - drawn.separated, separatedTemperature, gas, enthalpy);
        KeepLiquid(fed.liquid, fed.liquidMoles - drawn.liquid, separatedTemperature, liquid, enthalpy);
    }
    // Drained after the feed has joined, so the bottom line can also draw on what arrived in this
    // step.
    DrainBottom(gas, liquid, enthalpy);

    // Both copies are moved from here on. The holder has to be up to date before the phase
    // amounts, the temperature and the level, which all read it.
    UpdateMaterialSet(m_contents.GetPhaseComposition(MATERIAL_PHASE_LIQUID), std::move(liquid));
    UpdateMaterialSet(m_contents.GetPhaseComposition(MATERIAL_PHASE_GAS), std::move(gas));
    ListPhaseAmounts(m_contents, m_liquidMoles, m_gasMoles, 0.0);
    const double held = m_liquidMoles + m_gasMoles;
    m_temperature = FollowContentsTemperature(*m_contents.GetPhaseList(), enthalpy, held, scale, m_temperature,
                                              m_temperatureLag);
    // Comes last because the density is taken at the temperature just found.
    UpdateLevel(radius, height);

    if (CSimuStreamLine* bottom = LineAt(m_bottomOutlet))
        bottom->SetIsDissolveState(1);
}

void CHoldupFlashSection::StepWithoutLiquid(const FlashFeedSplit& fed, double feedTemperature,
                                            const CHolderScale& scale, MaterialSet& gas, MaterialSet& liquid,
                                            double& enthalpy)
{
    const CSimuStreamLine* top = LineAt(m_topOutlet);
    // Must run before the gas is cleared below, as it reads the held moles and the holder's gas
    // composition.
    const RisingDraw drawn =
        DrawnWithoutLiquid(fed, feedTemperature, scale, top != nullptr ? top->MoleFlow() : 0.0);
    // The gas held rose; what the top line was held back from carrying
    // stays, as does the liquid held (nothing at the section's scale).
    enthalpy = GetMaterialSetLiquidEnthalpy(&liquid, m_temperature) * m_liquidMoles;
    // The gas held is already counted in the rising gas, so it is emptied here and only the
    // uncarried remainder comes back. With 2 mol held and 3 separated, 5 rise; if the line takes
    // 4, 1 mol is put back.
    gas.clear();
    m_gasMoles = 0.0;
    if (drawn.rising.moles > drawn.fromRising)
        KeepGas(drawn.rising.composition, drawn.rising.moles - drawn.fromRising, drawn.rising.temperature, gas,
                enthalpy);
    // Gas that does not dissolve was already joined to the rising gas, so keeping it here as well
    // would count it twice.
    if (DissolvesFedGas(fed, scale))
        KeepGas(fed.passing, fed.passingMoles - drawn.fromDissolving, feedTemperature, gas, enthalpy);
    KeepLiquid(fed.liquid, fed.liquidMoles - drawn.fromLiquid, feedTemperature, liquid, enthalpy);
}

// Shares out the flow in order, each part clamped to its source: carrying 10 with 6 rising, 3
// dissolving and 5 of fed liquid gives 6, 3 and 1. A negative flow gives 0 for all three.
CHoldupFlashSection::RisingDraw CHoldupFlashSection::DrawnWithoutLiquid(const FlashFeedSplit& fed,
                                                                        double feedTemperature,
                                                                        const CHolderScale& scale,
                                                                        double carried) const
{
    RisingDraw drawn;
    drawn.rising = Rising(fed, feedTemperature, scale);
    // Zero when the gas does not dissolve, because Rising has then taken it in already.
    const double dissolving = DissolvesFedGas(fed, scale) ? fed.passingMoles : 0.0;
    drawn.fromRising = std::clamp(carried, 0.0, drawn.rising.moles);
    drawn.fromDissolving = std::clamp(carried - drawn.fromRising, 0.0, dissolving);
    drawn.fromLiquid = std::clamp(carried - drawn.fromRising - drawn.fromDissolving, 0.0, fed.liquidMoles);
    // Starts as the rising gas, so its composition and temperature stand as they are when no
    // dissolving gas is drawn.
    drawn.gas = drawn.rising;
    drawn.gas.moles = drawn.fromRising + drawn.fromDissolving;
    // Some gas is drawn here, so the division by its moles below has a divisor above 0.
    if (drawn.fromDissolving > 0.0) {
        drawn.gas.composition =
            MixMaterialSet(drawn.rising.composition, fed.passing, drawn.fromRising, drawn.fromDissolving);
        const double enthalpy =
            GetMaterialSetGasEnthalpy(&drawn.rising.composition, drawn.rising.temperature) * drawn.fromRising +
            GetMaterialSetGasEnthalpy(&fed.passing, feedTemperature) * drawn.fromDissolving;
        const double joint = CalGasTbyH(&drawn.gas.composition, enthalpy / drawn.gas.moles, drawn.rising.temperature);
        // If no temperature fits the joint enthalpy, the rising gas's temperature is kept.
        if (joint != kNoTemperature)
            drawn.gas.temperature = joint;
    }
    return drawn;
}

CHoldupFlashSection::RisingGas CHoldupFlashSection::Rising(const FlashFeedSplit& fed, double feedTemperature,
                                                           const CHolderScale& scale) const
{
    RisingGas rising{fed.separated, fed.separatedMoles, feedTemperature};
    // Held liquid keeps both the held gas and the feed's other gas dissolved, so only the
    // separated share rises.
    if (HoldsLiquid(scale))
        return rising;
    double enthalpy = GetMaterialSetGasEnthalpy(&fed.separated, feedTemperature) * fed.separatedMoles;
    bool joined = false;
    // Adds one more gas to the rising one. The mixture is weighted by the moles gathered so far,
    // so the count is raised only after mixing; a source without moles is skipped and leaves the
    // temperature alone.
    const auto join = [&](const MaterialSet& gas, double moles, double temperature) {
        if (!(moles > 0.0))
            return;
        enthalpy += GetMaterialSetGasEnthalpy(&gas, temperature) * moles;
        rising.composition = MixMaterialSet(std::move(rising.composition), gas, rising.moles, moles);
        rising.moles += moles;
        joined = true;
    };
    join(*m_contents.GetPhaseComposition(MATERIAL_PHASE_GAS), m_gasMoles, m_temperature);
    // The same test decides in DrawnWithoutLiquid and StepWithoutLiquid whether this gas is
    // counted apart; all three must agree, or it is lost or counted twice.
    if (!DissolvesFedGas(fed, scale))
        join(fed.passing, fed.passingMoles, feedTemperature);
    if (joined) {
        // One mole separated and 3 held make 4 rising moles, whose temperature comes from the
        // summed enthalpy divided by 4. If none is found, the feed's temperature stands.
        const double joint = CalGasTbyH(&rising.composition, enthalpy / rising.moles, m_temperature);
        if (joint != kNoTemperature)
            rising.temperature = joint;
    }
    return rising;
}

void CHoldupFlashSection::KeepGas(const MaterialSet& fedGas, double moles, double temperature, MaterialSet& gas,
                                  double& enthalpy)
{
    enthalpy += GetMaterialSetGasEnthalpy(&fedGas, temperature) * moles;
    // Weighted by the moles held before the addition, so this line must stay ahead of the
    // increment: 3 held and 1 kept mix as 3 to 1.
    gas = MixMaterialSet(std::move(gas), fedGas, m_gasMoles, moles);
    m_gasMoles += moles;
}

void CHoldupFlashSection::KeepLiquid(const MaterialSet& fedLiquid, double moles, double temperature,
                                     MaterialSet& liquid, double& enthalpy)
{
    // The fed liquid enters with its enthalpy at the feed's temperature, not the section's; the
    // difference shows up in the temperature Step finds.
    enthalpy += GetMaterialSetLiquidEnthalpy(&fedLiquid, temperature) * moles;
    liquid = MixMaterialSet(std::move(liquid), fedLiquid, m_liquidMoles, moles);
    m_liquidMoles += moles;
}

bool CHoldupFlashSection::DriveTopLine(ForkOutflow outflow, MaterialSet& efficiencies, double radius,
                                       double height) const
{
    CSimuStreamLine* top = LineAt(m_topOutlet);
    if (top == nullptr)
        return false;
    double separatedTemperature = equipment::kDefaultTemperature;
    const FlashFeedSplit fed = SplitFeed(efficiencies, separatedTemperature);
    const RisingGas rising = Rising(fed, separatedTemperature, CHolderScale::Cylinder(radius, height));
    // Noted before the line is driven, to tell afterwards whether its flow changed.
    const double carried = top->MoleFlow();
    // A limited line may only be lowered: with 3 carried and 5 rising it stays at 3, with 2 rising
    // it is driven down to 2.
    if (outflow == ForkOutflow::Limited && !(rising.moles < carried))
        return false;
    DriveGasLine(*top, rising.temperature, rising.composition, rising.moles);
    return top->MoleFlow() != carried;
}

void CHoldupFlashSection::HandOnTopLine(MaterialSet& efficiencies, double radius, double height) const
{
    CSimuStreamLine* top = LineAt(m_topOutlet);
    if (top == nullptr)
        return;
    double separatedTemperature = equipment::kDefaultTemperature;
    const FlashFeedSplit fed = SplitFeed(efficiencies, separatedTemperature);
    const CHolderScale scale = CHolderScale::Cylinder(radius, height);
    if (HoldsLiquid(scale)) {
        // The flow is floored at 0 here because DrawnByTheTopLine does not do so itself; the path
        // without liquid clamps on its own.
        const TopDraw drawn = DrawnByTheTopLine(fed, std::max(top->MoleFlow(), 0.0));
        // With liquid on the line, the liquid and gas amounts are passed separately; otherwise the
        // line is driven as gas at the flow it already has.
        if (drawn.liquid > 0.0)
            DriveLine(*top, separatedTemperature, fed.liquid, drawn.liquid, drawn.composition,
                      drawn.separated + drawn.passing + drawn.held);
        else
            DriveGasLine(*top, separatedTemperature, drawn.composition, top->MoleFlow());
        return;
    }
    const RisingDraw drawn = DrawnWithoutLiquid(fed, separatedTemperature, scale, top->MoleFlow());
    // If no gas is drawn, the line takes the feed's temperature, which is that of the liquid it
    // carries.
    if (drawn.fromLiquid > 0.0)
        DriveLine(*top, drawn.gas.moles > 0.0 ? drawn.gas.temperature : separatedTemperature, fed.liquid,
                  drawn.fromLiquid, drawn.gas.composition, drawn.gas.moles);
    else
        DriveGasLine(*top, drawn.gas.temperature, drawn.gas.composition, top->MoleFlow());
}

void CHoldupFlashSection::TakeOverTopLine() const
{
    if (CSimuStreamLine* top = LineAt(m_topOutlet))
        top->SetEnable(false);
}

// Step renews the phase list together with the two mole counts, so their sum belongs to that list.
void CHoldupFlashSection::AddHeldMoles(MaterialSet& tally) const
{
    TallyMoles(tally, *m_contents.GetPhaseList(), m_gasMoles + m_liquidMoles);
}

// The bound is both phases together once liquid is held: 2 mol of gas and 8 of liquid allow 10,
// the same gas without liquid allows 0.
void CHoldupFlashSection::LimitOutflows(double radius, double height, double dt) const
{
    // Without liquid the gas held rises through the top line.
    if (m_bottomOutlet != nullptr)
        LimitOutletLines({&m_bottomOutlet, 1},
                         HoldsLiquid(CHolderScale::Cylinder(radius, height)) ? m_gasMoles + m_liquidMoles : 0.0, dt);
}

// Phase fractions, compositions and temperature are those on the outlet's stream, which need not
// equal the section's own at this point.
void CHoldupFlashSection::DrainBottom(MaterialSet& gas, MaterialSet& liquid, double& enthalpy)
{
    CSimuStream* outlet = StreamAt(m_bottomOutlet);
    if (outlet == nullptr || !(outlet->MoleFlow() > 0.0))
        return;
    const auto drain = [&](MaterialPhaseState phase, MaterialSet& held, double& moles) {
        const MaterialSet& drawn = *outlet->GetPhaseComposition(phase);
        // Capped per phase by what is held, so a shortage of one phase is not made up from the
        // other.
        const double amount = std::min(outlet->MoleFlow() * outlet->GetPhaseFraction(phase), moles);
        enthalpy -= GetPhaseEnthalpy(outlet->Temperature(), phase, &drawn) * amount;
        // The negative weight makes the mixture a removal: 10 mol held less 2 drawn is weighted 10
        // and -2. The moles are lowered only afterwards, since they serve as the weight here.
        held = MixMaterialSet(std::move(held), drawn, moles, -amount);
        moles = std::max(moles - amount, 0.0);
    };
    drain(MATERIAL_PHASE_GAS, gas, m_gasMoles);
    drain(MATERIAL_PHASE_LIQUID, liquid, m_liquidMoles);
}

void CHoldupFlashSection::UpdateLevel(double radius, double height)
{
    // The gas held is dissolved in the liquid and takes no room of its own
    // (the density counts the liquid's volume alone): gas held without any
    // liquid makes no level either.
    if (!(m_liquidMoles > 0.0)) {
        m_level = 0.0;
        return;
    }
    const MixPMaterialSet* contents = m_contents.GetPhaseList();
    // Grams per mole times moles, over 1000: 1000 mol at 18 g/mol are 18 kg. The dissolved gas
    // counts towards the mass.
    const double kilograms = GetMixPMaterialSetMolecularWeight(contents) * (m_liquidMoles + m_gasMoles) / 1000.0;
    const double density = GetMixPMaterialSetDensity(contents, kLiquidVolumeDensity, m_temperature, m_pressure);
    const double area = std::numbers::pi * radius * radius;
    // The level is a percentage of the height: 500 kg at 1000 kg/m3 fill 0.5 m3, which over 1 m2
    // stand 0.5 m high, or 25 in a height of 2 m. It is not capped at 100, and a zero density or
    // dimension gives 0.
    m_level = density > 0.0 && area > 0.0 && height > 0.0 ? kilograms / density / area / height * 100.0 : 0.0;
}

double CHoldupFlashSection::BottomOutletPressure(double height, double elevation) const
{
    const double density =
        GetMixPMaterialSetDensity(m_contents.GetPhaseList(), kLiquidVolumeDensity, m_temperature, m_pressure);
    // Turns the percentage back into metres: level 25 in a height of 2 m is 0.5 m, and with an
    // elevation of 3 m the head is that of 3.5 m.
    return m_pressure + density * equipment::kGravity * (m_level * height / 100.0 + elevation);
}

void CHoldupFlashSection::Reset(double temperature, double pressure)
{
    m_temperature = temperature;
    m_pressure = pressure;
    m_gasMoles = 0.0;
    m_liquidMoles = 0.0;
    m_level = 0.0;
    // Without this the lag would carry temperatures from before the reset into the next steps.
    SetCompensateHistory(m_temperatureLag, temperature);
    m_contents.ClearMixPMaterialSet();
    if (CSimuStreamLine* top = LineAt(m_topOutlet))
        DriveLineEmpty(*top, temperature);
}

// Both branches must list the values in the same order. The compositions in the holder are not
// part of this record.
void CHoldupFlashSection::SerializeState(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_temperature << m_pressure << m_gasMoles << m_liquidMoles << m_level;
    else
        ar >> m_temperature >> m_pressure >> m_gasMoles >> m_liquidMoles >> m_level;
}

// The stage count fixes the record's length, so changing kLagStages changes the stored form.
void CHoldupFlashSection::SerializeLag(CArchive& ar)
{
    if (ar.IsStoring())
        WriteCompensateHistory(ar, m_temperatureLag, kLagStages);
    else
        ReadCompensateHistory(ar, m_temperatureLag, kLagStages);
}
