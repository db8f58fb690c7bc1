#pragma once

// CDCSPictureShape: what the picture shapes of a DCS page share (background,
// step guide, instruments, PID controller, switches): the outline is the
// creation box's four corners, and drawing puts the shape's picture over
// the box those corners span. Subclasses draw their own texts and lamps
// over it.

#include "platform/diagramkit/FOImageShape.h"

class CDCSPictureShape : public CFOImageShape {
    DECLARE_DYNAMIC(CDCSPictureShape)

public:
    // Flat drawing and multi-line text, as every DCS picture shape.
    CDCSPictureShape();
    CDCSPictureShape(const CDCSPictureShape& source) = default;
    CDCSPictureShape& operator=(const CDCSPictureShape& source) = default;

    // The corners top-left, top-right, bottom-right, bottom-left, then the
    // kit's creation.
    BOOL Create(CRect& rect, const CString& caption = CString()) override;
    void OnDrawFlat(CDC* dc) override;

protected:
    // The box between the first and the third outline point, normalised.
    CRect PictureRect() const;
};
