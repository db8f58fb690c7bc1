#pragma once

// The workbench with a new project holding the engine and the process
// diagram, its diagram frame shown, and the mouse and keys of a user on
// the diagram's canvas.

#include "tests/workbench/diagram/PMDProjectFixture.h"

#include "platform/diagramkit/QtBridge.h"
#include "tests/support/qt/ToolBoxClicks.h"
#include "workbench/CommandIds.h"
#include "workbench/diagram/PMDFrame.h"
#include "workbench/diagram/PMDPageBox.h"
#include "workbench/diagram/PMDView.h"

#include <QListWidget>
#include <QTest>
#include <QToolBox>

#include <algorithm>

class PMDViewTest : public PMDProjectTest {
protected:
    void SetUp() override
    {
        PMDProjectTest::SetUp();
        Frame()->resize(1200, 900);
        Frame()->show();
        Project()->GetModeler()->DoConfig();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
        ASSERT_NE(View(), nullptr);
    }

    CPMDView* View() const { return dynamic_cast<CPMDView*>(Doc()->GetFirstView()); }
    CPMDFrame* DiagramFrame() const { return dynamic_cast<CPMDFrame*>(View()->GetParentFrame()); }
    QWidget* Surface() const { return View()->GetCanvasViewport(); }
    QPoint At(const CPoint& logical) const { return ToQPoint(View()->FOLPtoDP(logical)); }

    void Click(const CPoint& logical) { QTest::mouseClick(Surface(), Qt::LeftButton, {}, At(logical)); }
    void DoubleClick(const CPoint& logical) { QTest::mouseDClick(Surface(), Qt::LeftButton, {}, At(logical)); }
    void Drag(const CPoint& from, const CPoint& to)
    {
        QTest::mousePress(Surface(), Qt::LeftButton, {}, At(from));
        QTest::mouseMove(Surface(), At(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2)));
        QTest::mouseMove(Surface(), At(to));
        QTest::mouseRelease(Surface(), Qt::LeftButton, {}, At(to));
    }
    void Key(int key, Qt::KeyboardModifiers keys = {}) { QTest::keyClick(Surface(), Qt::Key(key), keys); }
    // A pipe drawn from one port to another.
    void DrawPipe(const CPMDPortShape* from, const CPMDPortShape* to)
    {
        Drag(from->GetSpotPoint(), to->GetSpotPoint());
    }

    CPMDPageBox* PageBox() const { return DiagramFrame()->GetPageBox(); }
    // Clicks the tool-box item of the kit type (shown first), then the
    // canvas at the point; the shape placed there, or null.
    CFODrawShape* Drop(UINT kitType, const CPoint& at)
    {
        Frame()->OnCmdMsg(ID_MODELER_SHOW_TOOLBOX, nullptr);
        if (!ClickToolBoxItem(*PageBox(), kitType)) return nullptr;
        const int before = Model()->GetShapeCount();
        Click(at);
        return Model()->GetShapeCount() == before + 1 ? Model()->GetShapeAt(before) : nullptr;
    }
    // The first port of the shape whose point has the direction.
    static CPMDPortShape* PortOf(CFODrawShape* shape, int direction)
    {
        auto* ports = dynamic_cast<CFODrawPortsShape*>(shape);
        for (int n = 0; ports != nullptr && n < ports->GetPortsCount(); ++n) {
            auto* port = dynamic_cast<CPMDPortShape*>(ports->GetPortAt(n));
            if (port != nullptr && port->GetConnPoint() != nullptr &&
                port->GetConnPoint()->GetStreamDirection() == direction)
                return port;
        }
        return nullptr;
    }

    bool EngineListsDevice(const CSimuConnDevice* device) const
    {
        const auto& devices = Engine()->GetSimuDeviceList();
        return std::find(devices.begin(), devices.end(), device) != devices.end();
    }
    bool EngineListsStream(const CSimuStream* stream) const
    {
        const auto& streams = Engine()->GetSimuStreamList();
        return std::find(streams.begin(), streams.end(), stream) != streams.end();
    }
    // The diagram's only pipe, or null.
    CPMDBaseLink* OnlyPipe() const
    {
        CPMDBaseLink* found = nullptr;
        for (CFODrawShape* shape : Model()->GetFormObjects()) {
            if (auto* pipe = dynamic_cast<CPMDBaseLink*>(shape)) {
                if (found != nullptr) return nullptr;
                found = pipe;
            }
        }
        return found;
    }
};
