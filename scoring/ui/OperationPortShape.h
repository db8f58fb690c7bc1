#pragma once

// COperationPortShape: a port of a rule-diagram node (kit type 5100) with
// its direction (0 input, 1 output) and its index among the node's inputs
// or outputs. Links joined to it or parted from it (by an edit, an undo or
// a redo) join or leave the same port of the node's module, so the
// module's port list stays in step with the diagram. Drawn as a circle on
// its spot: filled black for an output, hollow for an input. Record: the
// kit's port, then int direction, int index.

#include "platform/diagramkit/FOPortShape.h"

class COperationPortShape : public CFOPortShape {
    DECLARE_SERIAL(COperationPortShape)

public:
    COperationPortShape();
    COperationPortShape(int direction, int index);

    std::unique_ptr<CFODrawShape> Copy() const override;
    void AddLinkShape(CFOLinkShape* link) override;
    void RemoveLinkShape(CFOLinkShape* link) override;
    void OnDraw3d(CDC* dc) override;
    void OnDrawFlat(CDC* dc) override;
    void Serialize(CArchive& ar) override;

    int GetDirection() const { return m_direction; }
    int GetIndex() const { return m_index; }

private:
    void DrawSpot(CDC* dc);

    int m_direction = 0;
    int m_index = 0;
};
