/*
 * Builds small flow networks for tests out of sources, sinks, pass-through elements and forks,
 * joined by streams and stepped by the engine. Elements and forks append a word to a shared log
 * when the engine calls them, so a test can check the order of calls within a tick. The fixture
 * fills the material and equation banks first, because AddSource looks up water there. Devices are
 * added to the engine before they are set up or piped together.
 */
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/FlowTestSupport.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMaterialBank.h"

namespace {

// The order matters: the inlet becomes index 0 and the outlet the last index, which In, Out and
// GetThroughConnPoint rely on.
void AddTwoPoints(CSimuConnDevice& device)
{
    CSimuConnPoint* in = device.CreateConnPoint();
    in->SetXYZPosition(0.0, 0.5, 0.0);
    in->SetStreamDirection(1);
    CSimuConnPoint* out = device.CreateConnPoint();
    out->SetXYZPosition(1.0, 0.5, 0.0);
    out->SetStreamDirection(-1);
}

// A null log is allowed and simply records nothing.
void AppendToLog(std::vector<std::string>* log, const char* entry)
{
    if (log)
        log->emplace_back(entry);
}

} // namespace

CTestFlowElement::CTestFlowElement(DWORD id, std::vector<std::string>* log) : CSimuConnDevice(id), m_log(log)
{
    SetCaption("元件");
}

void CTestFlowElement::CreateDefaultComponent()
{
    AddTwoPoints(*this);
}

// Works in both directions: entering at the first point leads to the last and the reverse. A point
// that is neither gives null.
CSimuConnPoint* CTestFlowElement::GetThroughConnPoint(CSimuConnPoint* in)
{
    CSimuConnPoint* first = GetConnPointByIndex(0);
    CSimuConnPoint* last = GetConnPointByIndex(GetConnPointsCount() - 1);
    if (in == first)
        return last;
    return in == last ? first : nullptr;
}

// Joins the line in two roles, as an object on the stream and as a pressure source.
void CTestFlowElement::RegisterSelfToStreamLine(CSimuStreamLine* line)
{
    line->AddStreamObject(this);
    line->AddPressureSourceObject(this);
}

double CTestFlowElement::Resistance()
{
    AppendToLog(m_log, "resistance");
    return resistance;
}

void CTestFlowElement::SetMoleFlow(double flow)
{
    AppendToLog(m_log, "push");
    moleFlow = flow;
}

CTestFork::CTestFork(DWORD id, std::vector<std::string>* log) : CSimuConnDevice(id), m_log(log)
{
    SetCaption("分流");
}

void CTestFork::CreateDefaultComponent()
{
    AddTwoPoints(*this);
}

// Registered under two roles, so the log can show how the engine interleaves the pressure, step
// and transfer calls.
void CTestFork::RegisterSelfToSimuEngine(CMarvoltSimuEngine* engine)
{
    engine->RegisterPressureSplit(this);
    engine->RegisterMainEquipment(this);
}

void CTestFork::DoSimulationOnce(double)
{
    AppendToLog(m_log, "step");
}

void CTestFork::DeterminePressure()
{
    AppendToLog(m_log, "pressure");
}

void CTestFork::TransferMaterial()
{
    AppendToLog(m_log, "transfer");
}

FlowNetworkTest::FlowNetworkTest()
{
    EnsureBuiltInContents(m_engine->GetSimuMaterialBank(), m_engine->GetEquationBank());
}

CSimuMaterial* FlowNetworkTest::Material(UINT id) const
{
    return m_engine->GetSimuMaterial(id);
}

CSimuSource* FlowNetworkTest::AddSource(double pressure, double temperature)
{
    // The cast is unchecked and relies on the type ID yielding a CSimuSource.
    auto* source = static_cast<CSimuSource*>(m_engine->CreateSimuDeviceByTypeID(SIMUOBJECT_SOURCE));
    m_engine->AddSimuDevice(source);
    source->SetPressure(pressure);
    source->SetTemperature(temperature);
    source->SetPhaseMaterialFraction(Material(WATER), MATERIAL_PHASE_LIQUID, 1.0);
    return source;
}

CSimuSink* FlowNetworkTest::AddSink(double pressure)
{
    auto* sink = static_cast<CSimuSink*>(m_engine->CreateSimuDeviceByTypeID(SIMUOBJECT_SINK));
    m_engine->AddSimuDevice(sink);
    sink->SetPressure(pressure);
    return sink;
}

CTestFlowElement* FlowNetworkTest::AddElement(std::vector<std::string>* log)
{
    // Built directly rather than through a type ID, so the ID is drawn from the engine and Create
    // is called here.
    auto* element = new CTestFlowElement(m_engine->GenerateNewObjectID(), log);
    m_engine->AddSimuDevice(element);
    element->Create();
    return element;
}

CTestFork* FlowNetworkTest::AddFork(std::vector<std::string>* log)
{
    auto* fork = new CTestFork(m_engine->GenerateNewObjectID(), log);
    m_engine->AddSimuDevice(fork);
    fork->Create();
    return fork;
}

CSimuStream* FlowNetworkTest::Pipe(CSimuConnPoint* from, CSimuConnPoint* to)
{
    CSimuStream* stream = m_engine->CreateSimuStreamByTypeID(SIMUOBJECT_STREAM);
    m_engine->LinkDeviceWithStream(from, to, stream);
    return stream;
}

CSimuConnPoint* FlowNetworkTest::Out(CSimuConnDevice* device)
{
    // Needs at least one point. On a device with a single point, In and Out return the same one.
    return device->GetConnPointByIndex(device->GetConnPointsCount() - 1);
}

CSimuConnPoint* FlowNetworkTest::In(CSimuConnDevice* device)
{
    return device->GetConnPointByIndex(0);
}

void FlowNetworkTest::Step(int ticks)
{
    // Each tick passes 1.0 to the engine; a count of zero or less does nothing.
    for (int i = 0; i < ticks; ++i)
        m_engine->DoSimulationOnce(1.0);
}
