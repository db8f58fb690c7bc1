#pragma once

// CFODataModel: the shapes of one diagram and everything about them that is
// not a window: creation by type (DoCreateShapeByType, which each editor
// overrides), hit testing, unique names, the undo stack (every edit is an
// action run through Do), the modified flag, design mode and the page look.
// Views observe it and repaint when it tells them to.
//
// The model owns its shapes. A shape removed by an action stays alive in
// the model (out of the shape list) so that undo can put it back; it is
// destroyed with the model or by ResetContent.

#include "platform/afx/Object.h"
#include "platform/afx/String.h"
#include "platform/diagramkit/DC.h"
#include "platform/diagramkit/FODrawShape.h"
#include "platform/diagramkit/FONameRegister.h"

#include <memory>
#include <unordered_set>
#include <vector>

class CFOAction;
class CFOLinkShape;
class CFOPortShape;
struct CFOToolBoxItem;
class QUndoStack;

// Types of the kit's own shapes.
constexpr UINT FO_COMP_RECTANGLE = 1;
constexpr UINT FO_COMP_ELLIPSE = 2;
constexpr UINT FO_COMP_STATIC = 3;
constexpr UINT FO_COMP_ROUNDBUTTON = 4;
constexpr UINT FO_COMP_PORT = 90;
constexpr UINT FO_COMP_LINK = 91;

// Observer hints.
constexpr int FO_HINT_REDRAW = 0;
constexpr int FO_HINT_CONTENTS = 1;
constexpr int FO_HINT_MODIFIED = 2;
constexpr int FO_HINT_PAGE = 3;
constexpr int FO_HINT_DESIGN_MODE = 1000;

class CFODataModel;

// The box of a shape dropped in rect: rect normalised, unless it is empty or
// at most 10 wide and less than 20 high (a click); then width x height
// centred on rect's left and top as given.
CRect FODefaultBoxIfSmall(const CRect& rect, int width, int height);

class CFOModelObserver {
public:
    virtual ~CFOModelObserver() = default;
    virtual void OnModelChanged(int hint, CObject* object) = 0;
    // The model is going away: forget it.
    virtual void OnModelDestroyed(CFODataModel* model) = 0;
};

class CFODataModel : public CObject {
    DECLARE_SERIAL(CFODataModel)

public:
    CFODataModel();
    ~CFODataModel() override;
    CFODataModel(const CFODataModel&) = delete;
    CFODataModel& operator=(const CFODataModel&) = delete;

    // Settings of a new model; editors add their own.
    virtual void DoInitData();

    // --- shapes -------------------------------------------------------------
    // All shapes in drawing order (the last on top).
    CFODrawShapeList GetFormObjects() const;
    int GetShapeCount() const { return static_cast<int>(m_shapes.size()); }
    CFODrawShape* GetShapeAt(int index) const;
    int IndexOf(const CFODrawShape* shape) const;
    // Whether the shape is in the list (IndexOf >= 0), at once.
    BOOL IsListed(const CFODrawShape* shape) const { return m_listed.contains(shape) ? TRUE : FALSE; }
    // The shapes of the list that show live values (GetLiveShape), in list
    // order, for the steps a running diagram takes at every tick: gathered
    // again only after the list changed, so a step walks no other shapes.
    const CFODrawShapeList& GetLiveShapes() const;
    // Takes a shape over and places it without undo (building, loading).
    CFODrawShape* InsertShape(std::unique_ptr<CFODrawShape> shape, int index = -1);

    // The factory: a new shape of the type in rect, or null. The kit makes
    // its own types (rectangle, ellipse, text, button); editors override it
    // and fall back to it. A rect that is empty, or at most 10 wide and less
    // than 20 high, gets the shape's default size around its top-left point.
    virtual std::unique_ptr<CFODrawShape> DoCreateShapeByType(UINT type, CRect& rect, const CString& caption,
                                                             const CFOToolBoxItem* item);
    // Makes a shape through the factory and adds it as one undoable step;
    // null when the factory makes none.
    CFODrawShape* AddShapeByType(UINT type, CRect& rect, const CString& caption = CString(),
                                 const CFOToolBoxItem* item = nullptr);
    // Adds shapes made elsewhere (a paste) as one undoable step.
    CFODrawShapeList AddShapes(std::vector<std::unique_ptr<CFODrawShape>> shapes);
    // Whether shapes of the type belong in this kind of diagram, so that a
    // paste may bring them: the kit's own types here; each editor names its
    // own.
    virtual BOOL IsOwnShapeType(UINT type) const;
    // The shape a paste adds for the copy of a copied shape: another copy
    // by default; null refuses the paste.
    virtual std::unique_ptr<CFODrawShape> DoCreatePastedShape(const CFODrawShape& copy);
    // Joins two ports with a new turn-corner link, one undoable step; null
    // when an end is missing (unless hole links are allowed) or both ends
    // are the same port.
    virtual CFOLinkShape* AddLinkShape(UINT type, const std::vector<CPoint>& points, CFOPortShape* from,
                                       CFOPortShape* to, int flag);
    // Undoable removal; the links on the shapes' ports go with them.
    virtual BOOL RemoveShape(CFODrawShape* shape);
    virtual BOOL RemoveShapes(const CFODrawShapeList& shapes);
    // The shapes and every link that ends on one of their ports.
    CFODrawShapeList WithAttachedLinks(const CFODrawShapeList& shapes) const;

