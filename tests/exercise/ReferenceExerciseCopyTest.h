#pragma once

// The reference exercise opened from a copy in the test's own folder (so
// that closing it may save it), in the main window shown as a user sees it.

#include "tests/support/exercise/ReferenceExercise.h"
#include "tests/workbench/WorkbenchFixture.h"

#include <QFile>

class ReferenceExerciseCopyTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(ShowFrame(1280, 860));
        const CString path = PathOf("exercise.vrex");
        ASSERT_TRUE(QFile::copy(ToQString(ReferenceExerciseFile()), ToQString(path)));
        ASSERT_NE(m_app.OpenDocumentFile(path), nullptr);
    }
};
