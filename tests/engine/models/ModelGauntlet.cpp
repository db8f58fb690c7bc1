/*
 * Builds a small plant round one model and then works it into an extreme state tick by tick. The
 * constructor makes the devices in the requested order, pipes them to sources and sinks, and sorts
 * the valves by role into feeds, drains and media. Act then sets those three groups, and sometimes
 * the feed source or the whole engine, for the coming tick; the caller steps the engine itself
 * afterwards. BoundsIn gives the value bounds that match what Act does to the feed.
 */
#include "tests/engine/models/ModelGauntlet.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuProperty.h"
#include "engine/thermo/SimuEquationBank.h"
#include "tests/engine/models/SoakPlants.h"

#include <algorithm>
#include <ostream>

namespace {

// A millionth of the full flow through a valve of linear characteristic, %.
constexpr double kMillionthOfFullFlowOpening = 1e-4;
// A drain that empties a vessel to its leftover, and a feed that fills it
// past its brim, widen to this Kv.
constexpr double kWidenedValveKv = 1e4;
// How many ticks the feed keeps each composition.
constexpr int kTicksPerFeedComposition = 3;
// How far the swinging feed's temperature rises on every other tick, K.
constexpr double kFeedTemperatureSwing = 300.0;
// Ticks of one round of emptying and refilling: drained, then filled.
constexpr int kTicksEmptying = 40;
// With 40 ticks of emptying a round lasts 60 ticks, so a state of 240 ticks runs four rounds.
constexpr int kTicksRefilling = 20;
// Ticks between two returns to the cold state.
constexpr int kTicksBetweenColdResets = 10;
// The switches by which an operator starts a machine or lights a burner.
constexpr const char* kStartSwitchNames[] = {"开关", "点火开关"};

} // namespace

void PrintTo(const GauntletModel& model, std::ostream* out)
{
    *out << model.name;
}

void PrintTo(GauntletPlacement placement, std::ostream* out)
{
    *out << (placement == GauntletPlacement::Alone ? "Alone" : "BetweenTees");
}

void PrintTo(GauntletState state, std::ostream* out)
{
    // Indexed by the enum's value, so the names must stay in the order in which GauntletState
    // declares its states.
    static const char* const kNames[] = {"DrainedToALeftover",  "FilledPastItsBrim",       "FedATrickle",
                                         "ShutInWhileHeated",   "ValvesSlammed",           "FeedSwitching",
                                         "FeedTemperatureSwinging", "EmptiedAndRefilled", "ResetToTheColdState"};
    *out << kNames[static_cast<int>(state)];
}

// Keeps a reference to the model's row, not a copy, so the row must outlive the gauntlet.
CModelGauntlet::CModelGauntlet(CMarvoltSimuEngine& engine, const GauntletModel& model, GauntletPlacement placement,
                               const GauntletOrder& order)
    : m_plant(engine), m_model(model)
{
    EnsureBuiltInContents(engine.GetSimuMaterialBank(), engine.GetEquationBank());
    const bool betweenTees = placement == GauntletPlacement::BetweenTees;
    CSimuConnDevice* feedTee = nullptr;
    CSimuConnDevice* productTee = nullptr;
    // Only the making of devices follows the order; piping waits until the loop is done, because
    // it needs the model and both tees to exist.
    for (GauntletPart part : order) {
        switch (part) {
        case GauntletPart::Model: m_device = model.add(m_plant); break;
        // Alone, the tees stay null, and the piping below then joins valves straight to the model.
        case GauntletPart::FeedTee: feedTee = betweenTees ? m_plant.AddDevice(SIMUOBJECT_TRIPLET) : nullptr; break;
        case GauntletPart::ProductTee:
            productTee = betweenTees ? m_plant.AddDevice(SIMUOBJECT_TRIPLET) : nullptr;
            break;
        }
    }
    CSimuConnDevice* device = m_device;
    const auto source = [&](const GauntletStream& stream) {
        return m_plant.AddSource(stream.pressure, stream.temperature, stream.contents);
    };
    m_feedSource = source(model.feed.stream);
    CSimuConnPoint* feedPoint = Port(device, model.feed.point);
    // The tee takes the feed at point 0 and passes it to the model by point 1. Its branch at point
    // 2 counts among the drains, so it opens and shuts with the products.
    if (feedTee) {
        m_plant.Pipe(Port(feedTee, 1), feedPoint);
        Drain(Port(feedTee, 2));
        feedPoint = Port(feedTee, 0);
    }
    m_feeds.push_back(m_plant.ThroughValve(Port(m_feedSource, 0), feedPoint, model.opening));
    for (const GauntletInlet& inlet : model.otherFeeds)
        m_feeds.push_back(m_plant.ThroughValve(Port(source(inlet.stream), 0), Port(device, inlet.point), model.opening));
    // Only a medium's inlet has a valve, so shutting the media stops the inflow while the way out
    // to the sink stays open.
    for (const GauntletMedium& medium : model.media) {
        m_media.push_back(m_plant.ThroughValve(Port(source(medium.stream), 0), Port(device, medium.in), model.opening));
        m_plant.Pipe(Port(device, medium.out), SinkPoint(m_plant, kSinkPressure));
    }
    for (std::size_t product : model.products) {
        CSimuConnPoint* from = Port(device, product);
        // Only the first listed product goes through the tee, whose two branches then give two
        // drains in place of one.
        if (productTee && product == model.products.front()) {
            m_plant.Pipe(from, Port(productTee, 0));
            Drain(Port(productTee, 1));
            from = Port(productTee, 2);
        }
        Drain(from);
    }
}

