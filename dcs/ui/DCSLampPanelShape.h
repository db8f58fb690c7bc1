#pragma once

// CDCSLampPanelShape: the picture shapes of a DCS page that show one on/off
// state (the switch, the switch indicator and the alarm switch): a round
// lamp in the left three elevenths of the lower half, green when on and grey
// when off, and a caption right-aligned near the top (cut in its middle
// when wider than the shape, whole in the tool tip), both sized by the
// shape's box.

#include "dcs/ui/DCSPictureShape.h"

class CDCSLampPanelShape : public CDCSPictureShape {
    DECLARE_DYNAMIC(CDCSLampPanelShape)

public:
    CDCSLampPanelShape();
    CDCSLampPanelShape(const CDCSLampPanelShape& source) = default;

    void OnDrawFlat(CDC* dc) override;

    // The lamp's bounding square inside a position rectangle.
    static CRect LampRect(const CRect& position);
    // The whole caption.
    CString GetToolTipText() const override;

protected:
    // Asked once per drawing, before the caption.
    virtual bool IsLampOn() = 0;
    virtual CString PanelCaption() const = 0;
};
