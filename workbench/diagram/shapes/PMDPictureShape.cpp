/*
 * Builds an equipment picture's outline from its creation box and later recovers the drawing
 * rectangle from those same points. BuildPictureOutline fixes the order of the points and
 * GetPictureBox picks corners by index, so the two must change together. Painting measures the
 * wrapped caption first, gives the image the height that is left, and draws the framed caption
 * strip below it.
 */
#include "workbench/diagram/shapes/PMDPictureShape.h"

#include <algorithm>

namespace {

// percent of length, in integers truncated toward zero.
int PercentOf(int length, int percent) { return length * percent / 100; }

// The normalised rectangle spanned by two corners.
CRect Spanned(const CPoint& a, const CPoint& b) { return CRect(a, b).Normalized(); }

} // namespace

std::vector<CPoint> BuildPictureOutline(PMDOutline outline, const CRect& box)
{
    const int l = box.left;
    const int t = box.top;
    const int r = box.right;
    const int b = box.bottom;
    const int w = box.Width();
    const int h = box.Height();
    switch (outline) {
    case PMDOutline::VenturiScrubber: {
        // A box at (10,20), 100 wide and 200 high, gives notchX 10+50=60 and notchY 20+30=50, so
        // the area above y 50 is kept only to the left of x 60.
        const int notchX = l + PercentOf(w, 50);
        const int notchY = t + PercentOf(h, 15);
        return {{l, t}, {l, b}, {r, b}, {r, notchY}, {notchX, notchY}, {notchX, t}};
    }
    case PMDOutline::StreamConverter: {
        const int cutX = l + PercentOf(w, 30);
        const int cutY = t + PercentOf(h, 30);
        // The last point repeats the first, so seven points describe six corners. GetPictureBox
        // relies on p[2] being the bottom right and p[3] the top right.
        return {{l, cutY}, {l, b}, {r, b}, {r, t}, {cutX, t}, {cutX, cutY}, {l, cutY}};
    }
    case PMDOutline::Gasifier: {
        const int stepX = l + PercentOf(w, 40);
        const int columnTop = t + PercentOf(h, 8);
        const int blockBottom = t + PercentOf(h, 52);
        const int right = l + PercentOf(w, 100);
        const int bottom = t + PercentOf(h, 100);
        // For a 100 by 100 box at the origin the column covers x 0 to 40 and y 8 to 100, and the
        // block x 40 to 100 and y 0 to 52. The last point closes the outline on the first.
        return {{l, columnTop},      {l, bottom}, {stepX, bottom}, {stepX, blockBottom}, {right, blockBottom},
                {right, t},          {stepX, t},  {stepX, columnTop}, {l, columnTop}};
    }
    case PMDOutline::Box:
        break;
    }
    return {{l, t}, {r, t}, {r, b}, {l, b}};
}

// Only the address of the traits is kept, so they must outlive the shape and its copies. The
// catalogue classes meet this, since a reference used as a template argument names an object of
// static storage.
CPMDPictureShape::CPMDPictureShape(const PMDPictureTraits& traits) : m_traits(&traits)
{
    SetType(traits.kitType);
    if (traits.whiteBackground) SetBkColor(RGB(255, 255, 255));
    SetPolyObject(TRUE);
    SetMultiLine(TRUE);
}

CPMDPictureShape::CPMDPictureShape(const CPMDPictureShape& source) : CFOImageShape(source), m_traits(source.m_traits)
{
    SetPolyObject(TRUE);
}

CPMDPictureShape& CPMDPictureShape::operator=(const CPMDPictureShape& source)
{
    CFOImageShape::operator=(source);
    return *this;
}

BOOL CPMDPictureShape::Create(CRect& rect, const CString& caption)
{
    const std::vector<CPoint> outline = BuildPictureOutline(m_traits->outline, rect);
    // Sizes the point buffer before the copy below writes into it; the copy itself checks no
    // bounds.
    AllocMemory(static_cast<int>(outline.size()));
    std::copy(outline.begin(), outline.end(), GetPoints());
    return CFODrawPortsShape::Create(rect, caption);
}

