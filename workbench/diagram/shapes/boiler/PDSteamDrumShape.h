#pragma once

// CPDSteamDrumShape: the boiler's steam drum, the kit's ellipse with a port
// at the middle of its left side and one at the bottom. It arises only from
// stored diagrams (kit type 614) and binds to nothing.

#include "platform/diagramkit/FOEllipseShape.h"

class CPDSteamDrumShape final : public CFOEllipseShape {
    DECLARE_SERIAL(CPDSteamDrumShape)

public:
    CPDSteamDrumShape();
    std::unique_ptr<CFODrawShape> Copy() const override;

    // The kit's creation, then the two ports.
    BOOL Create(CRect& rect, const CString& caption = CString()) override;
    // The kit's record; loading reads the stored schema and ignores it.
    void Serialize(CArchive& ar) override;
};
