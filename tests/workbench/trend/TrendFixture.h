/*
 * Gives trend tests a small plant, the engine properties to record from it, and the steps a user
 * takes to put them on a graph. DrawPlant comes first, since TrendedItems and
 * AddCurvesThroughPicker read the devices it stores. The dialogs are modal, so what happens in
 * them is queued before the click that opens them. Tick then drives the run by hand, without
 * waiting for real time.
 */
#pragma once

// The workbench with a project holding the engine, the process diagram and
// the trends; a plant drawn on the diagram (source -> control valve ->
// sink) and the user's mouse on the trend window.

#include "tests/workbench/NextModalDialog.h"
#include "tests/workbench/PickDataItem.h"
#include "tests/workbench/diagram/PMDViewFixture.h"

#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/dialogs/SimuDataItemSelectDlg.h"
#include "engine/flow/SimuValve.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "platform/propertygrid/PropertySheet.h"
#include "trend/ui/GraphComboBox.h"
#include "trend/ui/GraphContainer.h"
#include "trend/ui/GraphFrame.h"
#include "trend/ui/GraphPanel.h"
#include "trend/ui/GraphWnd.h"
#include "trend/IseFigures.h"
#include "trend/ui/GraphicsPropertyPage.h"
#include "trend/ui/ISECalculateDlg.h"
#include "trend/ui/LurvaneView.h"
#include "trend/ui/Ruler.h"
#include "trend/ui/ShowWnd.h"
#include "trend/ui/Strovik.h"
#include "platform/ui/ShowCommands.h"

#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>

class TrendTest : public PMDViewTest {
protected:
    static constexpr UINT kWater = 3;

    // Adds the trends to the modules passed in and leaves the other flags as they are.
    void AddModules(ProjectModuleFlags& modules) override { modules.Set(ProjectModule::Trends); }

    CStrovik* Trends() const { return Project()->GetTrends(); }
    CLurvaneView* TrendView(std::size_t index = 0) const { return Trends()->GetTrendViewList().at(index); }
    CGraphWnd* Graph() const { return TrendView()->GetGraph(); }
    CGraphPanel* Panel() const { return Graph()->GetPanel(); }
    CGraphContainer* Container() const { return Graph()->GetFrame()->GetContainer(); }
    // Returned by value: a window kept from before a change can be compared with one read after
    // it.
    WorldWindow Window() const { return Panel()->GetWorldCoords(); }

    // Water fed at 3 bar through a half open control valve into a sink.
    void DrawPlant()
    {
        CFODrawShape* source = Drop(615, CPoint(100, 200));
        CFODrawShape* valve = Drop(1321, CPoint(300, 200));
        CFODrawShape* sink = Drop(616, CPoint(500, 200));
        // A failed ASSERT leaves only DrawPlant, with the members below still null; the calling
        // test itself goes on unless it checks for a fatal failure.
        ASSERT_TRUE(source && valve && sink);
        // Both pipes run from port -1 of the upstream device to port 1 of the downstream one.
        DrawPipe(PortOf(source, -1), PortOf(valve, 1));
        DrawPipe(PortOf(valve, -1), PortOf(sink, 1));
        m_source = dynamic_cast<CSimuSource*>(dynamic_cast<CPMDDeviceShape*>(source)->GetDevice());
        m_valve = dynamic_cast<CSimuValve*>(dynamic_cast<CPMDDeviceShape*>(valve)->GetDevice());
        ASSERT_TRUE(m_source && m_valve);
        m_source->SetPressure(300000.0);
        m_source->SetPhaseMaterialFraction(Engine()->GetSimuMaterial(kWater), MATERIAL_PHASE_LIQUID, 1.0);
        m_valve->SetOpening(50.0);
        // Read after the pipes are drawn, because the stream hangs on the link that the second
        // pipe makes at the sink's inlet.
        m_intoSink = PortOf(sink, 1)->GetConnPoint()->GetLinkStream();
        ASSERT_NE(m_intoSink, nullptr);
    }

    // The object's property of that name (its caption is "object-name").
    static CSimuProperty* PropertyOf(CBaseSimuObject* object, const char* name)
    {
        // The hyphen belongs to the match: "-流量" fits "S1-流量" but not "S1-质量流量", which merely ends
        // in the same word.
        const CString suffix = CString("-") + name;
        for (CSimuProperty* property : object->GetPropertySet()) {
            const CString caption = property->GetCaption();
            if (caption.Right(suffix.GetLength()) == suffix)
                return property;
        }
        // ASSERT cannot be used in a function that returns a value, so the failure is noted and
        // the caller receives null.
        ADD_FAILURE() << "no property " << name;
        return nullptr;
    }
    // Flow into the sink, the source's pressure, the valve's opening.
    std::vector<CSimuProperty*> TrendedItems() const
    {
        return {PropertyOf(m_intoSink, "流量"), PropertyOf(m_source, "压力"), PropertyOf(m_valve, "阀门开度")};
    }

    // The trend window maximised on top, where the mouse reaches it.
    void ShowTrendWindow() const
    {
        // The events are handled at once so that the window has its new size before a test aims
        // the mouse at it.
        TrendView()->GetParentFrame()->ActivateFrame(SW_SHOWMAXIMIZED);
        QApplication::processEvents();
    }

    void ClickTool(UINT id) const
    {
        // Clicks the button the tool bar made for the action instead of triggering the action, so
        // the command takes the user's way.
        QToolBar* bar = Graph()->GetFrame()->GetToolBar();
        QTest::mouseClick(bar->widgetForAction(Graph()->GetFrame()->GetToolAction(id)), Qt::LeftButton);
    }

    // The trended items added on the "曲线" page through the picker.
    void AddCurvesThroughPicker()
    {
        // Queued before ClickTool at the end, which does not return until the sheet is closed.
        WhenNextModalOpens<CPropertySheet>([this](CPropertySheet& sheet) {
            QTabBar& tabs = sheet.TabBar();
            // The third tab; the cast below fails the test if another page comes up.
            QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(2).center());
            auto* curves = dynamic_cast<CGraphicsPropertyPage*>(sheet.GetActivePage());
            ASSERT_NE(curves, nullptr);
            for (CSimuProperty* item : TrendedItems()) {
                // Each click on the add button opens a new picker and blocks until it closes, so
                // each item needs its own handler, set just before the click.
                WhenNextModalOpens<CSimuDataItemSelectDlg>([item](CSimuDataItemSelectDlg& picker) { PickDataItem(picker, item); });
                QTest::mouseClick(&curves->AddButton(), Qt::LeftButton);
            }
            // Closes the sheet, which lets the ClickTool below return.
            QTest::mouseClick(&sheet.OkButton(), Qt::LeftButton);
        });
        ClickTool(CGraphFrame::ID_PROPERTIES);
    }

    void Tick(int count)
    {
        // Calls the timer's handler directly, so a test gets exactly count steps however fast the
        // machine is.
        for (int tick = 0; tick < count; ++tick)
            Frame()->OnTimer(kRunTimerId);
    }

    // Null until DrawPlant has run. The fixture only points at these objects and does not delete
    // them.
    CSimuSource* m_source = nullptr;
    CSimuValve* m_valve = nullptr;
    CSimuStream* m_intoSink = nullptr;
};
