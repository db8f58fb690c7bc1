// Save and load of a data center through the archive, per item count.

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "processdata/ProcessArrayDataItem.h"
#include "processdata/ProcessArrayHoldane.h"

#include <benchmark/benchmark.h>

namespace {

// Builds the archive bytes by hand, without a CProcessArrayHoldane, so both benchmarks start from
// the same input.
std::vector<BYTE> StoredCenter(int count)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    // The count is the fourth of five header values and the items follow directly;
    // CProcessArrayHoldane::Serialize has to read this same order.
    ar << std::int32_t{0} << std::int32_t{0} << std::int32_t{0} << count << std::int32_t{0};
    for (int i = 0; i < count; ++i) {
        CProcessArrayDataItem item;
        // IDs start at 1, so a count of 100 gives 1 to 100 and the lookup of ID 1 in
        // LoadArrayCenter has an item to find.
        item.SetID(static_cast<DWORD>(i + 1));
        item.SetCaption("反应器温度 TI-101");
        item.Serialize(ar);
    }
    return file.GetData();
}

void LoadArrayCenter(benchmark::State& state)
{
    const auto bytes = StoredCenter(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        // A new center per iteration keeps items from piling up; its construction and destruction
        // are timed too.
        CProcessArrayHoldane center;
        center.Serialize(ar);
        benchmark::DoNotOptimize(center.GetProcessDataItemByID(1));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SaveArrayCenter(benchmark::State& state)
{
    const auto bytes = StoredCenter(static_cast<int>(state.range(0)));
    // Filled once by loading, outside the timed loop, so only saving is measured.
    CProcessArrayHoldane center;
    {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        center.Serialize(ar);
    }
    for (auto _ : state) {
        // A new file each time, so every save starts from empty storage.
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        center.Serialize(ar);
        benchmark::DoNotOptimize(file.GetData().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(LoadArrayCenter)->Arg(100)->Arg(10000);
BENCHMARK(SaveArrayCenter)->Arg(100)->Arg(10000);
