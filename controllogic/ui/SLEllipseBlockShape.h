#pragma once

// CSLEllipseBlockShape: the base of the blocks that join a diagram to the
// process (data source, data output, output to the DCS): an ellipse with one
// port at its centre, the block's text above it (what it reads or writes)
// and its kind below. Drawn with the state pen (red disabled, yellow
// invalid). The labels belong to the block: it repaints them with itself.

#include "controllogic/ui/SLBlockShape.h"

class CSLEllipseBlockShape : public CSLBlockShape<CFOEllipseShape> {
    DECLARE_DYNAMIC(CSLEllipseBlockShape)

public:
    CSLEllipseBlockShape(UINT type, const char* kindText);

    void OnDraw3d(CDC* dc) override;
    void OnDrawFlat(CDC* dc) override;
    // The ellipse and both labels.
    CRect GetMaxRect() const override;

    // The text above the block.
    virtual CString GetUpperLabel() const = 0;
    const CString& GetKindText() const { return m_strKindText; }
    // Where the labels stand: each as wide as its text, centred over the
    // ellipse, 2 units off it.
    CRect GetUpperLabelRect() const;
    CRect GetLowerLabelRect() const;

    // The labels' font: 10 points.
    static CFont LabelFont();

private:
    CRect LabelRect(const CString& text, bool above) const;
    void DrawBlock(CDC* dc);

    CString m_strKindText;
};
