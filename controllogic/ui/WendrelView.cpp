/*
 * Handles mouse, menu, handle and command input on a control-logic diagram. Commands are mapped in
 * the constructor, and the settings and faceplate commands both act on SelectedBlock, so mouse
 * handlers set the selection first and then call them. Accepted settings are passed to the
 * document, which informs the solver and the module. Delete and paste wrap the kit's versions:
 * faceplates are closed before a delete, and tags are compared after a paste.
 */
#include "controllogic/ui/WendrelView.h"

#include "controllogic/SLBaseCtrlModule.h"
#include "controllogic/SLCtrlFaceplate.h"
#include "controllogic/ui/SLBaseLink.h"
#include "controllogic/ui/SLBlockShape.h"
#include "controllogic/ui/WendrelCommandIds.h"
#include "controllogic/ui/WendrelDoc.h"

#include "platform/afx/PromptService.h"

#include <QMenu>

#include <algorithm>


IMPLEMENT_DYNCREATE(CWendrelView, CFODrawView)

namespace {

// Any shape that carries a module counts as a block, so code that got its shape through this test
// may use the module without a null check.
bool IsBlock(const CFODrawShape* shape) { return shape != nullptr && shape->GetSLModule() != nullptr; }

// The tag of a controller block, empty for other shapes.
CString ControllerTag(const CFODrawShape* shape)
{
    // A null shape, a link or a block of another kind ends as a null pointer here and so yields an
    // empty tag.
    const auto* controller = IsBlock(shape) ? dynamic_cast<const CSLBaseCtrlModule*>(shape->GetSLModule()) : nullptr;
    return controller != nullptr ? controller->GetTag() : CString();
}

const char* const kSharedTagMessage =
    "粘贴的PID控制器与图中已有的控制器使用同一位号，一个位号只能由一个控制器使用，请修改位号：";

} // namespace

CWendrelView::CWendrelView()
{
    // Links are drawn with the block-link tool only.
    SetPortLinking(FALSE);
    MapWendrelCommands();
}

CWendrelView::~CWendrelView() = default;

void CWendrelView::MapWendrelCommands()
{
    // Both block commands share this test, so they are greyed out when nothing, several shapes or
    // a link is selected.
    const auto withBlock = [this](CCmdUI* ui) { ui->Enable(SelectedBlock() != nullptr); };
    MapCommand(ID_MENU_SL_PROPERTY, [this] { OnMenuSlProperty(); });
    MapUpdate(ID_MENU_SL_PROPERTY, withBlock);
    MapCommand(ID_WENDREL_BASELINK, [this] { OnWendrelBaselink(); });
    MapUpdate(ID_WENDREL_BASELINK, [this](CCmdUI* ui) {
        ui->Enable(GetCurrentModel() != nullptr && GetCurrentModel()->IsDesignMode());
    });
    MapCommand(ID_WENDREL_CREATE_CTRLFACER, [this] { OnWendrelCreateCtrlfacer(); });
    MapUpdate(ID_WENDREL_CREATE_CTRLFACER, withBlock);
}

CWendrelDoc* CWendrelView::GetWendrelDoc() const { return dynamic_cast<CWendrelDoc*>(GetDocument()); }

void CWendrelView::OnInitialUpdate()
{
    // The model is set before the base class's initial update, so that update already finds it.
    if (CWendrelDoc* document = GetWendrelDoc()) SetCurrentModel(document->GetModel());
    CFODrawView::OnInitialUpdate();
}

void CWendrelView::DoChangeModel(CFODataModel* model)
{
    if (model != nullptr) SetWendrelPageLook(*model);
}

CFODrawShape* CWendrelView::SelectedBlock() const
{
    const CFODrawShapeList& selection = GetSelectShapes();
    // With two blocks selected the result is null: the commands work on one block at a time.
    return selection.size() == 1 && IsBlock(selection.front()) ? selection.front() : nullptr;
}

void CWendrelView::OnMenuSlProperty()
{
    CFODrawShape* block = SelectedBlock();
    if (block == nullptr) return;
    // Has to precede the settings call, so that the block knows its parent window by then.
    if (auto* part = dynamic_cast<CSLBlockPart*>(block)) part->SetParentWnd(this);
    // On a false result nothing is repainted and the solver keeps its order.
    if (!block->ConfigWendrelModuleProperty()) return;
    UpdateShapes({block}, CPoint(0, 0));
    if (CWendrelDoc* document = GetWendrelDoc()) document->OnBlockEdited();
}

void CWendrelView::OnWendrelBaselink() { BeginCreateLink(CSLBaseLink::kKitType); }

void CWendrelView::OnWendrelCreateCtrlfacer()
{
    CFODrawShape* block = SelectedBlock();
    // The command is enabled for every single block, so a block without an indicator is turned
    // away here.
    if (block != nullptr && block->GetSLModule()->HasIndicator()) block->GetSLModule()->CreateCtrlFacer();
}

void CWendrelView::OnTestMenu()
{
    // The switch belongs to the link class, not to one link, so the whole canvas is repainted.
    CSLBaseLink::ToggleValuesShown();
    GetCanvasViewport()->update();
}

