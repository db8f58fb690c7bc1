#pragma once

// Flow networks for the engine's tests: an engine published with the
// built-in components, helpers that create sources, sinks and pipes through
// the factories and join them, a pass-through element whose resistance,
// blocking, added pressure and resistance factors a test sets, and a fork
// that records when the engine calls it.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuStreamAddPressureObject.h"
#include "engine/core/SimuStreamFork.h"
#include "engine/core/SimuStreamObject.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A new object of class T, made as loading makes it, read from the bytes.
template <typename T>
std::unique_ptr<T> LoadNew(const std::vector<BYTE>& bytes)
{
    std::unique_ptr<T> object(static_cast<T*>(RUNTIME_CLASS(T)->CreateObject()));
    LoadBytes(bytes, [&](CArchive& ar) { object->Serialize(ar); });
    return object;
}

class CSimuSink;
class CSimuSource;
class CSimuStream;

// A valve-like element between an inlet (first point) and an outlet (last
// point); it records the pressure and the flows the line pushes into it.
class CTestFlowElement : public CSimuConnDevice, public CSimuStreamObject, public CSimuStreamAddPressureObject {
public:
    explicit CTestFlowElement(DWORD id, std::vector<std::string>* log = nullptr);

    CSimuConnPoint* GetThroughConnPoint(CSimuConnPoint* in) override;
    void RegisterSelfToStreamLine(CSimuStreamLine* line) override;

    double Resistance() override;
    bool IsBlocked() override { return blocked; }
    double GetResistanceFactor(FLOWDIRECTION direction) override
    {
        return direction == FLOWDIRECTION_LINE ? lineFactor : lastStreamFactor;
    }
    void SetMoleFlow(double flow) override;
    void SetPressure(double value) override { pressure = value; }
    void ResetSystemCoolCondition() override { ++resets; }
    double GetAdditionPressure() override { return head; }

    double resistance = 1.0;
    bool blocked = false;
    double head = 0.0;
    double lineFactor = 1.0;
    double lastStreamFactor = 1.0;
    double pressure = 0.0;
    double moleFlow = -1.0;
    int resets = 0;

protected:
    void CreateDefaultComponent() override;

private:
    std::vector<std::string>* m_log;
};

// A fork with one inlet and one outlet that steps itself and settles its
// pressure; every call is written to the log.
class CTestFork : public CSimuConnDevice, public CSimuStreamFork {
public:
    CTestFork(DWORD id, std::vector<std::string>* log);

    bool isFork() override { return true; }
    void RegisterSelfToSimuEngine(CMarvoltSimuEngine* engine) override;
    void DoSimulationOnce(double dt) override;
    void DeterminePressure() override;
    void TransferMaterial() override;
    bool IsFlowBalanced() override { return true; }

protected:
    void CreateDefaultComponent() override;

private:
    std::vector<std::string>* m_log;
};

// An engine published for the test, with the built-in components.
class FlowNetworkTest : public ::testing::Test {
protected:
    FlowNetworkTest();

    CMarvoltSimuEngine& Engine() const { return *m_engine; }
    // Registered with the engine; the source holds pure water.
    CSimuSource* AddSource(double pressure, double temperature = 20.0);
    CSimuSink* AddSink(double pressure);
    // Registered with the engine.
    CTestFlowElement* AddElement(std::vector<std::string>* log = nullptr);
    CTestFork* AddFork(std::vector<std::string>* log);
    // A registered pipe from one point to the other.
    CSimuStream* Pipe(CSimuConnPoint* from, CSimuConnPoint* to);
    // Outlet and inlet of a device: its last and first point.
    static CSimuConnPoint* Out(CSimuConnDevice* device);
    static CSimuConnPoint* In(CSimuConnDevice* device);
    void Step(int ticks = 1);
    CSimuMaterial* Material(UINT id) const;

    PublishedEngine<CMarvoltSimuEngine> m_engine;
};
