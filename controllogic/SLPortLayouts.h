#pragma once

// Where a block kind's ports stand: direction, number on the block and
// place as fractions of the block's width and height (from the left and
// from the top). A block shape creates its ports from its kind's layout;
// without a shape, PortsOf gives a module the same ports.

#include "controllogic/SLPort.h"

#include <span>
#include <vector>

struct SLPortPlace {
    int direction;
    int index;
    double x;
    double y;
};

using SLPortLayout = std::span<const SLPortPlace>;

// One output at the centre (data source).
extern const SLPortLayout kSLSourcePorts;
// One output in the middle of the right edge (random, time function).
extern const SLPortLayout kSLSignalSourcePorts;
// One input at the centre (data outputs).
extern const SLPortLayout kSLSinkPorts;
// U1, U2, U3 down the left edge, the output in the middle of the right.
extern const SLPortLayout kSLThreeInputPorts;
// U1 and U2 down the left edge, the output in the middle of the right.
extern const SLPortLayout kSLDivisionPorts;
// PV left, SP top, OP right, Kc, Ti, Td along the bottom.
extern const SLPortLayout kSLControllerPorts;

// The ports of a layout, in order, with no links.
std::vector<CSLPort> PortsOf(SLPortLayout layout);
