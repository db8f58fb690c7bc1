#pragma once

// CSLBaseCtrlShape: the base of controller block shapes (the PID block):
// a white box whose outline shows the block's state.

#include "controllogic/ui/SLBaseShape.h"

class CSLBaseCtrlShape : public CSLBaseShape {
    DECLARE_DYNAMIC(CSLBaseCtrlShape)

public:
    using CSLBaseShape::CSLBaseShape;
};
