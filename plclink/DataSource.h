#pragma once

// One point of a PLC tag list: the process data item it carries (by ID),
// its texts, its last value and, for analog points in WORD format, the range
// that the PLC's 0..27648 scale stands for.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"

#include <vector>

struct CDataSource {
    // The data item's caption when it was chosen.
    CString m_strTagName;
    CString m_strDescription;
    // To the PLC: the item's value in the last tick (0 while the item is not
    // found); from the PLC: the value decoded in the last tick.
    double m_dValue = 0.0;
    double m_dHighLimit = 100.0;
    double m_dLowLimit = 0.0;
    DWORD m_nDataID = 0;

    friend bool operator==(const CDataSource&, const CDataSource&) = default;
};

// Points in bit order (digital) or word order (analog).
using CDataSourceList = std::vector<CDataSource>;
