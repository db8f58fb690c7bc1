#pragma once

// Test helpers for the engine objects: an engine published for the lifetime
// of a test, and a small object whose class defines double properties with
// the bind indexes a test chooses.

#include "engine/core/BaseQuorvel.h"
#include "engine/core/BaseSimuObject.h"
#include "engine/core/SimuEngine.h"

#include <deque>
#include <memory>
#include <vector>

// Publishes a fresh engine while it lives.
template <typename Engine = CBaseQuorvel>
class PublishedEngine {
public:
    PublishedEngine() : m_engine(std::make_unique<Engine>()) { SetSimuEngine(m_engine.get()); }
    ~PublishedEngine()
    {
        m_engine.reset();
        SetSimuEngine(nullptr);
    }
    PublishedEngine(const PublishedEngine&) = delete;
    PublishedEngine& operator=(const PublishedEngine&) = delete;

    Engine& operator*() const { return *m_engine; }
    Engine* operator->() const { return m_engine.get(); }
    Engine* get() const { return m_engine.get(); }

private:
    std::unique_ptr<Engine> m_engine;
};

// An object whose class defines one double property per given bind index,
// captioned "p<bind index>" and bound to its own value.
class CTestSimuObject : public CBaseSimuObject {
    DECLARE_SERIAL(CTestSimuObject)

public:
    CTestSimuObject() = default;
    CTestSimuObject(DWORD id, std::vector<UINT> bindIndexes);

    // The base part, then the properties.
    void Serialize(CArchive& ar) override;

    void DefineProperties(std::vector<UINT> bindIndexes) { m_bindIndexes = std::move(bindIndexes); }
    double& Value(std::size_t n) { return m_values[n]; }

    using CBaseSimuObject::AddProperty;
    using CBaseSimuObject::GetBindDataProperty;

protected:
    void CreateDefaultProperty() override;

private:
    std::vector<UINT> m_bindIndexes;
    std::deque<double> m_values;
};
