#pragma once

// CFODrawShape: the base of every shape on a diagram canvas. A shape has a
// type number (how factories, paste and collectors recognise it), a name
// and a caption, an outline (a point array in logical units) with the
// position rectangle around it, its look (fill, pattern, brush, line,
// shadow, flat or 3-D, visibility), text settings, rotation and mirroring.
// Painting runs through overridable steps (PrepareDC, OnDrawFlat/OnDraw3d,
// ClearDC ...) so a shape class replaces only what it draws differently.
// Every shape stores itself with Serialize and is re-created by its run-time
// class name, so the class names are part of the file format.

#include "platform/afx/Object.h"
#include "platform/afx/String.h"
#include "platform/diagramkit/DC.h"
#include "platform/diagramkit/FOArea.h"
#include "platform/diagramkit/FOCompProperties.h"
#include "platform/diagramkit/Geometry.h"
#include "platform/diagramkit/ShapeMixIns.h"

#include <functional>
#include <memory>
#include <vector>

class CFODataModel;
class CFODrawShape;
class CFOLiveShape;
class CFOPortShape;

// Where a shape is and how it is turned: enough to put it back after a
// move, resize, rotation or mirroring.
struct CFOShapeGeometry {
    std::vector<CPoint> points;
    CRect position;
    int rotateAngle = 0;
    bool mirrorHorz = false;
    bool mirrorVert = false;
    std::vector<CFOShapeGeometry> children;  // the ports, in order
};
class CFOLinkShape;

using CFODrawShapeList = std::vector<CFODrawShape*>;
// A set of shapes the view works on (a copy, a redraw); it owns nothing.
using CFODrawShapeSet = CFODrawShapeList;

// Text alignment values.
constexpr int FO_TEXT_LEFT = 0;
constexpr int FO_TEXT_CENTER = 1;
constexpr int FO_TEXT_RIGHT = 2;
constexpr int FO_TEXT_TOP = 0;
constexpr int FO_TEXT_VCENTER = 1;
constexpr int FO_TEXT_BOTTOM = 2;

class CFODrawShape : public CObject, public CBaseWendrelShape, public CBaseProcessModelDiagramShape {
    DECLARE_SERIAL(CFODrawShape)

public:
    CFODrawShape();
    // Copies every kit attribute but the parent.
    CFODrawShape(const CFODrawShape& source);
    CFODrawShape& operator=(const CFODrawShape& source);
    ~CFODrawShape() override;

    // The shape as one that shows the running process (FOLiveShape.h), or
    // null; looked up once (a tick steps every live shape of a diagram).
    CFOLiveShape* GetLiveShape();

    // --- creation -------------------------------------------------------
    // Takes the rectangle as the shape's box: without an outline allocated
    // before, the outline becomes the box's four corners.
    virtual BOOL Create(CRect& rect, const CString& caption = CString());
    // A new shape of the same class with this shape's kit attributes.
    virtual std::unique_ptr<CFODrawShape> Copy() const;
    // The position rectangle follows the outline (through GeometryUpdated).
    void UpdatePosition();
    // UpdatePosition, then the links attached to the shape follow it.
    virtual void UpdateComp();
    // Hands the outline to the area and takes its bounding rectangle.
    virtual void GeometryUpdated(CFOArea* area);

    // --- identity -------------------------------------------------------
    UINT GetType() const { return m_nType; }
    void SetType(UINT type) { m_nType = type; }
    const CString& GetObjectName() const { return m_strName; }
    // A shape of a model tells the model its new name and caption.
    void SetObjectName(const CString& name) { SetNameAndCaption(name, m_strCaption); }
    const CString& GetObjectCaption() const { return m_strCaption; }
    void SetObjectCaption(const CString& caption) { SetNameAndCaption(m_strName, caption); }

    // --- outline and position --------------------------------------------
    // Resizes the outline to count points (new points at (0, 0)).
    void AllocMemory(int count);
    CPoint* GetPoints() { return m_points.data(); }
    const CPoint* GetPoints() const { return m_points.data(); }
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    const std::vector<CPoint>& GetPointArray() const { return m_points; }
    void SetPointArray(const std::vector<CPoint>& points) { m_points = points; }
    BOOL IsPolyObject() const { return m_bPolyObject; }
    void SetPolyObject(BOOL poly) { m_bPolyObject = poly != FALSE; }

    const CRect& GetPosition() const { return m_rcPosition; }
    void SetPosition(const CRect& rect) { m_rcPosition = rect; }
    // The normalised position rectangle: what the shape snaps and sizes by.
    CRect GetSnapRect() const { return m_rcPosition.Normalized(); }
    // Everything the shape paints, shadow and line width included.
    virtual CRect GetMaxRect() const;

