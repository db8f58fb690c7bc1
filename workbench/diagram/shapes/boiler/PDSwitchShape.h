#pragma once

// CPDSwitchShape: the boiler plant's switch, the kit's round button (a click
// turns it on and off) with no ports of its own. It binds to nothing.

#include "platform/diagramkit/FORoundButtonShape.h"

class CPDSwitchShape final : public CFORoundButtonShape {
    DECLARE_SERIAL(CPDSwitchShape)

public:
    CPDSwitchShape();
    std::unique_ptr<CFODrawShape> Copy() const override;

    // The kit's record; loading reads the stored schema and ignores it.
    void Serialize(CArchive& ar) override;
};