    // The topmost shape at the point (its ports count as part of it).
    virtual CFODrawShape* HitTest(const CPoint& point) const;
    // The topmost port at the point, of any shape.
    CFOPortShape* HitTestPort(const CPoint& point, int tolerance = 3) const;
    // Shapes whose box lies wholly inside rect.
    CFODrawShapeList ShapesInRect(const CRect& rect) const;

    // --- names ---------------------------------------------------------------
    // The model keeps the names and captions of its shapes (those in the
    // list and those it keeps out of it for undo) as they change, so that
    // finding a free one costs no walk over the shapes.
    virtual CString CreateBaseName(UINT type);
    virtual CString CreateBaseCaption(UINT type);
    // The base name followed by the smallest number n = 1, 2, ... that no
    // shape, in the list or kept out of it, has as name (compared without
    // regard to case).
    virtual CString GetUniqueName(UINT type);
    // The base caption followed by the smallest number that no shape in the
    // list has as caption.
    virtual CString GetUniqueCaption(UINT type);
    // Whether a shape, in the list or kept out of it, has the name (without
    // regard to case).
    BOOL IsNameTaken(const CString& name) const;
    // A shape of the model changed its name or caption (the shape calls it).
    void OnShapeRenamed(const CFODrawShape& shape, const CString& formerName, const CString& formerCaption);

    // --- actions, undo, modified flag ----------------------------------------
    // Runs the action; when it made its change and keep is TRUE the undo
    // stack keeps it. FALSE (the action is destroyed) when it changed
    // nothing.
    BOOL Do(std::unique_ptr<CFOAction> action, BOOL keep = TRUE);
    void Undo();
    void Redo();
    BOOL CanUndo() const;
    BOOL CanRedo() const;
    QUndoStack* GetUndoStack() const { return m_undoStack.get(); }
    // The actions done between the two calls undo and redo as one step.
    void BeginUndoGroup(const CString& label);
    void EndUndoGroup();
    // Changed since the last clean point of the undo stack.
    BOOL IsDirty() const;
    // FALSE also marks the undo stack clean.
    virtual void SetModifiedFlag(BOOL modified = TRUE);
    virtual BOOL IsModified() const;

    // --- design mode and observers --------------------------------------------
    virtual void SetDesignMode(BOOL design);
    BOOL IsDesignMode() const { return m_bDesignMode; }
    void AddObserver(CFOModelObserver* observer);
    void RemoveObserver(CFOModelObserver* observer);
    virtual void NotifyObserver(int hint, CObject* object);
    void UpdateAllViews() { NotifyObserver(FO_HINT_REDRAW, nullptr); }

    // --- page look ---------------------------------------------------------------
    void ShowGrid(BOOL show) { m_bShowGrid = show != FALSE; NotifyObserver(FO_HINT_PAGE, nullptr); }
    BOOL IsShowGrid() const { return m_bShowGrid; }
    void SetSnapToGrid(BOOL snap) { m_bSnapToGrid = snap != FALSE; }
    BOOL IsSnapToGrid() const { return m_bSnapToGrid; }
    void SetGridSpacing(int spacing) { m_nGridSpacing = std::max(2, spacing); }
    int GetGridSpacing() const { return m_nGridSpacing; }
    // The nearest grid point when snapping is on, else the point itself.
    CPoint SnapPoint(const CPoint& point) const;
    void SetBorderShow(BOOL show) { m_bShowBorder = show != FALSE; NotifyObserver(FO_HINT_PAGE, nullptr); }
    BOOL IsBorderShow() const { return m_bShowBorder; }
    void ShowMargin(BOOL show) { m_bShowMargin = show != FALSE; NotifyObserver(FO_HINT_PAGE, nullptr); }
    BOOL IsShowMargin() const { return m_bShowMargin; }
    void SetPageBkColor(COLORREF colour) { m_crPage = colour; NotifyObserver(FO_HINT_PAGE, nullptr); }
    COLORREF GetPageBkColor() const { return m_crPage; }
    // The canvas around the page.
    void SetBkColor(COLORREF colour) { m_crCanvas = colour; NotifyObserver(FO_HINT_PAGE, nullptr); }
    COLORREF GetBkColor() const { return m_crCanvas; }
    void SetAllowHoleLink(BOOL allow) { m_bAllowHoleLink = allow != FALSE; }
    BOOL IsAllowHoleLink() const { return m_bAllowHoleLink; }
    // 1 portrait, 2 landscape; the page size follows.
    void SetPrintOrientation(int orientation);
    int GetPrintOrientation() const { return m_nOrientation; }
    // The page in logical units (A4 at 96 per inch by default).
    CSize GetPageSize() const { return m_pageSize; }
    void SetPageSize(const CSize& size);
    int GetMargin() const { return m_nMargin; }
    void SetMargin(int margin) { m_nMargin = std::max(0, margin); NotifyObserver(FO_HINT_PAGE, nullptr); }
    // The page and every shape on it.
    CRect GetCanvasRect() const;
    // The pages printing gives: the canvas is tiled with pages of the page
    // size from (0, 0); the tiles that hold part of a shape, row by row
    // (the first page alone when no shape lies on any).
    std::vector<CRect> GetPrintPages() const;

