#pragma once

// CPrintInfo: what a view is told while it prints. OnPreparePrinting sets
// the page count; OnPrint is then called once per page with the page's
// number and the area it may draw in.

#include "platform/afx/AfxTypes.h"

#include <QRect>

struct CPrintInfo {
    UINT m_nMinPage = 1;
    // The last page; a view that prints several pages sets it.
    UINT m_nMaxPage = 1;
    // The page being printed, from 1.
    UINT m_nCurPage = 1;
    // The printable area of the sheet (inside its margins) in device
    // pixels; the painter's origin is its top-left corner.
    QRect m_rectDraw;
};
