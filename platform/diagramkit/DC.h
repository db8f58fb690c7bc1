#pragma once

// CDC: the drawing context that shapes paint into, a thin layer over a
// QPainter that keeps the selected font, pen and brush the way the shapes
// expect them (select, draw, select back). Coordinates are the diagram's
// logical units; the view sets the painter's transform for zoom and scroll.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "platform/diagramkit/Geometry.h"
#include "platform/ui/TextFaces.h"

#include <QFont>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class QPainter;
class QImage;
class QPainterPath;

using COLORREF = DWORD;

constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

// Text layout flags of DrawText.
constexpr UINT DT_TOP = 0x00;
constexpr UINT DT_LEFT = 0x00;
constexpr UINT DT_CENTER = 0x01;
constexpr UINT DT_RIGHT = 0x02;
constexpr UINT DT_VCENTER = 0x04;
constexpr UINT DT_BOTTOM = 0x08;
constexpr UINT DT_WORDBREAK = 0x10;
constexpr UINT DT_SINGLELINE = 0x20;
// A single line too wide for its rectangle ends in "…" where it is cut.
constexpr UINT DT_END_ELLIPSIS = 0x8000;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

// Brush types of the shapes: 0 hollow, 1 solid, 2..7 hatches, 8..14 dense
// dots, 44 and 45 horizontal and vertical shading from the fill colour to
// the pattern colour, 57 a rounded (cylinder) shading; any other value
// fills solid.
constexpr int FO_BRUSH_NULL = 0;
constexpr int FO_BRUSH_SOLID = 1;
constexpr int FO_BRUSH_SHADE_HORZ = 44;
constexpr int FO_BRUSH_SHADE_VERT = 45;
constexpr int FO_BRUSH_CYLINDER = 57;

// The face of new shapes' text: it holds the Chinese characters.
inline constexpr const char* kDefaultFaceName = kChineseFace;

struct CFont {
    CString m_strFaceName = kDefaultFaceName;
    int m_nHeight = 12;   // pixel height of the characters
    int m_nWeight = 400;  // 400 normal, 700 bold
    bool m_bItalic = false;
    bool m_bUnderline = false;

    friend bool operator==(const CFont&, const CFont&) = default;
};

// For keeping what belongs to a font in hashed containers.
struct CFontHash {
    std::size_t operator()(const CFont& font) const;
};

struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
};

class CDC {
public:
    // The painter is not owned and must outlive the context.
    explicit CDC(QPainter* painter);
    ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    QPainter* GetPainter() const { return m_painter; }
    // Whether the drawing goes to paper: shapes leave out what only helps
    // editing there.
    bool IsPrinting() const { return m_bPrinting; }
    void SetPrinting(bool printing) { m_bPrinting = printing; }

    // Selection returns what was selected before.
    CFont SelectFont(const CFont& font);
    const CFont& GetFont() const { return m_state.font; }
    // Lowers the selected font's height to the largest, down to minHeight at
    // most, at which fits (which measures in the selected font) holds; the
    // font found stays selected.
    void ShrinkFontToFit(int minHeight, const std::function<bool()>& fits);
    void SelectPen(COLORREF colour, int width = 1, int style = PS_SOLID);
    void SelectNullPen() { SelectPen(0, 0, PS_NULL); }
    void SelectBrush(COLORREF fill, COLORREF pattern, int brushType);
    void SelectSolidBrush(COLORREF fill) { SelectBrush(fill, fill, FO_BRUSH_SOLID); }
    void SelectNullBrush() { SelectBrush(0, 0, FO_BRUSH_NULL); }
    void SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return m_state.textColour; }

    // Saves pen, brush, font and the painter's state; RestoreDC undoes the
    // latest save.
    void SaveDC();
    void RestoreDC();

    CSize GetTextExtent(const CString& text) const;
    // The room DrawText takes for the text with the format in a rectangle
    // of that width, in the selected font: as wide as its widest line (a
    // word too long for the width reaches past it) and as high as its lines.
    CSize GetTextExtentIn(const CString& text, int width, UINT format) const;
    // The text as it stands when it is at most width wide in the selected
    // font, else cut in its middle with "…" to fit.
    CString ElidedText(const CString& text, int width) const;
    // How many cut texts this thread keeps (at most a bounded number).
    static std::size_t KeptElidedTexts();
    void GetTextMetrics(TEXTMETRIC* metrics) const;

    void Rectangle(const CRect& rect);
    void Ellipse(const CRect& rect);
    // Arc of the ellipse in rect, counter-clockwise from start to end; equal
    // points give the whole ellipse outline.
    void Arc(const CRect& rect, const CPoint& start, const CPoint& end);
    void Polygon(const CPoint* points, int count);
    void Polyline(const CPoint* points, int count);
    // Cubic Bezier segments: the first point, then three points per segment.
    void PolyBezier(const CPoint* points, int count, bool filled);
    void MoveTo(const CPoint& point) { m_current = point; }
    void LineTo(const CPoint& point);
    void FillSolidRect(const CRect& rect, COLORREF colour);
    // Returns the height of the text drawn. The text is laid out once per
    // font, text, format and box and kept (DrawLaidOutText).
    int DrawText(const CString& text, const CRect& rect, UINT format);
    void DrawImage(const QImage& image, const CRect& rect);

private:
    struct State {
        CFont font;
        COLORREF penColour = 0;
        int penWidth = 1;
        int penStyle = PS_SOLID;
        COLORREF fill = RGB(255, 255, 255);
        COLORREF pattern = 0;
        int brushType = FO_BRUSH_SOLID;
        COLORREF textColour = 0;
    };

    void ApplyPen();
    // Fills the path with the selected brush, then outlines it with the pen.
    void DrawShape(const QPainterPath& path);

    QPainter* m_painter;
    State m_state;
    std::vector<State> m_saved;
    CPoint m_current;
    bool m_bPrinting = false;
};
