/*
 * Checks that a saved plant, loaded into a second engine, steps on byte for byte like the run it
 * was saved from. The running engine is saved, stepped and saved again after each tick; only then
 * is the first save loaded and stepped against those stored bytes, so the two runs never
 * interleave. Loading goes through one helper that swaps the globally published engine and puts
 * the former one back. When bytes differ, both saves are loaded again and compared object by
 * object to name the place.
 */
#include "tests/engine/models/ReopenedRun.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/models/SoakControls.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <utility>

namespace {

// Loads the save into a fresh engine, published while use runs; the engine
// published before is published again afterwards.
void UseLoaded(const std::vector<BYTE>& saved, const std::function<void(CMarvoltSimuEngine& loaded)>& use)
{
    // Declared before the loaded engine, so it is destroyed after it: the former engine is
    // published again once the loaded one is gone, even if use throws.
    struct Republished {
        CBaseQuorvel* engine = GetSimuEngine();
        ~Republished() { SetSimuEngine(engine); }
    } republished;
    PublishedEngine<CMarvoltSimuEngine> loaded;
    LoadBytes(saved, [&](CArchive& ar) { loaded->Serialize(ar); });
    use(*loaded);
}

} // namespace

void CheckReopened(const SavedPlant& saved,
                   const std::function<void(CMarvoltSimuEngine& reopened, CSoakControls& controls)>& check)
{
    UseLoaded(saved.engine, [&](CMarvoltSimuEngine& reopened) {
        CSoakControls controls;
        LoadBytes(saved.controls, [&](CArchive& ar) { controls.Serialize(ar); });
        // A failed assertion returns from this lambda only: check is skipped, the test is marked
        // failed and the caller carries on.
        ASSERT_TRUE(reopened.DoInitialize());
        check(reopened, controls);
    });
}

void CheckReopened(const std::vector<BYTE>& saved, const std::function<void(CMarvoltSimuEngine& reopened)>& check)
{
    CSoakControls none;
    // Stores the record of a default CSoakControls rather than no bytes, because the other
    // overload reads controls back from it.
    const SavedPlant plant{saved, StoreBytes([&](CArchive& ar) { none.Serialize(ar); })};
    CheckReopened(plant, [&](CMarvoltSimuEngine& reopened, CSoakControls&) { check(reopened); });
}

SavedPlant Saved(CMarvoltSimuEngine& engine, CSoakControls& controls)
{
    return {StoreBytes([&](CArchive& ar) { engine.Serialize(ar); }),
            StoreBytes([&](CArchive& ar) { controls.Serialize(ar); })};
}

std::string FirstDifference(const SavedPlant& expected, const SavedPlant& actual)
{
    if (expected.engine != actual.engine)
        return FirstDifferingRecord(expected.engine, actual.engine);
    return expected.controls == actual.controls ? std::string() : "the control loops' records differ";
}

void ExpectReopenedRunStepsOnAsTheRunThatWentOn(CMarvoltSimuEngine& engine, CSoakControls& controls, int ticks)
{
    // Taken before the first step, as both runs must start from this state; the caller's engine
    // ends up ticks further on.
    const SavedPlant halfWay = Saved(engine, controls);
    std::vector<SavedPlant> wentOn;
    for (int tick = 0; tick < ticks; ++tick) {
        engine.DoSimulationOnce(1.0);
        // The controls step after the engine, and the reopened run below must keep the same order
        // for its bytes to match.
        controls.Step(engine);
        wentOn.push_back(Saved(engine, controls));
    }
    CheckReopened(halfWay, [&](CMarvoltSimuEngine& reopened, CSoakControls& reopenedControls) {
        for (std::size_t tick = 0; tick < wentOn.size(); ++tick) {
            reopened.DoSimulationOnce(1.0);
            reopenedControls.Step(reopened);
            const SavedPlant steppedOn = Saved(reopened, reopenedControls);
            // Stops at the first tick that differs, since later ones would only carry the
            // difference on. The message, which loads both saves again, is built only on failure.
            ASSERT_TRUE(steppedOn == wentOn[tick]) << "tick " << tick << ": " << FirstDifference(wentOn[tick], steppedOn);
        }
    });
}

void ExpectReopenedRunStepsOnAsTheRunThatWentOn(CMarvoltSimuEngine& engine, int ticks)
{
    CSoakControls none;
    ExpectReopenedRunStepsOnAsTheRunThatWentOn(engine, none, ticks);
}

namespace {

// Each device's, stream's and line's own record in a saved engine, named.
using NamedRecords = std::vector<std::pair<std::string, std::vector<BYTE>>>;

template <typename Object>
void AddRecord(NamedRecords& records, const char* kind, Object& object)
{
    std::ostringstream name;
    name << kind << " " << object.GetID() << " \"" << object.GetCaption().GetString() << "\"";
    records.emplace_back(name.str(), SerializedBytes(object));
}

// The records are copied out as bytes, so they outlive the loaded engine. It is not initialised
// here, so they show the state as loaded.
NamedRecords RecordsOf(const std::vector<BYTE>& saved)
{
    NamedRecords records;
    UseLoaded(saved, [&](CMarvoltSimuEngine& engine) {
        for (CSimuConnDevice* device : engine.GetSimuDeviceList())
            AddRecord(records, "device", *device);
        for (CSimuStream* stream : engine.GetSimuStreamList())
            AddRecord(records, "stream", *stream);
        for (const auto& line : engine.GetStreamLines())
            AddRecord(records, "line", *line);
    });
    return records;
}

} // namespace

std::string FirstDifferingRecord(const std::vector<BYTE>& expected, const std::vector<BYTE>& actual)
{
    if (expected == actual)
        return {};
    const NamedRecords want = RecordsOf(expected);
    const NamedRecords got = RecordsOf(actual);
    for (std::size_t i = 0; i < std::min(want.size(), got.size()); ++i) {
        const auto& [name, bytes] = want[i];
        const std::vector<BYTE>& other = got[i].second;
        if (got[i].first != name || bytes != other) {
            // If one record is the start of the other, the mismatch falls at the shorter one's
            // end: 1 2 3 against 1 2 gives byte 2 of 3 (reopened: 2).
            const auto differs = std::ranges::mismatch(bytes, other).in1 - bytes.begin();
            std::ostringstream out;
            out << name << " (reopened: " << got[i].first << ") differs from byte " << differs << " of "
                << bytes.size() << " (reopened: " << other.size() << ")";
            return out.str();
        }
    }
    if (want.size() != got.size())
        return "the saves hold " + std::to_string(want.size()) + " and " + std::to_string(got.size()) + " records";
    // Reached when the saves differ but every listed record matches in name and bytes, so the
    // difference lies outside them.
    return "the engines' own parts differ";
}
