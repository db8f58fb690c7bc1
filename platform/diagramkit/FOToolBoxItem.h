#pragma once

// CFOToolBoxItem: one entry of a tool-box page, the kind of shape a click
// on it creates.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"

struct CFOToolBoxItem {
    UINT m_nType = 0;      // the shape type handed to the model's factory
    CString m_strCaption;  // shown under the icon and passed to the factory
    CString m_strIcon;     // picture file of the icon; empty for none
    int m_nPageId = 0;     // id of the page (its index entry)
};
