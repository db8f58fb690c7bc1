#pragma once

// A workbench with the reference exercise opened and running, its main
// window shown at the size the exercise's windows were laid out for.

#include "tests/support/exercise/ReferenceExercise.h"
#include "tests/workbench/WorkbenchFixture.h"

#include "workbench/CommandIds.h"

class RunningExerciseTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(ShowFrame(1280, 860));
        ASSERT_NE(m_app.OpenDocumentFile(ReferenceExerciseFile()), nullptr);
        ASSERT_TRUE(Frame()->OnCommand(ID_RUN));
    }
    void TearDown() override { Frame()->OnCommand(ID_STOP); }
};
