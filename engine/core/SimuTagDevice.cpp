/*
 * Archives only a version number, 0 when saved, and not m_tag.
 */
#include "engine/core/SimuTagDevice.h"

#include "platform/afx/Archive.h"

#include <cstdint>

void CSimuTagDevice::Serialize(CArchive& ar)
{
    std::int32_t version = 0;
    if (ar.IsStoring())
        ar << version;
    else
        ar >> version;
}
