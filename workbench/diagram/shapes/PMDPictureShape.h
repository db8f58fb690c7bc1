#pragma once

// CPMDPictureShape: an equipment picture on the process diagram: the picture
// file of the equipment over a framed caption strip along the bottom of the
// shape's box. Every equipment picture class is this design with its own
// constants (PMDPictureTraits): the kit type, the outline its Create builds,
// whether it starts on a white background, and, for pictures bound to an
// engine device (CPMDEquipmentShape), the engine type and the double-click
// scheme. The picture and caption never read the engine.

#include "engine/core/SimuObjectType.h"
#include "platform/diagramkit/FOImageShape.h"

#include <optional>
#include <vector>

// The outline a picture class builds from its creation box.
enum class PMDOutline {
    Box,              // the four corners, clockwise from the top-left
    VenturiScrubber,  // six points: a notch cut from the top-left
    StreamConverter,  // seven points: the top-left corner cut away
    Gasifier,         // nine points: a step from a lower-left column to an upper-right block
};

// Which device operation a double-click opens, by the keys held (see
// CPMDEquipmentShape::OnLButtonDblClk).
enum class PMDDblClickScheme {
    A,  // configuration whatever the keys
    B,  // Ctrl: parameters, Ctrl+Shift: testing, else configuration
    C,  // Ctrl: connection points, else configuration
    D,  // Ctrl: connection points, Ctrl+Shift: testing, else configuration
    E,  // Shift: connection points, Ctrl: parameters, Ctrl+Shift: testing, none: configuration
    F,  // as E, the connection-point dialog without adding and deleting
    G,  // nothing
};

struct PMDPictureTraits {
    UINT kitType = 0;
    // The device the picture stands for; none for the pictures that bind to
    // nothing (they come only from stored diagrams).
    std::optional<SIMUOBJECT_TYPE> engineType = std::nullopt;
    PMDDblClickScheme scheme = PMDDblClickScheme::G;
    PMDOutline outline = PMDOutline::Box;
    bool whiteBackground = true;
};

// The outline of the given kind for a creation box; percentages of the
// width and height are taken in integers, truncated toward zero.
std::vector<CPoint> BuildPictureOutline(PMDOutline outline, const CRect& box);

class CPMDPictureShape : public CFOImageShape {
public:
    const PMDPictureTraits& GetTraits() const { return *m_traits; }

    // The outline from the box, then the kit's creation.
    BOOL Create(CRect& rect, const CString& caption = CString()) override;

    // Picture and caption strip; flat and 3-D differ only for the gasifier,
    // whose 3-D picture spans its whole outline.
    void OnDrawFlat(CDC* dc) override;
    void OnDraw3d(CDC* dc) override;

    // The caption's lines as split in box, in the default property's font:
    // the widest line and the sum of the line heights; an empty line counts
    // 1 wide and one text height high.
    virtual CSize GetCaptionTextSize(CDC* dc, CRect box, CString caption);

    // The caption strip; while the caption is empty, a strip one text line
    // high along the bottom of the picture box, where the caption will go.
    CRect GetCaptionBox(CDC* dc) override;

    // The rectangle the picture and its caption strip share, spanned by the
    // outline points of the class (the whole box for the outlines Create
    // builds, the lower-left column for the gasifier drawn flat).
    CRect GetPictureBox(bool flat) const;

protected:
    // Kit type, white background (unless the class keeps the kit's), poly
    // object, multi-line caption.
    explicit CPMDPictureShape(const PMDPictureTraits& traits);
    // The kit part only.
    CPMDPictureShape(const CPMDPictureShape& source);
    CPMDPictureShape& operator=(const CPMDPictureShape& source);

private:
    // The caption wraps within the picture box's width; its strip grows to
    // the lines it wraps into.
    void DrawPictureAndCaption(CDC* dc, const CRect& pictureBox);

    const PMDPictureTraits* m_traits;
};

// One picture class of the catalogue: the design with the constants of one
// row. Derived is the class itself, so that Copy makes the same class.
template <class Derived, const PMDPictureTraits& Traits, class Base = CPMDPictureShape>
class TPMDPictureClass : public Base {
public:
    TPMDPictureClass() : Base(Traits) {}

    std::unique_ptr<CFODrawShape> Copy() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};
