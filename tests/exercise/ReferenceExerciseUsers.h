#pragma once

// What the users of one of the reference exercise's process values show,
// read as the user sees them: the DCS shapes as their page's repaint draws
// them, the control logic's blocks, the trend curve and the scoring tag of
// the item. For the tests that change what the users bind to (a device
// deleted, a name changed).

#include "controllogic/ui/Corvane.h"
#include "controllogic/ui/ExtDataModel.h"
#include "controllogic/ui/WendrelDoc.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/PIDControllerShape.h"
#include "dcs/ui/SimuDCSDataModel.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "platform/diagramkit/DC.h"
#include "platform/diagramkit/FODataModel.h"
#include "scoring/Draskel.h"
#include "trend/GraphProps.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/LurvaneView.h"
#include "trend/ui/Strovik.h"
#include "workbench/EvalutionSystemAgent.h"
#include "workbench/VelmoraProject.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>
#include <optional>

namespace exercise_users {

// The DCS shape whose tag is that (a PID faceplate's is its record's) on
// any page, or null.
template <typename Shape>
Shape* DcsShapeTagged(const char* tag)
{
    CDCSDocumentManager* pages = CHaldrin::GetDCSDocumentManager();
    for (const int key : pages->GetKeys()) {
        for (CFODrawShape* shape : pages->FindPage(key)->GetDataModel()->GetFormObjects()) {
            auto* found = dynamic_cast<Shape*>(shape);
            if (found == nullptr)
                continue;
            if constexpr (std::is_same_v<Shape, CPIDControllerShape>) {
                if (found->GetParameters().Tag == tag)
                    return found;
            } else if (found->m_strTag == tag) {
                return found;
            }
        }
    }
    return nullptr;
}

// The shape after its page's repaint drew it (only one page is shown at a
// time, and not while the diagram is), or null.
template <typename Shape>
Shape* DrawnDcsShapeTagged(const char* tag)
{
    Shape* shape = DcsShapeTagged<Shape>(tag);
    if (shape == nullptr)
        return nullptr;
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    CDC dc(&painter);
    shape->OnDraw(&dc);
    return shape;
}

// The control logic's first block of that kind the predicate chooses, or
// null.
template <typename Module>
Module* Block(const CVelmoraProject& project, const std::function<bool(Module&)>& chosen)
{
    for (CFODrawShape* shape : project.GetControlLogic()->GetActiveDoc()->GetExtDataModel()->GetFormObjects()) {
        auto* module = dynamic_cast<Module*>(shape->GetSLModule());
        if (module != nullptr && chosen(*module))
            return module;
    }
    return nullptr;
}

// The trend curve of the item, or null.
inline const CGraphProps* CurveOf(const CVelmoraProject& project, DWORD itemId)
{
    for (CLurvaneView* view : project.GetTrends()->GetTrendViewList()) {
        CGraphWnd& graph = *view->GetGraph();
        int position = 0;
        for (CGraphProps* curve = graph.GetFirstGraph(&position); curve; curve = graph.GetNextGraph(&position))
            if (curve->GetDataItemID() == itemId)
                return curve;
    }
    return nullptr;
}

// The newest sample of the item's scoring tag, or nothing without a tag.
inline std::optional<double> Scored(const CVelmoraProject& project, DWORD itemId)
{
    auto* agent = dynamic_cast<CEvalutionSystemAgent*>(project.GetScoreAgent());
    for (std::size_t n = 0; n < agent->GetTags().size(); ++n)
        if (agent->GetTags()[n].id == itemId)
            return agent->GetTagValue(static_cast<int>(n));
    return std::nullopt;
}

} // namespace exercise_users
