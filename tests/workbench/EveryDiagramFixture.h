#pragma once

// The workbench with a project holding every kind of diagram: the process
// diagram, the control logic, the scoring rules and a DCS page.

#include "tests/workbench/dcs/DCSWorkbenchFixture.h"

#include "controllogic/ui/Corvane.h"
#include "controllogic/ui/WendrelDoc.h"
#include "platform/diagramkit/FODrawView.h"
#include "platform/diagramkit/FOStaticShape.h"
#include "platform/diagramkit/QtBridge.h"
#include "scoring/Draskel.h"
#include "scoring/ui/DraskelDoc.h"
#include "workbench/ProcessModeler.h"
#include "workbench/diagram/PMDDoc.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <vector>

class EveryDiagramTest : public DCSWorkbenchTest {
protected:
    struct Diagram {
        const char* what;
        CFODrawView* view;
    };

    // A new project of that name with every module that draws a diagram,
    // and DCS page 1.1; its diagrams' views in the order above.
    std::vector<Diagram> CreateProjectWithEveryDiagram(const char* name)
    {
        NewProjectSettings settings = DcsSettings(name);
        for (const ProjectModule module : {ProjectModule::Modeler, ProjectModule::ControlLogic, ProjectModule::Scoring})
            settings.modules.Set(module);
        EXPECT_TRUE(m_app.CreateProject(settings));
        AddPage(1, 1);
        CDraskelDoc& rules = dynamic_cast<CDraskelDoc&>(*Project()->GetScoring()->GetActiveDoc());
        return {
            {"流程图", dynamic_cast<CFODrawView*>(Project()->GetModeler()->GetActiveDoc()->GetFirstView())},
            {"内控图", dynamic_cast<CFODrawView*>(Project()->GetControlLogic()->GetActiveDoc()->GetFirstView())},
            {"评分规则图", dynamic_cast<CFODrawView*>(rules.GetFirstView())},
            {"DCS画面", View(0)},
        };
    }

    // A text box put straight into the model: no undo step, no mark.
    static CFODrawShape* Label(CFODataModel& model, CRect box, const char* text)
    {
        auto label = std::make_unique<CFOStaticShape>();
        label->Create(box, text);
        CFODrawShape* shape = label.get();
        model.InsertShape(std::move(label));
        return shape;
    }

    // The label dragged by (100, 60) with the mouse, in design mode as the
    // user puts a page that left it, its window activated first.
    static void DragLabel(CFODrawView& view, const CFODrawShape& label)
    {
        view.GetParentFrame()->ActivateFrame();
        view.GetCurrentModel()->SetDesignMode(TRUE);
        QWidget& canvas = *view.GetCanvasViewport();
        const auto at = [&view](const CPoint& logical) { return ToQPoint(view.FOLPtoDP(logical)); };
        const CPoint from = label.GetSnapRect().CenterPoint();
        QTest::mousePress(&canvas, Qt::LeftButton, {}, at(from));
        QTest::mouseMove(&canvas, at(from + CPoint(50, 30)));
        QTest::mouseMove(&canvas, at(from + CPoint(100, 60)));
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at(from + CPoint(100, 60)));
    }
};