    // --- document ------------------------------------------------------------------
    const CString& GetDocTitle() const { return m_strTitle; }
    void SetDocTitle(const CString& title) { m_strTitle = title; }
    const CString& GetFileName() const { return m_strFileName; }
    void SetFileName(const CString& path) { m_strFileName = path; }
    // Removes every shape (no undo), empties the undo stack, clean.
    virtual void ResetContent();
    // The page look and every shape by its run-time class. Loading replaces
    // the contents only when the whole record was read.
    void Serialize(CArchive& ar) override;
    virtual BOOL SaveDocument(const CString& path);
    virtual BOOL OpenDocument(const CString& path);

    // --- editors' hooks ----------------------------------------------------------------
    // After an action put shapes into the list (new ones and restored ones
    // alike) and after one took shapes out. Links are parted from their
    // ports before the removal hook and joined again before the insertion
    // hook.
    virtual void OnShapesInserted(const CFODrawShapeList& shapes);
    virtual void OnShapesRemoved(const CFODrawShapeList& shapes);
    // The design mode the model's record holds: its own, unless the model
    // always reopens in a mode of its own.
    virtual bool StoredDesignMode() const { return m_bDesignMode; }

    // --- for actions ------------------------------------------------------------------------
    // Takes a shape out of the list and keeps it; its former index or -1.
    int DetachShape(CFODrawShape* shape);
    // Puts a kept shape back at index (the end for -1 or past the end).
    void AttachShape(CFODrawShape* shape, int index);
    // Keeps a shape that is not yet in the list (until an action adds it).
    CFODrawShape* KeepDetached(std::unique_ptr<CFODrawShape> shape);
    BOOL IsDetached(const CFODrawShape* shape) const;

protected:
    // The base followed by the smallest number that no shape in the list
    // has as name (without regard to case), or as caption.
    CString FirstFreeListedName(const CString& base) { return m_listedNames.FirstFreeNumbered(base); }
    CString FirstFreeCaption(const CString& base) { return m_listedCaptions.FirstFreeNumbered(base); }

private:
    // The shape joins or leaves the list's set and its names and captions.
    void List(const CFODrawShape& shape);
    void Unlist(const CFODrawShape& shape);
    // The sets and names again from the list and the kept shapes.
    void ListAllShapes();
    // Tells the observers (FO_HINT_MODIFIED) and the main frame's title.
    void OnModifiedChanged();
    void WritePage(CArchive& ar) const;
    void ReadPage(CArchive& ar);

    std::vector<std::unique_ptr<CFODrawShape>> m_shapes;
    std::vector<std::unique_ptr<CFODrawShape>> m_detached;
    std::unordered_set<const CFODrawShape*> m_listed;
    // GetLiveShapes, while m_bLiveShapesKnown; the list's changes forget it.
    mutable CFODrawShapeList m_liveShapes;
    mutable bool m_bLiveShapesKnown = false;
    CFONameRegister m_names{CFONameRegister::Compare::IgnoringCase};
    CFONameRegister m_listedNames{CFONameRegister::Compare::IgnoringCase};
    CFONameRegister m_listedCaptions{CFONameRegister::Compare::Exactly};
    std::unique_ptr<QUndoStack> m_undoStack;
    std::vector<CFOModelObserver*> m_observers;
    bool m_bModified = false;
    bool m_bDesignMode = true;
    bool m_bShowGrid = true;
    bool m_bSnapToGrid = false;
    int m_nGridSpacing = 10;
    bool m_bShowBorder = true;
    bool m_bShowMargin = true;
    bool m_bAllowHoleLink = false;
    COLORREF m_crPage = RGB(255, 255, 255);
    COLORREF m_crCanvas = RGB(192, 192, 192);
    int m_nOrientation = 1;
    CSize m_pageSize{794, 1123};
    int m_nMargin = 38;
    CString m_strTitle;
    CString m_strFileName;
};

// One undoable step for everything done while it lives.
class CFOUndoGroup {
public:
    CFOUndoGroup(CFODataModel& model, const CString& label) : m_model(model) { m_model.BeginUndoGroup(label); }
    ~CFOUndoGroup() { m_model.EndUndoGroup(); }
    CFOUndoGroup(const CFOUndoGroup&) = delete;
    CFOUndoGroup& operator=(const CFOUndoGroup&) = delete;

private:
    CFODataModel& m_model;
};
