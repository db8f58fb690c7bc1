#pragma once

// CFOShownNumber: the text a live shape shows of a number, with a fixed
// number of decimals, exactly as printf's "%.Nf" writes it. A step hands it
// the number it read; the text is made again only when that number differs
// from the last one, bit for bit (-0 and 0 print differently), and then
// without going through printf's format parsing, so a shape's step costs
// little whether its value stands still or moves.

#include "platform/afx/String.h"

#include <cstdint>

// printf's "%.<decimals>f" of value.
CString FOFixedText(double value, int decimals);

class CFOShownNumber {
public:
    explicit CFOShownNumber(int decimals) : m_decimals(decimals) {}

    // FOFixedText of value.
    const CString& Of(double value);
    // The text of the last value; empty before the first.
    const CString& Text() const { return m_text; }

private:
    int m_decimals;
    std::uint64_t m_bits = 0;
    bool m_bWritten = false;
    CString m_text;
};
