/*
 * Puts shapes into a model and takes them out again, as a pair of actions that undo each other.
 * Removal records each shape's index and each link's two ports while it runs, and its undo action
 * hands these to the add action. So a removal must be executed before its GetUndoAction is asked
 * for. Both hold plain pointers and delete no shape; the model attaches and detaches them.
 */
#include "platform/diagramkit/FOCompsActions.h"

#include "platform/diagramkit/FODataModel.h"
#include "platform/diagramkit/FOLinkShape.h"
#include "platform/diagramkit/FOPortShape.h"

#include <algorithm>
#include <numeric>

IMPLEMENT_DYNAMIC(CFOAddCompsAction, CFOAction)
IMPLEMENT_DYNAMIC(CFORemoveCompsAction, CFOAction)

CFOAddCompsAction::CFOAddCompsAction(CFODataModel* model, CFODrawShapeList shapes, std::vector<int> indices,
                                     std::vector<CFOLinkEnds> linkEnds)
    : CFOAction(model), m_shapes(std::move(shapes)), m_indices(std::move(indices)), m_linkEnds(std::move(linkEnds))
{
    // One index per shape: missing ones become -1, meaning no recorded place.
    m_indices.resize(m_shapes.size(), -1);
}

BOOL CFOAddCompsAction::Execute()
{
    CFODataModel* model = GetModel();
    // Back to their places, lowest index first, so each index is right when
    // its shape goes in.
    std::vector<std::size_t> order(m_shapes.size());
    std::iota(order.begin(), order.end(), 0);
    // Shapes taken from places 4 and 1 go back as 1, then 4; the other way round, the later insert
    // at 1 would push the first to 5. Shapes without a place sort last, and the stable sort keeps
    // their given order.
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const int ia = m_indices[a] < 0 ? INT32_MAX : m_indices[a];
        const int ib = m_indices[b] < 0 ? INT32_MAX : m_indices[b];
        return ia < ib;
    });
    BOOL any = FALSE;
    for (std::size_t i : order) {
        // Only shapes the model holds as detached are attached, so a repeated run inserts nothing
        // twice.
        if (!model->IsDetached(m_shapes[i])) continue;
        model->AttachShape(m_shapes[i], m_indices[i]);
        any = TRUE;
    }
    for (const CFOLinkEnds& ends : m_linkEnds) {
        // Both sides of the connection are restored, the port's list of links and the link's own
        // port pointers. Either end may be null.
        if (ends.from != nullptr) ends.from->AddLinkShape(ends.link);
        if (ends.to != nullptr) ends.to->AddLinkShape(ends.link);
        ends.link->SetFromPort(ends.from);
        ends.link->SetToPort(ends.to);
    }
    if (any) model->OnShapesInserted(m_shapes);
    return any;
}

std::unique_ptr<CFOAction> CFOAddCompsAction::GetUndoAction() const
{
    return std::make_unique<CFORemoveCompsAction>(GetModel(), m_shapes);
}

std::unique_ptr<CFOAction> CFOAddCompsAction::GetRedoAction() const
{
    return std::make_unique<CFOAddCompsAction>(GetModel(), m_shapes, m_indices, m_linkEnds);
}

CFORemoveCompsAction::CFORemoveCompsAction(CFODataModel* model, CFODrawShapeList shapes)
    : CFOAction(model), m_shapes(std::move(shapes))
{
}

BOOL CFORemoveCompsAction::Execute()
{
    CFODataModel* model = GetModel();
    CFODrawShapeList present;
    // Links attached to the shapes go with them. A link may be named both by the caller and by its
    // shape, so duplicates are dropped, as are shapes not in the model.
    for (CFODrawShape* shape : model->WithAttachedLinks(m_shapes)) {
        if (shape != nullptr && model->IndexOf(shape) >= 0 &&
            std::find(present.begin(), present.end(), shape) == present.end())
            present.push_back(shape);
    }
    if (present.empty()) return FALSE;
    // From here on the action stands for what it really removed, so undo brings back the attached
    // links too.
    m_shapes = present;
    m_indices.clear();
    // All indices are read before the first detach, while they still refer to the full list; the
    // add action's lowest-first order relies on that.
    for (CFODrawShape* shape : m_shapes) m_indices.push_back(model->IndexOf(shape));
    m_linkEnds.clear();
    for (CFODrawShape* shape : m_shapes) {
        CFOLinkShape* link = shape->AsLink();
        if (link == nullptr) continue;
        // The ports are noted before the link's pointers are cleared below, or undo could not
        // reconnect it.
        CFOLinkEnds ends{link, link->GetFromPort(), link->GetToPort()};
        if (ends.from != nullptr) ends.from->RemoveLinkShape(link);
        if (ends.to != nullptr) ends.to->RemoveLinkShape(link);
        link->SetFromPort(nullptr);
        link->SetToPort(nullptr);
        m_linkEnds.push_back(ends);
    }
    for (CFODrawShape* shape : m_shapes) model->DetachShape(shape);
    model->OnShapesRemoved(m_shapes);
    return TRUE;
}

std::unique_ptr<CFOAction> CFORemoveCompsAction::GetUndoAction() const
{
    return std::make_unique<CFOAddCompsAction>(GetModel(), m_shapes, m_indices, m_linkEnds);
}

std::unique_ptr<CFOAction> CFORemoveCompsAction::GetRedoAction() const
{
    return std::make_unique<CFORemoveCompsAction>(GetModel(), m_shapes);
}
