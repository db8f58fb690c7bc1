#pragma once

// A process diagram view whose devices open the engine's real dialogs.

#include "tests/workbench/diagram/PMDViewFixture.h"

#include "engine/core/SimuEngineDialogs.h"
#include "engine/dialogs/EngineDialogService.h"

class PMDViewWithEngineDialogsTest : public PMDViewTest {
protected:
    void SetUp() override
    {
        PMDViewTest::SetUp();
        CSimuEngineDialogs::Install(&m_dialogs);
    }
    void TearDown() override
    {
        CSimuEngineDialogs::Install(nullptr);
        PMDViewTest::TearDown();
    }

private:
    CEngineDialogService m_dialogs{nullptr};
};