void CWendrelView::GetCurrentModeSelectShape(const CPoint& point)
{
    CFODataModel* model = GetCurrentModel();
    // In design mode the selection is left to the kit, whose editing depends on it.
    if (model == nullptr || model->IsDesignMode()) return;
    // The mouse gives device coordinates, while the hit test works in the diagram's logical ones.
    CFODrawShape* shape = model->HitTest(FODPtoLP(point));
    if (shape != nullptr) SelectShape(shape);
    else DeselectAll();
}

void CWendrelView::OnLButtonDown(UINT flags, const CPoint& point)
{
    // Selects first, so the kit's press handling already sees the new selection.
    GetCurrentModeSelectShape(point);
    CFODrawView::OnLButtonDown(flags, point);
}

void CWendrelView::OnLButtonDblClk(UINT flags, const CPoint& point)
{
    // In design mode too: a Ctrl press before may have toggled the
    // selection.
    if (CFODataModel* model = GetCurrentModel()) {
        if (CFODrawShape* shape = model->HitTest(FODPtoLP(point))) SelectShape(shape);
    }
    // Relies on the selection made just above, since both commands look the block up again through
    // SelectedBlock.
    if ((flags & MK_CONTROL) != 0) OnWendrelCreateCtrlfacer();
    else OnMenuSlProperty();
    CFODrawView::OnLButtonDblClk(flags, point);
}

void CWendrelView::OnRButtonDown(UINT flags, const CPoint& point)
{
    GetCurrentModeSelectShape(point);
    CFODrawView::OnRButtonDown(flags, point);
}

void CWendrelView::OnCanvasContextMenu(const QPoint& globalPosition)
{
    if (GetCurrentModel() == nullptr || GetSelectShapes().empty()) return;
    QMenu menu(this);
    QAction* property = menu.addAction(QStringLiteral("属性(&P)"), [this] { OnMenuSlProperty(); });
    property->setEnabled(SelectedBlock() != nullptr);
    // exec returns only when the menu has closed, so the menu can live on the stack.
    menu.exec(globalPosition);
}

std::vector<CFOHandle> CWendrelView::DoGenInitItems(const CFODrawShape* shape) const
{
    if (IsBlock(shape)) {
        const CRect box = shape->GetSnapRect();
        // The handle sits at the top right corner of the block's box, and the list returned here
        // replaces the kit's.
        return {{kPropertyHandle, CPoint(box.right, box.top)}};
    }
    if (dynamic_cast<const CSLBaseLink*>(shape) != nullptr) return {};
    return CFODrawView::DoGenInitItems(shape);
}

void CWendrelView::DoWhenClickAddi(int id, CFODrawShape* shape)
{
    // The shape is only tested for null. The settings open for the selected block, so nothing
    // opens while several shapes are selected.
    if (id == kPropertyHandle && shape != nullptr) OnMenuSlProperty();
}

void CWendrelView::DoDeleteAction()
{
    // Runs before the kit's delete, while the selected shapes and their modules still exist. A
    // shape without a module gives a null controller and is skipped.
    for (CFODrawShape* shape : GetSelectShapes()) {
        auto* controller = dynamic_cast<CSLBaseCtrlModule*>(shape->GetSLModule());
        CSLCtrlFaceplate* faceplate = controller != nullptr ? controller->GetFaceplate() : nullptr;
        if (faceplate == nullptr) continue;
        // Both forget each other before the window goes.
        faceplate->SetCtrlModule(nullptr);
        faceplate->CloseFaceplate();
    }
    CFODrawView::DoDeleteAction();
}

void CWendrelView::OnFOPEditPaste()
{
    CFODataModel* model = GetCurrentModel();
    // An unchanged count means nothing was pasted. The selection is then the old one and must not
    // be checked.
    const int shapesBefore = model != nullptr ? model->GetShapeCount() : 0;
    CFODrawView::OnFOPEditPaste();
    // The shapes a paste made are the selection.
    if (model == nullptr || model->GetShapeCount() == shapesBefore) return;
    CString names;
    // Joins the tags into one text, so two shared tags "A1" and "A2" read "A1、A2".
    for (const CString& tag : SharedControllerTags(GetSelectShapes())) names += (names.IsEmpty() ? "" : "、") + tag;
    if (!names.IsEmpty()) AfxMessageBox(CString(kSharedTagMessage) + names, MB_OK | MB_ICONWARNING);
}

std::vector<CString> CWendrelView::SharedControllerTags(const CFODrawShapeList& pasted) const
{
    std::vector<CString> shared;
    const auto listed = [](const std::vector<CString>& tags, const CString& tag) {
        // Case is ignored, so "pic1" and "PIC1" count as the same tag.
        return std::any_of(tags.begin(), tags.end(), [&tag](const CString& other) { return other.CompareNoCase(tag) == 0; });
    };
    std::vector<CString> others;
    for (CFODrawShape* shape : GetCurrentModel()->GetFormObjects()) {
        const CString tag = ControllerTag(shape);
        // Pasted shapes are already in the model and are left out here, otherwise each pasted tag
        // would match itself.
        if (!tag.IsEmpty() && std::find(pasted.begin(), pasted.end(), shape) == pasted.end()) others.push_back(tag);
    }
    for (CFODrawShape* shape : pasted) {
        const CString tag = ControllerTag(shape);
        // Listed once however often it was pasted: two pasted controllers tagged "A1" beside an
        // existing "A1" give one entry.
        if (!tag.IsEmpty() && listed(others, tag) && !listed(shared, tag)) shared.push_back(tag);
    }
    return shared;
}

