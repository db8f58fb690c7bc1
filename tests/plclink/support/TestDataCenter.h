#pragma once

// A data center for the PLC link's tests: items added by ID, each with its
// value, control type (the writer it accepts) and value type. Its picker
// answers with the scripted items, in order (null once they are used up).

#include "processdata/ControlType.h"
#include "processdata/ProcessArrayDataItem.h"
#include "processdata/ProcessHoldane.h"

#include <deque>
#include <map>
#include <memory>

class TestDataCenter : public CProcessHoldane {
public:
    CProcessArrayDataItem& Add(DWORD id, const char* caption, double value, int controlType = CONTROL_ETHERNET,
                               int valueType = VALUE_NUMBER)
    {
        auto item = std::make_unique<CProcessArrayDataItem>();
        item->SetID(id);
        item->SetCaption(caption);
        item->SetData(value);
        item->SetControlType(controlType);
        item->SetDataValueType(valueType);
        CProcessArrayDataItem& added = *item;
        m_items[id] = std::move(item);
        return added;
    }

    CProcessDataItem* GetProcessDataItemByID(DWORD id) override
    {
        const auto found = m_items.find(id);
        return found == m_items.end() ? nullptr : found->second.get();
    }

    CProcessDataItem* DoSelectDataSourceItem() override
    {
        ++pickCount;
        if (picks.empty())
            return nullptr;
        CProcessDataItem* item = picks.front();
        picks.pop_front();
        return item;
    }

    double Value(DWORD id) { return m_items.at(id)->GetData(); }
    void Remove(DWORD id) { m_items.erase(id); }

    std::deque<CProcessDataItem*> picks;
    int pickCount = 0;

private:
    std::map<DWORD, std::unique_ptr<CProcessArrayDataItem>> m_items;
};
