#pragma once

// CSLPort: one port of a block as the calculation sees it: its direction,
// its number on the block and the pipes of the links attached to it, in the
// order they were attached. A block's ports stand in the order of its
// shape's ports; the shape (or whoever builds the diagram) keeps the list in
// step with the diagram before the solver binds the blocks.

#include <vector>

class CSLBasePipe;

// Port directions.
constexpr int SL_PORT_INPUT = 0;
constexpr int SL_PORT_OUTPUT = 1;

struct CSLPort {
    int m_nDirection = SL_PORT_INPUT;
    // The port's number on its block (0, 1, 2 on a three-input block; PV 0,
    // SP 1, output 2, Kc 3, Ti 4, Td 5 on a controller).
    int m_nIndex = 0;
    std::vector<CSLBasePipe*> m_Pipes;

    bool HasLinks() const { return !m_Pipes.empty(); }
};
