#pragma once

// CSLBaseShape: the base of the block shapes drawn as a kit ports shape
// with a white body; each kind is a class of its own. Blocks that show their state draw their outline with
// the state pen: red while the block is disabled, else yellow while its
// output is invalid.

#include "controllogic/ui/SLBlockShape.h"

class CSLBaseShape : public CSLBlockShape<CFODrawPortsShape> {
    DECLARE_DYNAMIC(CSLBaseShape)

public:
    explicit CSLBaseShape(UINT type);

    // The kit's drawing, then the state pen selected for what follows.
    void OnDraw3d(CDC* dc) override;

    // Selects the red or yellow pen (solid, width 3) for a disabled block
    // or an invalid output; keeps the current pen otherwise.
    static void SelectStatePen(CDC* dc, const CSLBaseModule& module);
};
