// Every block that keeps a state from tick to tick, fed one sample that is
// not a number by a data item: the sample poisons nothing, and once the
// samples are finite again the block answers as a twin that never saw it.
// The PID's stored step, when damaged, is read as one tick.

#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/WendrelDataCenter.h"
#include "tests/controllogic/WendrelTestDiagram.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kPIDOutputPort = 2;
constexpr int kThreeInputOutputPort = 3;

void SetUpPID(CSLBaseModule& block)
{
    auto& pid = static_cast<CSLPIDCtrlModule&>(block);
    pid.SetMode(SL_MODE_AUTO);
    pid.SetKc(1.0);
    pid.SetTi(10.0);
    pid.SetTd(2.0);
    pid.SetSP(50.0);
    pid.SetOP(30.0);
}

// data item -> source block -> the block -> observer, twice over one data
// center: twin 0 is fed the samples with the poison, twin 1 without it.
class FedTwins {
public:
    FedTwins(UINT type, int outputPort, const std::function<void(CSLBaseModule&)>& setUp)
    {
        SetWendrelHoldane(&m_center);
        for (std::size_t twin = 0; twin < 2; ++twin) {
            Chain& chain = m_chains[twin];
            const auto id = static_cast<DWORD>(twin + 1);
            chain.item = &m_center.AddItem(id, 0.0);
            auto& source = static_cast<CSLPlugInPortModule&>(chain.diagram.AddKind(701));
            source.SetItemID(static_cast<int>(id));
            CSLBaseModule& block = chain.diagram.AddKind(type);
            if (setUp) setUp(block);
            chain.diagram.Link(source, 0, block, 0);
            chain.output = &chain.diagram.Link(block, outputPort, chain.diagram.AddSum(), 0);
        }
    }
    ~FedTwins() { SetWendrelHoldane(nullptr); }

    bool Build()
    {
        return m_chains[0].diagram.Solver().EnsureCalcOrder() && m_chains[1].diagram.Solver().EnsureCalcOrder();
    }
    // One tick of one twin with that sample.
    void Tick(std::size_t twin, double sample)
    {
        m_chains[twin].item->SetData(sample);
        m_chains[twin].diagram.Solver().CalculateAll();
    }
    const CSLBasePipe& Output(std::size_t twin) const { return *m_chains[twin].output; }

private:
    struct Chain {
        TestDiagram diagram;
        CProcessArrayDataItem* item = nullptr;
        CSLBasePipe* output = nullptr;
    };
    TestDataCenter m_center;
    Chain m_chains[2];
};

TEST(StatefulBlocksRecoveryTest, ANonFiniteSampleLeavesNoTraceOnceTheSamplesAreFiniteAgain)
{
    struct Case {
        const char* block;
        UINT type;
        int outputPort;
        std::function<void(CSLBaseModule&)> setUp;
    };
    const Case cases[] = {
        {"PID", 901, kPIDOutputPort, SetUpPID},
        {"lead-lag", 1101, kThreeInputOutputPort, nullptr},
        {"pure lag", 1102, kThreeInputOutputPort, nullptr},
        {"first-order lag", 1103, kThreeInputOutputPort, nullptr},
        {"integrator", 1104, kThreeInputOutputPort, nullptr},
        {"PI", 1105, kThreeInputOutputPort, nullptr},
        {"relay with lag ring and dead band", 1201, kThreeInputOutputPort, nullptr},
        {"gear gap", 1204, kThreeInputOutputPort, nullptr},
        {"relay with lag ring", 1206, kThreeInputOutputPort, nullptr},
    };
    const std::vector<double> before = {0.5, 3.0};
    const std::vector<double> after = {-3.0, 0.2, 1.5, -0.5, 2.5, 40.0};
    for (const double poison : {kNaN, std::numeric_limits<double>::infinity()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.block << " fed " << poison);
            ScriptedPrompts prompts;
            FedTwins twins(c.type, c.outputPort, c.setUp);
            ASSERT_TRUE(twins.Build());
            // Twin 0 sees the poison between the same finite samples.
            for (std::size_t twin : {0u, 1u}) {
                for (const double sample : before) twins.Tick(twin, sample);
            }
            twins.Tick(0, poison);
            for (const double sample : after) {
                for (std::size_t twin : {0u, 1u}) twins.Tick(twin, sample);
                const CSLBasePipe& output = twins.Output(0);
                EXPECT_TRUE(!output.IsValid() || std::isfinite(output.GetValue())) << "after " << sample;
            }
            ASSERT_TRUE(twins.Output(0).IsValid());
            EXPECT_DOUBLE_EQ(twins.Output(0).GetValue(), twins.Output(1).GetValue());
        }
    }
}

TEST(StatefulBlocksRecoveryTest, APIDsRecordWithoutAUsableStepRunsOnAStepOfOneTick)
{
    // A PID's record after an empty controller part, with that step.
    const auto record = [](double step) {
        return StoreBytes([&](CArchive& ar) {
            ar << 0.0 << std::int32_t{1};
            ar << 0.0 << 0.0 << 0.0 << 100.0 << 0.0 << 100.0 << 0.0 << std::int32_t{1} << std::int32_t{0}
               << std::int32_t{0};
            ar << 0.0 << 0.0 << 0.0 << std::int32_t{1} << 1.0 << 2.0 << 10.0 << step << CString("TIC1");
        });
    };
    std::vector<double> outputs;
    for (const double step : {1.0, 0.0, -2.0}) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        ScriptedPrompts prompts;
        FedTwins twins(901, kPIDOutputPort, [&](CSLBaseModule& block) {
            LoadBytes(record(step), [&](CArchive& ar) { block.Serialize(ar); });
            SetUpPID(block);
        });
        ASSERT_TRUE(twins.Build());
        for (const double sample : {40.0, 45.0, 42.0}) twins.Tick(0, sample);
        ASSERT_TRUE(twins.Output(0).IsValid());
        outputs.push_back(twins.Output(0).GetValue());
    }
    for (const double output : outputs) EXPECT_DOUBLE_EQ(output, outputs.front());
    // A step that is no number at all is a damaged record.
    for (const double step : {kNaN, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        ScriptedPrompts prompts;
        FedTwins twins(901, kPIDOutputPort, [&](CSLBaseModule& block) {
            EXPECT_THROW(LoadBytes(record(step), [&](CArchive& ar) { block.Serialize(ar); }), CArchiveException);
        });
    }
}

} // namespace