CRect CPMDPictureShape::GetPictureBox(bool flat) const
{
    const CPoint* p = GetPoints();
    const int count = GetPointCount();
    // An outline the kit or a damaged file left too short: the snap box.
    const auto has = [count](int needed) { return count >= needed; };
    switch (m_traits->outline) {
    case PMDOutline::StreamConverter:
        // No single point is the box's top-left corner, which was cut away, so it is put together
        // from the left of p[0] and the top of p[3]. With a 100 by 100 box, p[0]=(0,30) and
        // p[3]=(100,0) give (0,0), and p[2]=(100,100) is the opposite corner.
        if (has(4)) return Spanned({p[0].x, p[3].y}, p[2]);
        break;
    case PMDOutline::Gasifier:
        // With the 100 by 100 outline, p[1]=(0,100) and p[5]=(100,0) span the whole box, while
        // p[0]=(0,8) and p[2]=(40,100) span the column alone. Spanned normalises, so the order of
        // the corners does not matter.
        if (!flat && has(6)) return Spanned(p[1], p[5]);
        if (flat && has(3)) return Spanned(p[0], p[2]);
        break;
    case PMDOutline::Box:
    case PMDOutline::VenturiScrubber:
        if (has(3)) return Spanned(p[0], p[2]);
        break;
    }
    return GetSnapRect();
}

void CPMDPictureShape::OnDrawFlat(CDC* dc) { DrawPictureAndCaption(dc, GetPictureBox(true)); }

void CPMDPictureShape::OnDraw3d(CDC* dc) { DrawPictureAndCaption(dc, GetPictureBox(false)); }

void CPMDPictureShape::DrawPictureAndCaption(CDC* dc, const CRect& pictureBox)
{
    // Measured before anything is drawn, because the caption's height decides where the image
    // ends: in a box from y 0 to 100, a caption 20 high leaves 0 to 80 for the image and 80 to 100
    // for the strip.
    const CSize captionSize = GetCaptionTextSize(dc, pictureBox, GetObjectCaption());

    // A caption higher than the box leaves the picture rectangle inverted;
    // the strip still ends at the bottom of the box.
    CRect picture = pictureBox;
    picture.bottom -= captionSize.cy;
    DoDrawImage(dc, picture);

    // A caption of no lines has a strip of no height, which shows nothing.
    if (captionSize.cy == 0) return;
    const CRect strip(pictureBox.left, picture.bottom, pictureBox.right, picture.bottom + captionSize.cy);
    dc->Rectangle(strip);
    DrawCaption(dc, strip, GetDrawFormatType());
}

CRect CPMDPictureShape::GetCaptionBox(CDC* dc)
{
    const CRect pictureBox = GetPictureBox(IsFlat() != FALSE);
    const CString caption = GetObjectCaption();
    const CSize captionSize = GetCaptionTextSize(dc, pictureBox, caption.IsEmpty() ? CString(" ") : caption);
    return {pictureBox.left, pictureBox.bottom - captionSize.cy, pictureBox.right, pictureBox.bottom};
}

CSize CPMDPictureShape::GetCaptionTextSize(CDC* dc, CRect box, CString caption)
{
    // The font must be selected before the text is split and measured, and the previous one is put
    // back at the end so the caller's context is unchanged.
    const CFont previous = dc->SelectFont(GetDefaultProperty()->GetFont());
    std::vector<CString> lines;
    CreateTextArray(dc, caption, box, lines);
    TEXTMETRIC metrics;
    dc->GetTextMetrics(&metrics);
    CSize size;
    for (const CString& line : lines) {
        // Keeps blank lines in the sum: three lines with the middle one empty, at 16 high each,
        // make 48.
        const CSize extent = line.IsEmpty() ? CSize(1, metrics.tmHeight) : dc->GetTextExtent(line);
        size.cx = std::max(size.cx, extent.cx);
        size.cy += extent.cy;
    }
    dc->SelectFont(previous);
    return size;
}
