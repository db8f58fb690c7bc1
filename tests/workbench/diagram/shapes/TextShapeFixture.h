#pragma once

// A workbench with an open project on a plain array data center holding a
// few items, for the diagram's text shapes and their dialogs.

#include "tests/support/StoredArrayCenter.h"
#include "tests/workbench/WorkbenchFixture.h"

class TextShapeTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        ASSERT_NE(NewProject("文本测试", false), nullptr);
        m_center = dynamic_cast<CProcessArrayHoldane*>(Project()->GetHoldane());
        ASSERT_NE(m_center, nullptr);
        LoadArrayCenter(*m_center, StoredArrayCenter(0, {{11, "TI101", 12.3}, {12, "PI102", -0.00004}},
                                                     {{21, "FV201", 30.0}}));
        Item(11).SetUnityString("℃");
    }

    CProcessDataItem& Item(DWORD id) { return *m_center->GetProcessDataItemByID(id); }

    CProcessArrayHoldane* m_center = nullptr;
};
