#pragma once

// CSLThreeInputShape: the body of the three-input blocks and the signal
// sources: three small input cells down the left and a triangle pointing
// to the output, white, with the block's label over the triangle. The
// ABS, division and switch blocks draw their outline with the state pen;
// the others with the current pen. Its properties open the sheet "属性":
// the input page "连接" for the three-input blocks, then the block's own
// page.

#include "controllogic/ui/SLBaseShape.h"

#include <memory>
#include <span>

class CPropertyPage;

class CSLThreeInputShape : public CSLBaseShape {
    DECLARE_DYNAMIC(CSLThreeInputShape)

public:
    // A point of a characteristic's sketch: x = xn/xd of the width from
    // the left, y = yn/yd of the height from the top.
    struct SketchPoint {
        int xn, xd, yn, yd;
    };
    using SketchLine = std::span<const SketchPoint>;

    // The label's left edge stands at labelAt of the width; it is centred
    // in height, or, with a lower label, stands underlined at a third of
    // the height with the lower label under it. It ends inside the
    // triangle: where the triangle is too small for its point size, its
    // font gets smaller. A block with a sketch
    // draws its polylines instead of a label; their points follow the
    // outline's and so move with the shape.
    struct Look {
        const char* label;
        double labelAt;
        bool statePens;
        int pointSize = 10;
        const char* lowerLabel = nullptr;
        std::span<const SketchLine> sketch = {};
    };

    CSLThreeInputShape(UINT type, const Look& look);

    // The fifteen-point outline of the box, then the kind's ports.
    BOOL Create(CRect& rect, const CString& caption = CString()) override;
    // The area is the outline's bounding box.
    void GeometryUpdated(CFOArea* area) override;
    void OnDrawFlat(CDC* dc) override;
    // The kit's drawing, the state pen where the block shows it, the cells
    // and the triangle filled, the label.
    void OnDraw3d(CDC* dc) override;
    void OnDrawShadow(CDC* dc) override;
    void DrawSymbol(CDC* dc) override;
    // Nothing: the block shows its label; its caption only names it (the
    // triangle would cover it but for a stray end at its tip).
    void DrawCaption(CDC* dc, const CRect& rect, UINT format) override;
    // The sheet; true when it ended with OK.
    bool ConfigWendrelModuleProperty() override;

    // The fifteen points of a box: cells 1, 2, 3 (four each), then the
    // triangle (three); then the sketch's points, line after line.
    static std::vector<CPoint> Outline(const CRect& box, std::span<const SketchLine> sketch = {});

protected:
    // The block's own page, bound to its module.
    virtual std::unique_ptr<CPropertyPage> MakeOwnPage() = 0;

private:
    void FillOutline(CDC* dc);
    // The label's line boxes in the selected font: one centred in height,
    // or the underlined label at a third of the height with the lower one
    // under it.
    std::vector<CRect> LabelLines(CDC* dc) const;
    void DrawLabel(CDC* dc);
    void DrawSketch(CDC* dc);

    const Look m_look;
};
