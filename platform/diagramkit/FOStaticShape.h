#pragma once

// CFOStaticShape: a text box: its caption drawn inside its box, word
// wrapped by default.

#include "platform/diagramkit/FODrawPortsShape.h"

class CFOStaticShape : public CFODrawPortsShape {
    DECLARE_SERIAL(CFOStaticShape)

public:
    CFOStaticShape();
    std::unique_ptr<CFODrawShape> Copy() const override;
};
