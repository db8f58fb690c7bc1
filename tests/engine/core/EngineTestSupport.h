#pragma once

// Test helpers for the engine objects: an engine published for the lifetime
// of a test, and a small object whose class defines double properties with
// the bind indexes a test chooses, a small two-port device, and scripted
// engine dialogs.

#include "engine/core/BaseQuorvel.h"
#include "engine/core/BaseSimuObject.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"

#include <deque>
#include <functional>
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

// A device with an inlet port (0, 0.5, 0) and an outlet port (1, 0.5, 0),
// one point on each, and a composition property (bind index 2) over its
// liquid composition.
class CTestDevice : public CSimuConnDevice {
    DECLARE_SERIAL(CTestDevice)

public:
    static constexpr UINT kCompositionBindIndex = 2;

    CTestDevice();
    explicit CTestDevice(DWORD id);

    // The device part, the form, the contents and the properties.
    void Serialize(CArchive& ar) override;
    void SetDeviceForm(int form) override { m_form = form; }
    int Form() const { return m_form; }
    MaterialSet& Liquid() { return m_liquidSet; }

protected:
    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;

private:
    int m_form = -1;
};

// Answers the engine's dialogs from a script and records what they were given.
class ScriptedEngineDialogs : public CSimuEngineDialogs {
public:
    ScriptedEngineDialogs() { Install(this); }
    ~ScriptedEngineDialogs() override { Install(nullptr); }

    std::optional<DWORD> SelectDataItem(DataItemPickMode mode, bool compositionOnly,
                                        std::vector<CBaseSimuObject*> objects) override
    {
        lastMode = mode;
        lastCompositionOnly = compositionOnly;
        offered = objects.size();
        return dataItemAnswer;
    }
    std::optional<SimuTagChoice> BrowseTag(std::vector<CBaseSimuObject*>) override { return tagAnswer; }
    void EditProperties(CBaseSimuObject& object, CSimuMixPhaseMaterialHolder* contents) override
    {
        edited = &object;
        editedContents = contents;
    }
    void ConfigureIndicator(CSimuIndicator& indicator) override { configured = &indicator; }
    // Every call is recorded; the answer is the script's (the settings as
    // given, edited by the script) or Cancel without a script.
    std::optional<CSimuDeviceSettings> ShowDeviceSettings(CSimuConnDevice& device,
                                                          const CSimuDeviceSettings& settings) override
    {
        settingsDevice = &device;
        settingsShown.push_back(settings);
        if (!settingsScript)
            return std::nullopt;
        CSimuDeviceSettings edited = settings;
        if (!settingsScript(edited))
            return std::nullopt;
        return edited;
    }

    // Every call is recorded; the answer is the script's (the set as given,
    // edited by the script) or Cancel without a script.
    std::optional<SectionHenryMap> EditHenrySet(const SectionHenryMap& henry) override
    {
        henryShown.push_back(henry);
        if (!henryScript)
            return std::nullopt;
        SectionHenryMap edited = henry;
        if (!henryScript(edited))
            return std::nullopt;
        return edited;
    }

    std::optional<DWORD> dataItemAnswer;
    std::optional<SimuTagChoice> tagAnswer;
    DataItemPickMode lastMode = DataItemPickMode::AnyItem;
    bool lastCompositionOnly = false;
    std::size_t offered = 0;
    CBaseSimuObject* edited = nullptr;
    CSimuMixPhaseMaterialHolder* editedContents = nullptr;
    CSimuIndicator* configured = nullptr;
    // Edits the settings and answers OK (true) or Cancel (false).
    std::function<bool(CSimuDeviceSettings&)> settingsScript;
    std::vector<CSimuDeviceSettings> settingsShown;
    CSimuConnDevice* settingsDevice = nullptr;
    // Edits the Henry set and answers OK (true) or Cancel (false).
    std::function<bool(SectionHenryMap&)> henryScript;
    std::vector<SectionHenryMap> henryShown;
};
