/*
 * Builds the control diagram's blocks and links, names them and tells a listener when the content
 * changes. Blocks come from the block table: a type found there gives the shape class, the default
 * size and the base of its names, while other types fall through to the base model. Links join an
 * output port to an input port and enter through an undoable action. For a solver run the model
 * gathers its graph by asking each shape that can take part to add itself.
 */
#include "controllogic/ui/ExtDataModel.h"

#include "controllogic/SLBlockTable.h"
#include "controllogic/SLPort.h"
#include "controllogic/WendrelGraph.h"
#include "controllogic/ui/SLBaseLink.h"
#include "controllogic/ui/WendrelGraphMember.h"
#include "controllogic/ui/WendrelPortShape.h"
#include "platform/afx/Archive.h"
#include "platform/afx/PromptService.h"
#include "platform/diagramkit/FOLinkActions.h"
#include "processdata/ProcessDataBinder.h"

namespace corvane {

IMPLEMENT_SERIAL_IN_NAMESPACE(corvane, CExtDataModel, CFODataModel, 0)

namespace {

const char* const kNotFromOutput = "连接线不能从非输出端口开始！";
const char* const kNotToInput = "连接线不能在非输入端口结束！";

// A null port, or one of another class, fails the cast and gives false, so a link with a loose end
// is refused as well.
bool IsPortOf(const CFOPortShape* port, int direction)
{
    const auto* blockPort = dynamic_cast<const CWendrelPortShape*>(port);
    return blockPort != nullptr && blockPort->GetDirection() == direction;
}

// The box of a new block: the rectangle, normalised, unless it is empty or
// at most 10 wide and less than 20 high; then the kind's default size
// centred on the rectangle's first corner.
CRect BlockBox(const CRect& rect, int width, int height)
{
    const CRect normal = rect.Normalized();
    // A drag of 10 by 19 falls back to the default size, while 11 by 5 or 10 by 20 is kept.
    if (!normal.IsRectEmpty() && (normal.Width() > 10 || normal.Height() >= 20)) return normal;
    // For a kind 60 wide and 40 high, a click at (100, 100) gives the box 70, 80, 130, 120.
    return {rect.left - width / 2, rect.top - height / 2, rect.left + width / 2, rect.top + height / 2};
}

} // namespace

CExtDataModel::CExtDataModel()
{
    SetAllowHoleLink(FALSE);
    DoInitData();
}

void CExtDataModel::DoInitData()
{
    // The base's settings come first so that those below stand over them.
    CFODataModel::DoInitData();
    SetPrintOrientation(2);
    SetSnapToGrid(FALSE);
    SetDesignMode(TRUE);
}

std::unique_ptr<CFODrawShape> CExtDataModel::DoCreateShapeByType(UINT type, CRect& rect, const CString& caption,
                                                                 const CFOToolBoxItem* item)
{
    if (type == 0) return nullptr;
    const SLBlockRow* row = FindSLBlockRow(type);
    if (row == nullptr) return CFODataModel::DoCreateShapeByType(type, rect, caption, item);
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject(row->shapeClass));
    // The object stays owned by made until the cast has succeeded, so one of the wrong class is
    // deleted on return. Only then does ownership move to the shape pointer.
    auto* shape = dynamic_cast<CFODrawShape*>(made.get());
    if (shape == nullptr) return nullptr;
    made.release();
    std::unique_ptr<CFODrawShape> block(shape);
    CRect box = BlockBox(rect, row->width, row->height);
    block->Create(box, CString());
    block->UpdatePosition();
    // The block is not yet in the model, so its own caption and name cannot collide with the ones
    // sought here.
    block->SetObjectCaption(GetUniqueCaption(type));
    block->SetObjectName(GetUniqueName(type));
    return block;
}

// Null, for a type outside the table or a row with an empty base, sends the callers to the base
// model's naming.
const char* CExtDataModel::UniqueBase(UINT type)
{
    const SLBlockRow* row = FindSLBlockRow(type);
    return row != nullptr && row->captionBase[0] != '\0' ? row->captionBase : nullptr;
}

CString CExtDataModel::GetUniqueName(UINT type)
{
    const char* base = UniqueBase(type);
    return base == nullptr ? CFODataModel::GetUniqueName(type) : FirstFreeListedName(base);
}

CString CExtDataModel::GetUniqueCaption(UINT type)
{
    const char* base = UniqueBase(type);
    return base == nullptr ? CFODataModel::GetUniqueCaption(type) : FirstFreeCaption(base);
}

