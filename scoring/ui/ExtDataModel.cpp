/*
 * Turns tool box types and port pairs into the nodes and links of a rule diagram. One table of
 * node kinds serves both the factory and the naming. New links pass a direction check and enter
 * the diagram through an undo action. After loading, the nodes rebuild their modules' port lists,
 * and GetNetworkItems then lists modules and links for the scoring side.
 */
#include "scoring/ui/ExtDataModel.h"

#include "platform/afx/Archive.h"
#include "platform/afx/PromptService.h"
#include "platform/diagramkit/FOLinkActions.h"
#include "scoring/ui/LogicConnectorShapes.h"
#include "scoring/ui/LogicGateShapes.h"
#include "scoring/ui/OperationLinkShape.h"
#include "scoring/ui/OperationPortShape.h"
#include "scoring/ui/OperationStepShapes.h"
#include "scoring/ui/RuleDiagramTypes.h"

#include <functional>

namespace draskel {

IMPLEMENT_SERIAL_IN_NAMESPACE(draskel, CExtDataModel, CFODataModel, VERSIONABLE_SCHEMA | 0)

namespace {

// One row of the node table: the type, the caption that also serves as base name, and a factory
// for an empty shape, which the caller still has to create in a box.
struct NodeKind {
    UINT type;
    const char* caption;
    std::function<std::unique_ptr<COperationNodeShape>()> make;
};

// Null means that the type is no node of this diagram; the callers then fall back to the kit's own
// handling. The table is built once, on the first call.
const NodeKind* FindNodeKind(UINT type)
{
    static const NodeKind kinds[] = {
        {kBasicalOperationType, "基本操作", [] { return std::make_unique<CBasicalOperationShape>(); }},
        {kParallelType, "同步", [] { return std::make_unique<CParallelShape>(); }},
        {kLogicAndType, "逻辑与", [] { return std::make_unique<CLogicAndShape>(); }},
        {kLogicOrType, "逻辑或", [] { return std::make_unique<CLogicOrShape>(); }},
        {kOperationActionSortType, "操作_动作排序", [] { return std::make_unique<COperationActionSortShape>(); }},
        {kLogicSourceType, "转接_SOURCE", [] { return std::make_unique<CLogicSourceShape>(); }},
        {kLogicSinkType, "转接_SINK", [] { return std::make_unique<CLogicSinkShape>(); }},
    };
    for (const NodeKind& kind : kinds) {
        if (kind.type == type)
            return &kind;
    }
    return nullptr;
}

// Direction 1 is an output and 0 an input. A null port or one of another class fails the cast and
// gives false.
bool IsPortOf(const CFOPortShape* port, int direction)
{
    const auto* operationPort = dynamic_cast<const COperationPortShape*>(port);
    return operationPort && operationPort->GetDirection() == direction;
}

constexpr int kDefaultHalfSide = 15;

} // namespace

CExtDataModel::CExtDataModel()
{
    DoInitData();
}

CRect CExtDataModel::NodeBox(const CRect& rect)
{
    const CRect normal = rect.Normalized();
    // Both limits must hold for a box to count as too small: 10 x 19 is replaced, while 10 x 20
    // and 11 x 5 are kept.
    if (!normal.IsRectEmpty() && !(normal.Width() <= 10 && normal.Height() < 20))
        return normal;
    // A plain click at (100, 50) gives the box from (85, 35) to (115, 65).
    return {normal.left - kDefaultHalfSide, normal.top - kDefaultHalfSide, normal.left + kDefaultHalfSide,
            normal.top + kDefaultHalfSide};
}

std::unique_ptr<CFODrawShape> CExtDataModel::DoCreateShapeByType(UINT type, CRect& rect, const CString& caption,
                                                                 const CFOToolBoxItem* item)
{
    if (type == 0)
        return nullptr;
    const NodeKind* kind = FindNodeKind(type);
    if (!kind)
        return CFODataModel::DoCreateShapeByType(type, rect, caption, item);
    std::unique_ptr<COperationNodeShape> node = kind->make();
    // Create takes its rectangle by reference, so it gets a local box and the caller's rectangle
    // stays as it was. The caption passed in is not used for nodes; the table's is.
    CRect box = NodeBox(rect);
    node->Create(box, kind->caption);
    node->UpdatePosition();
    return node;
}

CString CExtDataModel::CreateBaseName(UINT type)
{
    if (const NodeKind* kind = FindNodeKind(type))
        return kind->caption;
    return CFODataModel::CreateBaseName(type);
}

BOOL CExtDataModel::IsOwnShapeType(UINT type) const
{
    return IsRuleDiagramNodeType(type) || type == kOperationLinkType ? TRUE : CFODataModel::IsOwnShapeType(type);
}

CFOLinkShape* CExtDataModel::AddLinkShape(UINT, const std::vector<CPoint>& points, CFOPortShape* from,
                                          CFOPortShape* to, int)
{
    // Missing ports, or a link from a port to itself, are refused silently; only a wrong direction
    // brings up the message.
    if (!from || !to || from == to)
        return nullptr;
    // The ends are not swapped: a link drawn from an input to an output is refused as well.
    if (!IsPortOf(from, 1) || !IsPortOf(to, 0)) {
        AfxMessageBox("连接线方向错误！", MB_OK);
        return nullptr;
    }
    auto link = std::make_unique<COperationLinkShape>();
    link->Create(points, from, to);
    link->UpdatePosition();
    link->SetObjectCaption("");
    link->SetObjectName("");
    link->SetEndArrowType(FO_ARROW_FILLED);
    // Ownership moves to the model here, because the undo action works with the bare pointer.
    auto* raw = static_cast<COperationLinkShape*>(KeepDetached(std::move(link)));
    auto action = std::make_unique<CFOAddLinkAction>(this, raw);
    // The action needs both ports before Do runs it.
    action->SetFromPort(from);
    action->SetToPort(to);
    // The undo step marks the diagram changed until it is undone.
    Do(std::move(action));
    return raw;
}

void CExtDataModel::Serialize(CArchive& ar)
{
    CFODataModel::Serialize(ar);
    if (ar.IsStoring())
        return;
    // Links were read onto the ports without the modules' side.
    for (CFODrawShape* shape : GetFormObjects()) {
        // This has to follow the base class's read, since the node collects the links found on its
        // ports.
        if (auto* node = dynamic_cast<COperationNodeShape*>(shape))
            node->SyncPortList();
    }
}

// Each item holds either a module or a link, and the other pointer is null. The links stay owned
// by their shapes, so an item must not outlive its shape. Shapes of other classes are left out.
std::vector<OperationNetworkItem> CExtDataModel::GetNetworkItems() const
{
    std::vector<OperationNetworkItem> items;
    for (CFODrawShape* shape : GetFormObjects()) {
        if (auto* node = dynamic_cast<COperationNodeShape*>(shape))
            items.push_back({node->GetObjectName(), node->GetModule(), nullptr});
        else if (auto* link = dynamic_cast<COperationLinkShape*>(shape))
            items.push_back({link->GetObjectName(), nullptr, link->GetLink()});
    }
    return items;
}

} // namespace draskel
