#pragma once

// CFOPCanvasCore: what a diagram canvas does, apart from being a window:
// zoom and scroll (device and logical points), the selection, the mouse
// (select, rubber band, move, resize, draw a link from port to port, place
// a shape chosen in the tool box, double-click), copy, paste and delete,
// and painting the page, the shapes and the editing marks. The window part
// (CFODrawView) feeds it device points and repaints when asked.

#include "platform/diagramkit/DC.h"
#include "platform/diagramkit/FODataModel.h"
#include "platform/diagramkit/FODrawShape.h"
#include "platform/diagramkit/FOLiveShape.h"
#include "platform/diagramkit/FOToolBoxItem.h"

#include <memory>
#include <optional>
#include <vector>

class CFOPortShape;

// Mouse flags.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;

// A handle drawn on a selected shape. The kit's own are the eight resize
// handles of a box (ids 0..7, clockwise from the top-left corner) and the
// route points of a link; ids from FO_FIRST_EXTRA_HANDLE are an editor's
// own, and a click on one goes to DoWhenClickAddi instead of resizing.
struct CFOHandle {
    int id;
    CPoint point;
};
constexpr int FO_FIRST_EXTRA_HANDLE = 1000;

class CFOPCanvasCore : public CFOModelObserver {
public:
    CFOPCanvasCore();
    ~CFOPCanvasCore() override;
    CFOPCanvasCore(const CFOPCanvasCore&) = delete;
    CFOPCanvasCore& operator=(const CFOPCanvasCore&) = delete;

    // --- the model (not owned) ---------------------------------------------
    CFODataModel* GetCurrentModel() const { return m_pModel; }
    void SetCurrentModel(CFODataModel* model);
    // Called when the canvas gets a model; editors set its page look here.
    virtual void DoChangeModel(CFODataModel* model);

    // --- zoom and scroll ------------------------------------------------------
    int GetZoomScale() const { return m_nZoom; }
    // Percent, kept between 10 and 800.
    virtual void SetZoomScale(int percent);
    void ZoomIn();
    void ZoomOut();
    CPoint GetScrollPos() const { return m_scroll; }
    virtual void SetScrollPos(const CPoint& position);
    // The logical point at the top-left corner of the scrolled area.
    CPoint GetOrigin() const;
    CPoint FODPtoLP(const CPoint& device) const;
    CPoint FOLPtoDP(const CPoint& logical) const;
    CRect FOLPtoDP(const CRect& logical) const;
    // The scrolled area in device units (the canvas at the current zoom).
    CSize GetScrollSize() const;

    // --- selection --------------------------------------------------------------
    const CFODrawShapeList& GetSelectShapes() const { return m_selection; }
    BOOL IsSelected(const CFODrawShape* shape) const;
    void SelectShape(CFODrawShape* shape, BOOL add = FALSE);
    void DeselectShape(CFODrawShape* shape);
    void DeselectAll();
    void SelectAll();

    // --- placing a shape from the tool box ------------------------------------------
    // The next press and drag on the canvas makes one shape of the item's
    // type (a click gives the factory's default size).
    void BeginCreateShape(const CFOToolBoxItem& item);
    void CancelCreateShape();
    BOOL IsCreatingShape() const { return m_creating.has_value() ? TRUE : FALSE; }

    // --- the link tool ---------------------------------------------------------
    // A press on a port and a release on another port make one link of the
    // given type through the model's AddLinkShape (a press elsewhere ends
    // the tool). Without the tool a drag from a port makes the kit's plain
    // link.
    void BeginCreateLink(UINT type);
    void CancelCreateLink();
    BOOL IsCreatingLink() const { return m_linkTool.has_value() ? TRUE : FALSE; }
    // A tool was armed or ended; the window shows it.
    virtual void OnToolChanged();
    // The model came or its design mode changed; the window shows it.
    virtual void OnDesignModeChanged();
    // Whether a drag from a port draws a link without the link tool (on by
    // default); off, a press on a port selects its shape.
    void SetPortLinking(BOOL enable) { m_bPortLinking = enable != FALSE; }

    // --- mouse, in device units --------------------------------------------------------
    virtual void OnLButtonDown(UINT flags, const CPoint& point);
    virtual void OnMouseMove(UINT flags, const CPoint& point);
    virtual void OnLButtonUp(UINT flags, const CPoint& point);
    // A right press in design mode points at what the context menu acts on:
    // a shape outside the selection becomes the only one selected, an empty
    // spot clears the selection, a selected shape keeps the selection whole.
    virtual void OnRButtonDown(UINT flags, const CPoint& point);
    // Gives the double-click to the shape under the point.
    virtual void OnLButtonDblClk(UINT flags, const CPoint& point);

