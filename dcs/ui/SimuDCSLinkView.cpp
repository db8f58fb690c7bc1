/*
 * Turns the mouse and menu events of a page's canvas into calls on its shapes, its model and the
 * page manager. Commands are mapped once in the constructor, and the context menu sends its picks
 * through the same map, so a command's enabling and its handler stay in one place. Double-clicks
 * are hit-tested on the model and passed to the shape found. Renaming, switching the edit state
 * and deleting work on the page's key or model and leave the view itself without state of its own.
 */
#include "dcs/ui/SimuDCSLinkView.h"

#include "dcs/DCSPageKey.h"
#include "dcs/HaldrinState.h"
#include "dcs/UINameManager.h"
#include "dcs/ui/DCSCommandIds.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/SetModeValueDlg.h"
#include "dcs/ui/SimuDCSChildFrame.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "dcs/ui/UINameSettingDlg.h"
#include "platform/afx/PromptService.h"

#include <QMenu>
#include <QWidget>

IMPLEMENT_DYNCREATE(CSimuDCSLinkView, CFODrawView)

namespace {

struct PageCommand {
    UINT id;
    const char* text;
};

// The "修改名称" menu; 0 stands for a separator.
constexpr PageCommand kPageMenu[] = {
    {ID_DCS_MODIFY_PAGE_NAME, "修改画面名称"}, {ID_DCS_MODIFY_SECTION_NAME, "修改工段名称"},
    {ID_DCS_SWITCH_EDIT_STATE, "编辑状态切换"}, {0, nullptr},
    {ID_DCS_SHOW_TOOLBOX, "显示功能组件"},     {ID_DCS_HIDE_TOOLBOX, "隐藏功能组件"},
    {0, nullptr},                               {ID_DCS_DELETE_PAGE, "删除当前画面"},
};

} // namespace

CSimuDCSLinkView::CSimuDCSLinkView() { MapPageCommands(); }

CSimuDCSLinkView::~CSimuDCSLinkView() = default;

// Runs from the constructor, before the view has a frame or document; the handlers therefore look
// these up when they are called, not here.
void CSimuDCSLinkView::MapPageCommands()
{
    MapCommand(ID_DCS_MODIFY_PAGE_NAME, [this] { OnModifyUIName(); });
    MapCommand(ID_DCS_MODIFY_SECTION_NAME, [this] { OnModifySectionName(); });
    MapCommand(ID_DCS_SWITCH_EDIT_STATE, [this] { OnSwitchEditState(); });
    MapUpdate(ID_DCS_SWITCH_EDIT_STATE, [](CCmdUI* ui) { ui->Enable(CanSwitchEditState()); });
    MapCommand(ID_DCS_DELETE_PAGE, [this] { OnDeleteCurrentView(); });
    MapCommand(ID_DCS_SHOW_TOOLBOX, [this] {
        if (CSimuDCSChildFrame* frame = GetPageFrame())
            frame->ShowFileBar();
    });
    MapCommand(ID_DCS_HIDE_TOOLBOX, [this] {
        if (CSimuDCSChildFrame* frame = GetPageFrame())
            frame->HideFileBar();
    });
    // With a page frame, one of the show and hide commands is enabled, depending on the bar's
    // state; without one both are greyed.
    MapUpdate(ID_DCS_SHOW_TOOLBOX, [this](CCmdUI* ui) {
        const CSimuDCSChildFrame* frame = GetPageFrame();
        ui->Enable(frame && !frame->FileBarState());
    });
    MapUpdate(ID_DCS_HIDE_TOOLBOX, [this](CCmdUI* ui) {
        const CSimuDCSChildFrame* frame = GetPageFrame();
        ui->Enable(frame && frame->FileBarState());
    });
}

CSimuDCSDoc* CSimuDCSLinkView::GetPageDocument() const { return dynamic_cast<CSimuDCSDoc*>(GetDocument()); }

CSimuDCSChildFrame* CSimuDCSLinkView::GetPageFrame() const
{
    return dynamic_cast<CSimuDCSChildFrame*>(GetParentFrame());
}

void CSimuDCSLinkView::OnInitialUpdate()
{
    // The model is set before the kit's initial update, which then already finds the page's own
    // model as the current one.
    if (CSimuDCSDoc* document = GetPageDocument())
        SetCurrentModel(document->GetModel());
    CFODrawView::OnInitialUpdate();
}

void CSimuDCSLinkView::OnLButtonDblClk(UINT flags, const CPoint& point)
{
    if (flags & MK_SHIFT)
        return;
    CFODataModel* model = GetCurrentModel();
    // The hit test needs page coordinates, while the point comes in canvas pixels; the shape later
    // gets a third form, the screen position.
    CFODrawShape* shape = model ? model->HitTest(FODPtoLP(point)) : nullptr;
    if (shape == nullptr)
        return;
    // Shapes place their dialogs at the double-click point on the screen.
    const QPoint screen = GetCanvasViewport()->mapToGlobal(QPoint(point.x, point.y));
    // The flags go on unchanged because shapes choose by them: the switch opens its faceplate for
    // MK_LBUTTON alone and the data-source dialog for other combinations.
    shape->OnLButtonDblClk(flags, CPoint(screen.x(), screen.y()));
    // Shows at once what the dialog changed, instead of waiting for the next step of the
    // simulation.
    OnUpdateIndicators();
}

