// One exchange cycle of the PLC link on loopback: write 400 bytes to DB1 and
// read 400 bytes of DB2 from node-snap7's S7 server, by our client and, in
// the same run against the same server, by node-snap7's own client (timed
// inside the peer process, so the pipe to it costs nothing).

#include "plclink/S7Client.h"
#include "plclink/S7Errors.h"
#include "tests/plclink/support/S7TestPeer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kAreaBytes = 400;
// node-snap7's cycles per timed iteration.
constexpr int kPeerCyclesPerIteration = 20;

S7TestPeer* SharedPeer(std::string& failure)
{
    static std::string startFailure;
    static std::unique_ptr<S7TestPeer> peer = S7TestPeer::Start(startFailure);
    failure = startFailure;
    return peer.get();
}

void OurClientCycle(benchmark::State& state)
{
    std::string failure;
    S7TestPeer* peer = SharedPeer(failure);
    if (!peer) {
        state.SkipWithError(failure.c_str());
        return;
    }
    S7ClientOptions options;
    options.port = peer->Port();
    CS7Client client(options);
    if (client.ConnectTo("127.0.0.1", 0, 1) != s7::kOk) {
        state.SkipWithError(client.LastErrorText().GetString());
        return;
    }
    std::vector<BYTE> toPlc(kAreaBytes, 0x5A);
    std::vector<BYTE> fromPlc(kAreaBytes);
    for (auto _ : state) {
        if (client.DBWrite(1, 0, kAreaBytes, toPlc.data()) != s7::kOk ||
            client.DBRead(2, 0, kAreaBytes, fromPlc.data()) != s7::kOk) {
            state.SkipWithError(client.LastErrorText().GetString());
            break;
        }
        benchmark::DoNotOptimize(fromPlc.data());
    }
}

void NodeSnap7ClientCycle(benchmark::State& state)
{
    std::string failure;
    S7TestPeer* peer = SharedPeer(failure);
    if (!peer) {
        state.SkipWithError(failure.c_str());
        return;
    }
    for (auto _ : state) {
        const long long nanoseconds = peer->BenchCycleNanoseconds(kPeerCyclesPerIteration, kAreaBytes);
        if (nanoseconds < 0) {
            state.SkipWithError("node-snap7's client failed");
            break;
        }
        state.SetIterationTime(static_cast<double>(nanoseconds) * 1e-9);
    }
}

} // namespace

BENCHMARK(OurClientCycle)->Unit(benchmark::kMicrosecond);
BENCHMARK(NodeSnap7ClientCycle)->UseManualTime()->Unit(benchmark::kMicrosecond);
