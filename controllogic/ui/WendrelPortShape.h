#pragma once

// CWendrelPortShape: a port of a control-logic block (kit type 615): its
// direction (0 input, 1 output) and its number on the block. Drawn as a
// circle on its spot: filled black for an output, hollow for an input.
// Record: the kit's port, then int direction, int index.

#include "platform/diagramkit/FOPortShape.h"

class CWendrelPortShape : public CFOPortShape {
    DECLARE_SERIAL(CWendrelPortShape)

public:
    static constexpr UINT kKitType = 615;

    CWendrelPortShape();
    CWendrelPortShape(int direction, int index);

    std::unique_ptr<CFODrawShape> Copy() const override;
    void OnDraw3d(CDC* dc) override;
    void OnDrawFlat(CDC* dc) override;
    void Serialize(CArchive& ar) override;

    int GetDirection() const { return m_nDirection; }
    int GetIndex() const { return m_nIndex; }

private:
    void DrawSpot(CDC* dc);

    int m_nDirection = 0;
    int m_nIndex = 0;
};