    // --- geometry edits (each ends with UpdateComp) ----------------------
    void OffsetShape(int dx, int dy);
    // Maps the shape from one box to another (a resize).
    void ScaleShape(const CRect& from, const CRect& to);
    // Turns the shape by angle degrees (clockwise on screen) around (x, y).
    virtual void RotateShape(int angle, double x, double y);
    // Mirrors the shape about the vertical (horizontal TRUE) or horizontal
    // centre line of its box.
    virtual void MirrorShape(BOOL horizontal);
    virtual CFOShapeGeometry CaptureGeometry() const;
    // Puts a captured geometry back and updates the shape (UpdateComp).
    virtual void RestoreGeometry(const CFOShapeGeometry& geometry);
    int GetRotateAngle() const { return m_nRotateAngle; }
    BOOL IsMirroredHorz() const { return m_bMirrorHorz; }
    BOOL IsMirroredVert() const { return m_bMirrorVert; }

    // --- look -------------------------------------------------------------
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL visible) { m_bVisible = visible != FALSE; }
    BOOL GetShadow() const { return m_bShadow; }
    void SetShadow(BOOL shadow) { m_bShadow = shadow != FALSE; }
    COLORREF GetShadowColor() const { return m_crShadow; }
    void SetShadowColor(COLORREF colour) { m_crShadow = colour; }
    COLORREF GetBkColor() const { return m_crBk; }
    void SetBkColor(COLORREF colour) { m_crBk = colour; }
    COLORREF GetPatternColor() const { return m_crPattern; }
    void SetPatternColor(COLORREF colour) { m_crPattern = colour; }
    UINT GetBrushType() const { return m_nBrushType; }
    void SetBrushType(UINT type) { m_nBrushType = type; }
    COLORREF GetLineColor() const { return m_crLine; }
    void SetLineColor(COLORREF colour) { m_crLine = colour; }
    int GetLineWidth() const { return m_nLineWidth; }
    void SetLineWidth(int width) { m_nLineWidth = width; }
    BOOL IsNullPen() const { return m_bNullPen; }
    void SetNullPen(BOOL nullPen) { m_bNullPen = nullPen != FALSE; }
    BOOL IsFlat() const { return m_properties.IsFlat(); }
    void SetFlat(BOOL flat) { m_properties.SetFlat(flat); }

    // --- text -------------------------------------------------------------
    BOOL IsMultiLine() const { return m_bMultiLine; }
    void SetMultiLine(BOOL multiLine) { m_bMultiLine = multiLine != FALSE; }
    int GetTextHorzAlignment() const { return m_nTextHorz; }
    void SetTextHorzAlignment(int alignment) { m_nTextHorz = alignment; }
    int GetTextVertAlignment() const { return m_nTextVert; }
    void SetTextVertAlignment(int alignment) { m_nTextVert = alignment; }
    // The default properties: caption font and colour, flat or 3-D. Every
    // shape has them.
    CFOCompProperties* GetDefaultProperty() { return &m_properties; }
    const CFOCompProperties* GetDefaultProperty() const { return &m_properties; }
    void SetFontColor(COLORREF colour) { m_properties.SetFontColor(colour); }
    void SetPointSize(int height) { m_properties.SetPointSize(height); }
    void SetFaceName(const CString& face) { m_properties.SetFaceName(face); }
    void SetWeight(int weight) { m_properties.SetWeight(weight); }

    // --- caption edited in place ----------------------------------------------
    // Where the caption shows, or would show while it is empty, in logical
    // units; empty (the default) for a shape whose caption is not edited in
    // place.
    virtual CRect GetCaptionBox(CDC* dc);
    // While an editor over the caption box holds the caption, the shape
    // draws the box without the text.
    BOOL IsCaptionEditing() const { return m_bCaptionEditing; }
    void SetCaptionEditing(BOOL editing) { m_bCaptionEditing = editing != FALSE; }

    // --- parent (a port's owner) -------------------------------------------
    CFODrawShape* GetParentComp() const { return m_pParent; }
    void SetParentComp(CFODrawShape* parent) { m_pParent = parent; }

    // --- the model the shape belongs to (a port: its owner's) ---------------
    CFODataModel* GetModel() const;
    void SetModel(CFODataModel* model) { m_pModel = model; }
    // Asks the views of the model to paint the shape again.
    void Invalidate();

    // --- ports and links (none here; see CFODrawPortsShape, CFOLinkShape) --
    virtual int GetPortsCount() const { return 0; }
    virtual CFOPortShape* GetPortAt(int /*index*/) const { return nullptr; }
    // The links that end on one of the shape's ports.
    CFODrawShapeList GetAttachedLinks() const;
    virtual CFOLinkShape* AsLink() { return nullptr; }

    // --- mouse, in logical units -------------------------------------------
    virtual void OnLButtonDblClk(UINT flags, const CPoint& point);
    virtual void OnLButtonDown(UINT flags, const CPoint& point);
    virtual void OnLButtonUp(UINT flags, const CPoint& point);
    // Whether the point lies on the shape (its outline area).
    virtual BOOL PtInShape(const CPoint& point) const;
    // Shown while the mouse rests on the shape; empty for no tip.
    virtual CString GetToolTipText() const { return {}; }

    // --- painting -------------------------------------------------------------
    // Invisible: nothing. Else shadow, PrepareDC, OnDrawFlat or OnDraw3d,
    // ClearDC.
    virtual void OnDraw(CDC* dc);
    virtual void OnDrawFlat(CDC* dc);
    virtual void OnDraw3d(CDC* dc);
    virtual void OnDrawShadow(CDC* dc);
    // Selects the shape's pen, brush, font and text colour; ClearDC puts
    // back what was selected before.
    virtual void PrepareDC(CDC* dc);
    virtual void ClearDC(CDC* dc);
    void PrepareShadowDC(CDC* dc);
    void ClearShadowDC(CDC* dc);
    // The outline drawn while the shape is dragged or sized.
    virtual void OnDrawTrackCustom(CDC* dc);
    // Splits a text into the lines it shows in box: at line breaks, and for
    // a multi-line shape where a line gets wider than the box (after a space
    // where the line has one). An empty text gives no lines. Returns the
    // number of lines.
    virtual int CreateTextArray(CDC* dc, const CString& text, const CRect& box, std::vector<CString>& lines);
    // DrawText flags of the caption: multi-line gives word break and the
    // horizontal alignment; single-line adds the vertical alignment.
    virtual UINT GetDrawFormatType() const;
    void DrawText(CDC* dc, const CString& text, const CRect& rect, UINT format);
    // The caption through DrawText, unless it is being edited in place; with
    // word break in the lines CreateTextArray splits it into for the
    // rectangle.
    virtual void DrawCaption(CDC* dc, const CRect& rect, UINT format);
    void FillPoly(CDC* dc, const CPoint* points, int count, COLORREF fill, COLORREF pattern, UINT brushType);
    void FillBezier(CDC* dc, const CPoint* points, int count, COLORREF fill, COLORREF pattern, UINT brushType);
    void FillShadowPoly(CDC* dc, const CPoint* points, int count);
    void FillShadowBezier(CDC* dc, const CPoint* points, int count);

    // Moves every point the shape owns (subclasses add their children) and
    // then updates the shape (UpdateComp).
    virtual void MapPoints(const std::function<CPoint(const CPoint&)>& map);

    // --- files ------------------------------------------------------------
    void Serialize(CArchive& ar) override;
    // The shape alone in a file of its own; FALSE when it cannot be written
    // or read (a failed save leaves an existing file as it was).
    virtual BOOL SaveDocument(const CString& path);
    virtual BOOL OpenDocument(const CString& path);

    // Offset of the shadow from the shape.
    static constexpr int kShadowOffset = 5;

