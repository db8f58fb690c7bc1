#pragma once

// A published engine with the built-in components for the device settings
// dialog and its pages, the engine's dialogs, scripted messages, and the
// dialog run while a test drives it.

#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/dialogs/DialogDriving.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QTabWidget>

#include <functional>

class DeviceSettingTest : public testing::Test {
protected:
    DeviceSettingTest() { EnsureBuiltInContents(m_engine->GetSimuMaterialBank(), m_engine->GetEquationBank()); }

    CSimuMaterial* Material(UINT id) const { return m_engine->GetSimuMaterialBank()->GetMaterialByID(id); }

    // Runs the dialog while handle drives it (the handler must close it).
    static int Run(CSimuDeviceSettingDlg& dialog, std::function<void(CSimuDeviceSettingDlg&)> handle)
    {
        WhenNextModalOpens<CSimuDeviceSettingDlg>(std::move(handle));
        return dialog.DoModal();
    }

    // Opens the settings through the engine's dialogs, as a device does,
    // while handle drives the dialog; whether it ended with OK.
    bool EditSettings(CSimuDeviceSettings& settings, std::function<void(CSimuDeviceSettingDlg&)> handle)
    {
        WhenNextModalOpens<CSimuDeviceSettingDlg>(std::move(handle));
        CTestDevice device;
        return m_dialogs.EditDeviceSettings(device, settings);
    }

    // The page of the tab; the test fails when it is of another class.
    template <typename Page>
    static Page& PageAt(CSimuDeviceSettingDlg& dialog, int tab = 0)
    {
        auto* page = dynamic_cast<Page*>(dialog.TabControl().widget(tab));
        EXPECT_NE(page, nullptr) << "tab " << tab << " holds another page";
        return *page;
    }

    // The messages shown so far.
    std::vector<CString> Messages() const
    {
        std::vector<CString> texts;
        for (const auto& shown : m_prompts.Messages())
            texts.push_back(shown.text);
        return texts;
    }

    static constexpr UINT kMethanol = 1;
    static constexpr UINT kAcrylicAcid = 2;
    static constexpr UINT kWater = 3;
    static constexpr UINT kMethylAcrylate = 4;
    static constexpr UINT kHydrogen = 8;
    static constexpr UINT kNitrogen = 12;

    PublishedEngine<> m_engine;
    CEngineDialogService m_dialogs{nullptr};
    ScriptedPrompts m_prompts;
};