CFOLinkShape* CExtDataModel::AddLinkShape(UINT type, const std::vector<CPoint>& points, CFOPortShape* from,
                                          CFOPortShape* to, int flag)
{
    // Both the kit's own link type and the general FO_COMP_LINK become a CSLBaseLink, so neither
    // gets round the port checks below.
    if (type != CSLBaseLink::kKitType && type != FO_COMP_LINK)
        return CFODataModel::AddLinkShape(type, points, from, to, flag);
    // The start is checked before the end, so a link wrong at both ends brings up one message.
    if (!IsPortOf(from, SL_PORT_OUTPUT)) {
        AfxMessageBox(kNotFromOutput, MB_OK);
        return nullptr;
    }
    if (!IsPortOf(to, SL_PORT_INPUT)) {
        AfxMessageBox(kNotToInput, MB_OK);
        return nullptr;
    }
    auto link = std::make_unique<CSLBaseLink>();
    link->Create(points, from, to);
    link->UpdatePosition();
    // The base model's naming is called by name, which bypasses the table lookup of this class's
    // override.
    link->SetObjectName(CFODataModel::GetUniqueName(FO_COMP_LINK));
    link->SetObjectCaption(CString());
    // Flag 1 puts an arrow at the end, flag 2 at both ends; with other values the arrows stay as
    // the link was created.
    if (flag == 1 || flag == 2) link->SetEndArrowType(FO_ARROW_FILLED);
    if (flag == 2) link->SetStartArrowType(FO_ARROW_FILLED);
    // Ownership leaves this function here; the action and the caller get a plain pointer.
    auto* added = static_cast<CFOLinkShape*>(KeepDetached(std::move(link)));
    auto action = std::make_unique<CFOAddLinkAction>(this, added);
    action->SetFromPort(from);
    action->SetToPort(to);
    // The undo step marks the diagram changed until it is undone.
    Do(std::move(action));
    return added;
}

std::unique_ptr<CFODrawShape> CExtDataModel::DoCreatePastedShape(const CFODrawShape& copy)
{
    return WithPastedBinding(CFODataModel::DoCreatePastedShape(copy));
}

BOOL CExtDataModel::IsOwnShapeType(UINT type) const
{
    return type == CSLBaseLink::kKitType || FindSLBlockRow(type) != nullptr ? TRUE : CFODataModel::IsOwnShapeType(type);
}

// A link lying over a block would catch the click, so a link hit gives way to a visible block at
// the same point. Any other hit, or none, is returned unchanged.
CFODrawShape* CExtDataModel::HitTest(const CPoint& point) const
{
    CFODrawShape* hit = CFODataModel::HitTest(point);
    if (dynamic_cast<CFOLinkShape*>(hit) == nullptr) return hit;
    // Searching from the end lets the last shape in the order win where blocks overlap.
    for (int i = GetShapeCount() - 1; i >= 0; --i) {
        CFODrawShape* shape = GetShapeAt(i);
        if (shape->GetSLModule() != nullptr && shape->IsVisible() && shape->PtInShape(point)) return shape;
    }
    return hit;
}

void CExtDataModel::CollectWendrelGraph(CWendrelGraph& graph) const
{
    for (CFODrawShape* shape : GetFormObjects()) {
        // Shapes that are no graph members, such as plain drawing shapes, are passed over.
        if (auto* member = dynamic_cast<CWendrelGraphMember*>(shape)) member->AddToWendrelGraph(graph);
    }
}

void CExtDataModel::NotifyChange() const
{
    // Without a listener nothing happens, so the model also works alone.
    if (m_onChange) m_onChange();
}

void CExtDataModel::OnShapesInserted(const CFODrawShapeList& shapes)
{
    // The base acts first, so the listener finds the change already made; removal and reset keep
    // the same order.
    CFODataModel::OnShapesInserted(shapes);
    NotifyChange();
}

void CExtDataModel::OnShapesRemoved(const CFODrawShapeList& shapes)
{
    CFODataModel::OnShapesRemoved(shapes);
    NotifyChange();
}

void CExtDataModel::ResetContent()
{
    CFODataModel::ResetContent();
    NotifyChange();
}

void CExtDataModel::Serialize(CArchive& ar)
{
    CFODataModel::Serialize(ar);
    // Loading replaces the content and is reported once it has been read; saving changes nothing
    // and stays silent.
    if (!ar.IsStoring()) NotifyChange();
}

} // namespace corvane
