#pragma once

// Installs itself as the array data center's pick dialog for its lifetime
// and answers with the items of a script, in order (null once it is used
// up); every pick must ask for the expected mode.

#include "processdata/ProcessArrayHoldane.h"
#include "processdata/ProcessArrayItemPicker.h"

#include <gtest/gtest.h>

#include <deque>

class ScriptedArrayPicker : public CProcessArrayItemPicker {
public:
    explicit ScriptedArrayPicker(ArrayPickMode expectedMode = ArrayPickMode::Source) : m_expectedMode(expectedMode)
    {
        CProcessArrayHoldane::SetItemPicker(this);
    }
    ~ScriptedArrayPicker() override { CProcessArrayHoldane::SetItemPicker(nullptr); }

    CProcessDataItem* PickItem(CProcessArrayHoldane&, ArrayPickMode mode) override
    {
        EXPECT_EQ(mode, m_expectedMode);
        CProcessDataItem* item = answers.empty() ? nullptr : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return item;
    }

    std::deque<CProcessDataItem*> answers;

private:
    ArrayPickMode m_expectedMode;
};