void CModelGauntlet::Drain(CSimuConnPoint* from)
{
    m_drains.push_back(m_plant.ThroughValve(from, SinkPoint(m_plant, kSinkPressure), m_model.opening));
}

void CModelGauntlet::Open(const std::vector<CSimuValve*>& valves, double opening)
{
    for (CSimuValve* valve : valves)
        valve->SetOpening(opening);
}

// Nothing narrows the valves again, so a gauntlet driven into a widening state keeps the large Kv.
void CModelGauntlet::Widen(const std::vector<CSimuValve*>& valves)
{
    for (CSimuValve* valve : valves)
        valve->SetKv(kWidenedValveKv);
}

void CModelGauntlet::ResetAndStartAgain()
{
    CMarvoltSimuEngine& engine = m_plant.Engine();
    engine.ResetSystemCoolCondition();
    // Goes through every device of the plant, not just the model, since a row may add more
    // machines of its own.
    for (CSimuConnDevice* device : engine.GetSimuDeviceList())
        for (CSimuProperty* property : device->GetPropertySet())
            if (std::ranges::any_of(kStartSwitchNames, [&](const char* name) { return property->GetName() == name; }))
                property->SetData(1.0);
}

CPlantValueBounds CModelGauntlet::BoundsIn(GauntletState state)
{
    if (state != GauntletState::FeedTemperatureSwinging)
        return CPlantValueBounds(m_plant.Engine());
    // The source is bounded by its peak: a feed at 40 degrees may bring 340.
    return CPlantValueBounds(m_plant.Engine(),
                             {{m_feedSource, m_model.feed.stream.temperature + kFeedTemperatureSwing}});
}

// Ticks must start at 0 and be called in turn before each engine step, as some states do their
// setting up on particular ticks.
bool CModelGauntlet::Act(GauntletState state, int tick)
{
    const double normal = m_model.opening;
    const auto set = [&](double feeds, double drains, double media) {
        Open(m_feeds, feeds);
        Open(m_drains, drains);
        Open(m_media, media);
    };
    switch (state) {
    case GauntletState::DrainedToALeftover:
        Widen(m_drains);
        set(0.0, 100.0, normal);
        break;
    case GauntletState::FilledPastItsBrim:
        Widen(m_feeds);
        set(100.0, 0.0, normal);
        break;
    // Only the feeds are throttled; drains and media stay at the normal opening.
    case GauntletState::FedATrickle: set(kMillionthOfFullFlowOpening, normal, normal); break;
    case GauntletState::ShutInWhileHeated: set(0.0, 0.0, normal); break;
    case GauntletState::ValvesSlammed: {
        const double opening = tick % 2 == 0 ? 0.0 : 100.0;
        set(opening, opening, opening);
        break;
    }
    case GauntletState::FeedSwitching: {
        // Ticks 0 to 2 keep the model's own feed, 3 to 5 bring the switched one, 6 to 8 its own
        // again.
        const bool switched = tick / kTicksPerFeedComposition % 2 == 1;
        m_plant.SetContents(*m_feedSource, switched ? m_model.switched : m_model.feed.stream.contents);
        set(normal, normal, normal);
        break;
    }
    case GauntletState::FeedTemperatureSwinging:
        m_feedSource->SetTemperature(m_model.feed.stream.temperature + (tick % 2 == 1 ? kFeedTemperatureSwing : 0.0));
        set(normal, normal, normal);
        break;
    case GauntletState::EmptiedAndRefilled: {
        if (tick == 0) {
            Widen(m_feeds);
            Widen(m_drains);
        }
        // Ticks 0 to 39 drain and 40 to 59 fill; tick 60 begins the next round.
        const bool emptying = tick % (kTicksEmptying + kTicksRefilling) < kTicksEmptying;
        set(emptying ? 0.0 : 100.0, emptying ? 100.0 : 0.0, normal);
        break;
    }
    case GauntletState::ResetToTheColdState: {
        // Tick 0 resets too, then 10, 20 and so on.
        const bool reset = tick % kTicksBetweenColdResets == 0;
        if (reset)
            ResetAndStartAgain();
        set(normal, normal, normal);
        // Tells the caller to enter the reset in its material balance, since contents changed
        // without any flow.
        return reset;
    }
    }
    return false;
}
