/*
 * Builds measurement-to-PID-to-valve chains in a block diagram, calculates them against an engine,
 * and writes or reads them through an archive. The chains are tied to the plant by property IDs,
 * not pointers, so Step makes the engine the current holdane while the diagram calculates. The
 * calculation order is worked out on the first Step after blocks are added.
 */
#include "tests/engine/models/SoakControls.h"

#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/SLPlugOutPortModule.h"
#include "controllogic/WendrelDataCenter.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuProperty.h"
#include "engine/flow/SimuValve.h"
#include "platform/afx/Archive.h"
#include "tests/controllogic/WendrelTestDiagram.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr UINT kDataSource = 701;
constexpr UINT kDataOutput = 801;
constexpr UINT kPID = 901;
// The PID block's measurement input and output.
constexpr int kPVPort = 0;
constexpr int kOPPort = 2;

// Finds the property by its name in the valve's property set, and throws if there is none, so
// callers get a valid reference.
CSimuProperty& OpeningOf(const CSimuValve& valve)
{
    for (CSimuProperty* property : valve.GetPropertySet())
        if (property->GetName() == "阀门开度")
            return *property;
    throw std::logic_error("a valve without its opening");
}

} // namespace

CSoakControls::CSoakControls() : m_diagram(std::make_unique<TestDiagram>()) {}

// Defined here, where TestDiagram is a complete type, as the header only declares it and
// unique_ptr must delete it.
CSoakControls::~CSoakControls() = default;

// The casts are unchecked, so each kind number must create the class it is cast to. The pointers
// refer to blocks of m_diagram and are of no use once it is replaced.
CSoakControls::Loop CSoakControls::AddBlocks()
{
    Loop loop{static_cast<CSLPlugInPortModule*>(&m_diagram->AddKind(kDataSource)),
              static_cast<CSLPIDCtrlModule*>(&m_diagram->AddKind(kPID)),
              static_cast<CSLPlugOutPortModule*>(&m_diagram->AddKind(kDataOutput))};
    m_diagram->Link(*loop.source, 0, *loop.pid, kPVPort);
    m_diagram->Link(*loop.pid, kOPPort, *loop.output, 0);
    m_loops.push_back(loop);
    // The new blocks are not in any order found earlier, so the next Step has to ask for it again.
    m_ordered = false;
    return loop;
}

void CSoakControls::AddLoop(const SoakLoop& spec)
{
    const Loop loop = AddBlocks();
    loop.source->SetItemID(static_cast<int>(spec.measured->GetID()));
    CSimuProperty& opening = OpeningOf(*spec.valve);
    loop.output->SetItemID(static_cast<int>(opening.GetID()));
    CSLPIDCtrlModule& pid = *loop.pid;
    pid.SetTag(spec.tag);
    pid.SetPVLow(spec.low);
    pid.SetPVHigh(spec.high);
    pid.SetAction(spec.action);
    pid.SetKc(spec.kc);
    pid.SetTi(spec.ti);
    pid.SetOP(opening.GetData());
    pid.SetSP(spec.setPoint);
    // AUTO comes last, once range, tuning, starting output and set point are all in place.
    pid.SetMode(SL_MODE_AUTO);
}

void CSoakControls::Step(CMarvoltSimuEngine& engine)
{
    if (m_loops.empty())
        return;
    // The former holdane is kept and put back after the calculation, so that stepping one plant's
    // loops does not leave its engine current for others.
    CProcessHoldane* before = GetWendrelHoldane();
    SetWendrelHoldane(&engine);
    // If no order is found the flag stays false, and the next Step tries again.
    if (!m_ordered)
        m_ordered = m_diagram->Solver().EnsureCalcOrder();
    m_diagram->Solver().CalculateAll();
    SetWendrelHoldane(before);
}

bool CSoakControls::Moves(const CSimuValve& valve) const
{
    const auto id = static_cast<int>(OpeningOf(valve).GetID());
    return std::ranges::any_of(m_loops, [id](const Loop& loop) { return loop.output->GetItemID() == id; });
}

void CSoakControls::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_loops.size());
        for (const Loop& loop : m_loops) {
            loop.source->Serialize(ar);
            loop.pid->Serialize(ar);
            loop.output->Serialize(ar);
        }
        return;
    }
    std::int32_t count = 0;
    ar >> count;
    // Loading discards the loops held so far. AddBlocks clears m_ordered for each loop read, so
    // the new diagram gets its own order; with a count of 0, Step returns before the order
    // matters.
    m_diagram = std::make_unique<TestDiagram>();
    m_loops.clear();
    for (std::int32_t n = 0; n < count; ++n) {
        const Loop loop = AddBlocks();
        loop.source->Serialize(ar);
        loop.pid->Serialize(ar);
        loop.output->Serialize(ar);
    }
}