    // --- editing commands -----------------------------------------------------------------
    // Puts the selection on the kit's clipboard (CFOClipboard): its shapes
    // and the links among them.
    virtual void OnFOPEditCopy();
    // Adds the clipboard's shapes and the links among them, a little right
    // and down of the last paste, as one undoable step, and selects them.
    // A diagram takes only shapes of its own kind (IsOwnShapeType of its
    // model): when any other is on the clipboard, it says so and pastes
    // nothing. A copied link whose end was not copied with it is named.
    virtual void OnFOPEditPaste();
    BOOL CanPaste() const;
    // How far the paste'th paste since the last copy lies from the copy.
    virtual CSize GetPasteOffset(int paste) const;
    // Removes the selection and the links on it (one undoable step).
    virtual void DoDeleteAction();
    void MoveSelection(int dx, int dy);
    void RotateSelection(int angle);
    void MirrorSelection(BOOL horizontal);

    // --- painting -----------------------------------------------------------------------------
    // Page, grid, margin, the shapes that reach into any of the areas and
    // the editing marks, in logical units (the painter already maps logical
    // to device and clips to the areas).
    virtual void Draw(CDC* dc, const std::vector<CRect>& logicalAreas);
    // The shapes alone that reach into any of the areas (printing: the page).
    void DrawShapes(CDC* dc, const std::vector<CRect>& logicalAreas);
    // Repaints the shapes (the offset is added to their boxes).
    virtual void UpdateShapes(const CFODrawShapeSet& shapes, const CPoint& offset);
    // Each live shape whose drawing changed at a step repainted in its own
    // box (what it drew before and after the step); nothing while the canvas
    // is not shown (showing it paints it whole).
    void RepaintChangedShapes(const std::vector<LiveShapeChange>& changes);
    // Repaints the one rectangle that holds all the shapes: for many small
    // shapes refreshed together, painting under a clip of many rectangles
    // costs more than the pixels it spares.
    void UpdateAreaOfShapes(const CFODrawShapeSet& shapes);

    // --- handles ----------------------------------------------------------------------------
    // The handles of a selected shape; the kit's by default.
    virtual std::vector<CFOHandle> DoGenInitItems(const CFODrawShape* shape) const;
    // A click on an editor's own handle of the shape; nothing here.
    virtual void DoWhenClickAddi(int id, CFODrawShape* shape);

    void OnModelChanged(int hint, CObject* object) override;
    void OnModelDestroyed(CFODataModel* model) override;

    // Size of a selection handle in device units.
    static constexpr int kHandleSize = 7;

protected:
    // The window part: repaint a device rectangle, or all.
    virtual void InvalidateDevice(const CRect& rect);
    virtual void InvalidateAll();
    // Whether the window part is on the screen; always without one.
    virtual bool IsCanvasShown() const { return true; }
    // The scroll range may have changed.
    virtual void UpdateScrollRange();

private:
    enum class Track { none, pending, move, resize, rubberBand, link, create };

    // FOLPtoDP with the origin already taken (it spans every shape).
    CPoint LogicalToDevice(const CPoint& logical, const CPoint& origin) const;
    CRect LogicalToDevice(const CRect& logical, const CPoint& origin) const;
    // The id of the handle of the single selected shape at the point, or -1.
    int HandleAt(const CPoint& logical) const;
    CRect TrackedRect() const;
    CRect ResizedRect() const;
    // Grid, margin and border of the page.
    void DrawPage(CDC* dc, const CRect& clip);
    void DrawSelection(CDC* dc);
    void DrawTracking(CDC* dc);
    void ApplyGeometry(const CFODrawShapeList& shapes, const std::function<void(CFODrawShape*)>& change,
                       const CString& label);
    CFODrawShapeList MovableSelection() const;
    // A copied link again, between two pasted ports; null when the model
    // refuses it.
    CFODrawShape* PasteLink(const CFODrawShape& copy, CFOPortShape* from, CFOPortShape* to, const CSize& offset);
    void DropRemovedFromSelection();

    CFODataModel* m_pModel = nullptr;
    int m_nZoom = 100;
    CPoint m_scroll;
    CFODrawShapeList m_selection;
    Track m_track = Track::none;
    CPoint m_anchor;
    CPoint m_current;
    int m_nHandle = -1;
    CRect m_rcTrackStart;
    CFOPortShape* m_pLinkFrom = nullptr;
    CFODrawShape* m_pPressed = nullptr;
    std::optional<CFOToolBoxItem> m_creating;
    std::optional<UINT> m_linkTool;
    bool m_bPortLinking = true;
    // The type of the link being dragged.
    UINT m_nTrackLinkType = FO_COMP_LINK;
    int m_nPasteCount = 0;
};
