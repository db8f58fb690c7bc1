#pragma once

// Array data centers for tests: the bytes of a stored center and loading
// them. Units are not part of a stored item.

#include "processdata/ControlType.h"
#include "processdata/ProcessArrayDataItem.h"
#include "processdata/ProcessArrayHoldane.h"
#include "tests/support/ArchiveBytes.h"

#include <vector>

struct ArrayItemSpec {
    DWORD id;
    const char* caption;
    double value = 0.0;
    int controlType = CONTROL_INTERNAL;
};

// The bytes of a stored array center holding these items.
inline std::vector<BYTE> StoredArrayCenter(LONG ticks, const std::vector<ArrayItemSpec>& measured,
                                           const std::vector<ArrayItemSpec>& operated)
{
    return StoreBytes([&](CArchive& ar) {
        ar << std::int32_t{0} << ticks << std::int32_t{0} << static_cast<std::int32_t>(measured.size())
           << static_cast<std::int32_t>(operated.size());
        for (const auto* list : {&measured, &operated}) {
            for (const ArrayItemSpec& spec : *list) {
                CProcessArrayDataItem item;
                item.SetID(spec.id);
                item.SetCaption(spec.caption);
                item.SetData(spec.value);
                item.SetControlType(spec.controlType);
                item.SetDataItemType(list == &measured ? ITEM_MEASURED : ITEM_OPERATED);
                item.Serialize(ar);
            }
        }
    });
}

inline void LoadArrayCenter(CProcessArrayHoldane& center, const std::vector<BYTE>& bytes)
{
    LoadBytes(bytes, [&](CArchive& ar) { center.Serialize(ar); });
}