// The range takes in the switch indicator (6003) but not the switch (6005), which is no
// CFOLiveShape and reads its item when it is drawn.
bool CSimuDCSLinkView::IsLiveShapeType(UINT type)
{
    // PID controller, data instrument, switch indicator, level instrument.
    return type >= 6001 && type <= 6004;
}

void CSimuDCSLinkView::OnUpdateIndicators()
{
    CFODataModel* model = GetCurrentModel();
    // A page whose canvas is hidden is not stepped; its instruments catch up on the first call
    // after it is shown again.
    if (model == nullptr || !GetCanvasViewport()->isVisible())
        return;
    const CRect shown = GetShownLogicalRect();
    // The filter tests the type first, then whether the shape's outer rectangle meets the part in
    // view. A shape scrolled out of view is not stepped and keeps its last state until a later
    // call finds it in view.
    RepaintChangedShapes(StepLiveShapes(model->GetLiveShapes(), [&shown](const CFODrawShape& shape) {
        return IsLiveShapeType(shape.GetType()) && shape.GetMaxRect().Intersects(shown);
    }));
}

void CSimuDCSLinkView::OnCanvasContextMenu(const QPoint& globalPosition)
{
    QMenu menu(this);
    QMenu* page = menu.addMenu(QStringLiteral("修改名称"));
    for (const PageCommand& command : kPageMenu) {
        if (command.id == 0) {
            page->addSeparator();
            continue;
        }
        // The id is captured by value, so the action does not depend on the loop's variable when
        // it is picked.
        QAction* action = page->addAction(QString::fromUtf8(command.text),
                                          [this, id = command.id] { OnCmdMsg(id, nullptr); });
        // Asks the update handlers for the state before the menu opens; the edit-state entry, for
        // example, is greyed unless the run status is 0.
        CCmdUI state(command.id);
        OnCmdMsg(command.id, &state);
        action->setEnabled(state.IsEnabled());
    }
    if (IsEditable()) {
        menu.addSeparator();
        AddEditingItems(menu);
    }
    menu.exec(globalPosition);
}

void CSimuDCSLinkView::RenameThroughDialog(bool section)
{
    CUINameManager* names = CHaldrinState::GetUINameManager();
    const CSimuDCSDoc* document = GetPageDocument();
    if (names == nullptr || document == nullptr)
        return;
    // The key serves both cases: it names the page directly, and the section index is derived from
    // it.
    const int key = document->GetPageKey();
    const int sectionIndex = DCSSectionIndexOf(key);
    CUINameSettingDlg dialog(this);
    dialog.m_strName = section ? names->GetSectionName(sectionIndex) : names->GetUIName(key);
    dialog.m_strTitle = section ? "当前工段名称设置" : "当前画面名称设置";
    if (dialog.DoModal() != IDOK)
        return;
    if (section)
        names->SetSectionName(dialog.m_strName, sectionIndex);
    else
        names->SetUIName(dialog.m_strName, key);
    // Has to follow the storing of the name, so that titles and captions are refreshed with the
    // new one.
    if (CDCSDocumentManager* manager = CHaldrin::GetDCSDocumentManager())
        manager->UpdateUINames();
}

void CSimuDCSLinkView::OnModifyUIName() { RenameThroughDialog(false); }

void CSimuDCSLinkView::OnModifySectionName() { RenameThroughDialog(true); }

// Asks for status 0 exactly, which is stricter than "not running": the console takes 1 for a run,
// and a status that is neither also refuses the switch.
bool CSimuDCSLinkView::CanSwitchEditState() { return CHaldrinState::GetRunStatus() == 0; }

void CSimuDCSLinkView::OnSwitchEditState()
{
    CFODataModel* model = GetCurrentModel();
    // Tested again here, because the method is public and can be called without passing the menu's
    // greyed entry.
    if (model == nullptr || !CanSwitchEditState())
        return;
    CSetModeValueDlg dialog(this);
    dialog.m_strTitle = "编辑状态切换";
    dialog.m_strFirstOption = "不可编辑";
    dialog.m_strSecondOption = "可编辑";
    // The choice is the option's index: 0 is the first option (not editable), 1 the second
    // (editable). An OK with another value leaves the mode as it was.
    dialog.m_nChoice = model->IsDesignMode() ? 1 : 0;
    if (dialog.DoModal() != IDOK || (dialog.m_nChoice != 0 && dialog.m_nChoice != 1))
        return;
    model->SetDesignMode(dialog.m_nChoice == 1 ? TRUE : FALSE);
}

void CSimuDCSLinkView::OnDeleteCurrentView()
{
    const CSimuDCSDoc* document = GetPageDocument();
    // Deleting belongs to the module, reached through the document; a page that was given no
    // module, or a program without a page manager, leaves the command without effect.
    CHaldrin* module = document ? document->GetHaldrin() : nullptr;
    if (module && CHaldrin::GetDCSDocumentManager())
        module->DeletePage(document->GetPageKey());
}