protected:
    // Fills the outline and draws the caption in the snap rectangle.
    void DrawBodyAndCaption(CDC* dc, bool raised);

private:
    // By value: either may be the shape's own.
    void SetNameAndCaption(CString name, CString caption);

    UINT m_nType = 0;
    CString m_strName;
    CString m_strCaption;
    CRect m_rcPosition;
    std::vector<CPoint> m_points;
    bool m_bPolyObject = false;
    bool m_bVisible = true;
    bool m_bShadow = false;
    bool m_bMultiLine = false;
    bool m_bNullPen = false;
    COLORREF m_crBk = RGB(255, 255, 255);
    COLORREF m_crPattern = RGB(0, 0, 0);
    COLORREF m_crLine = RGB(0, 0, 0);
    COLORREF m_crShadow = RGB(160, 160, 160);
    UINT m_nBrushType = FO_BRUSH_SOLID;
    int m_nLineWidth = 1;
    int m_nTextHorz = FO_TEXT_CENTER;
    int m_nTextVert = FO_TEXT_VCENTER;
    CFOCompProperties m_properties;
    int m_nRotateAngle = 0;
    bool m_bMirrorHorz = false;
    bool m_bMirrorVert = false;
    // Not a kit attribute: copies and files never carry it.
    bool m_bCaptionEditing = false;
    // Not kit attributes either: what GetLiveShape found, for this object.
    CFOLiveShape* m_pLiveShape = nullptr;
    bool m_bLiveShapeKnown = false;
    CFODrawShape* m_pParent = nullptr;
    CFODataModel* m_pModel = nullptr;
};
