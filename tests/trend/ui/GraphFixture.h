#pragma once

// A graph window shown offscreen with a data source of its own, and the
// parts of it a user works with.

#include "tests/support/ScriptedPrompts.h"

#include "trend/ui/GraphContainer.h"
#include "trend/ui/GraphFrame.h"
#include "trend/ui/GraphHost.h"
#include "trend/ui/GraphPanel.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/Ruler.h"
#include "trend/ui/ShowWnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <deque>
#include <utility>

// Picks the items queued by the test, in order; none once they are used up.
class ScriptedGraphHost : public CGraphHost {
public:
    bool PickDataItem(DWORD& id, CString& caption) override
    {
        ++picks;
        if (items.empty())
            return false;
        std::tie(id, caption) = items.front();
        items.pop_front();
        return true;
    }
    CString GetDataItemCaption(DWORD id) override { return id == 7 ? "FV101.开度" : ""; }
    void OnGraphChangedByUser() override { ++changes; }

    std::deque<std::pair<DWORD, CString>> items;
    int picks = 0;
    int changes = 0;
};

class GraphTest : public testing::Test {
protected:
    GraphTest()
    {
        m_graph.resize(800, 600);
        m_graph.SetHost(&m_host);
        m_graph.show();
        Settle();
    }

    // Posted layout and paint work done.
    static void Settle() { QApplication::processEvents(); }

    CGraphContainer* Container() const { return m_graph.GetFrame()->GetContainer(); }
    CGraphPanel* Panel() const { return m_graph.GetPanel(); }
    CShowWnd* Legend() const { return Container()->GetLegend(); }
    WorldWindow Window() const { return Panel()->GetWorldCoords(); }
    // Curves with points 1..count at y = slope * x.
    int AddCurve(const char* title, COLORREF colour = 0x0000FF, int count = 0, double slope = 1.0)
    {
        const int slot = m_graph.AddGraph(colour, title);
        for (int x = 1; x <= count; ++x)
            m_graph.AddPoint(slot, x, slope * x);
        return slot;
    }

    ScriptedPrompts m_prompts;
    ScriptedGraphHost m_host;
    CGraphWnd m_graph;
};
