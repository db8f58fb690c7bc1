#pragma once

// The tag of a field instrument: the instrument's name on the plant (for
// example "TI-101"), mixed into the indicators. On its own its archive part
// is a bare version number; an indicator replaces it by its full record.

#include "platform/afx/String.h"

class CArchive;

class CSimuTagDevice {
public:
    virtual ~CSimuTagDevice() = default;

    virtual CString GetTag() { return m_tag; }
    virtual void SetTag(CString tag) { m_tag = std::move(tag); }
    // int 0 (read and ignored).
    virtual void Serialize(CArchive& ar);

protected:
    CString m_tag;
};
