#pragma once

// CWendrelView: the canvas of a control-logic diagram. Besides the kit's
// editing (links only with the block-link tool) it offers the block commands: a block's settings ("属性", also a
// plain double-click, the context menu and the block's one extra handle),
// the block-link tool ("基本连接线") and a controller's faceplate (also a
// Ctrl double-click). Deleting a block takes the links on its ports along
// and closes a controller's faceplate; copy and paste carry the blocks'
// settings. While the diagram runs, a click selects the block under it,
// and at every tick the blocks and links whose state changed are repainted
// (CWendrelDoc::UpdateIndicators).

#include "platform/diagramkit/FODrawView.h"

class CWendrelDoc;

class CWendrelView : public CFODrawView {
    DECLARE_DYNCREATE(CWendrelView)

public:
    // The id of a block's extra handle.
    static constexpr int kPropertyHandle = 1300;

    CWendrelView();
    ~CWendrelView() override;

    CWendrelDoc* GetWendrelDoc() const;

    void OnInitialUpdate() override;
    // A white page without grid or margins.
    void DoChangeModel(CFODataModel* model) override;

    // 35801: the selected block's settings; after OK its area is repainted
    // and the diagram counts as edited.
    void OnMenuSlProperty();
    // 35795: arms the block-link tool.
    void OnWendrelBaselink();
    // 35800: the selected controller's faceplate.
    void OnWendrelCreateCtrlfacer();
    // Toggles the link values shown beside every link.
    void OnTestMenu();

    // Out of design mode: the shape at the point (a device point of the
    // canvas) becomes the only selection, or none.
    void GetCurrentModeSelectShape(const CPoint& point);

    // The block's settings, or with Ctrl the controller's faceplate; then
    // the kit's double-click.
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;
    void OnLButtonDown(UINT flags, const CPoint& point) override;
    // Out of design mode as a left press; in it the kit's.
    void OnRButtonDown(UINT flags, const CPoint& point) override;
    // "属性(&P)" for the selection, which the right press set.
    void OnCanvasContextMenu(const QPoint& globalPosition) override;

    // A block: its one extra handle; a block link: none; others the kit's.
    std::vector<CFOHandle> DoGenInitItems(const CFODrawShape* shape) const override;
    void DoWhenClickAddi(int id, CFODrawShape* shape) override;
    // Closes the faceplates of deleted controllers, then removes the
    // selection with the links on its ports (undoable).
    void DoDeleteAction() override;
    // The kit's paste; a pasted controller that shares its tag with another
    // controller of the diagram is named in a message, since one tag
    // serves one controller.
    void OnFOPEditPaste() override;

private:
    void MapWendrelCommands();
    // The single selected shape when it is a block, else null.
    CFODrawShape* SelectedBlock() const;
    // The tags the pasted shapes' controllers share with the diagram's
    // other controllers, each once.
    std::vector<CString> SharedControllerTags(const CFODrawShapeList& pasted) const;
};
