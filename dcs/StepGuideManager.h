#pragma once

// The operation step guides of the DCS pages: one step list and one changed
// flag per page key. The configuration dialog sets a page's flag when it
// applies the list; the page console refills its guide dialog and clears it.

#include "dcs/DCSPageKey.h"
#include "dcs/StepGuideList.h"
#include "platform/afx/Object.h"

#include <array>

class CStepGuideManager : public CObject {
    DECLARE_SERIAL(CStepGuideManager)

public:
    CStepGuideManager() = default;

    // Null for a key outside 0..59.
    StepGuideList* GetStepList(int key);
    bool IsChanged(int key) const { return IsDCSPageKey(key) && m_changed[static_cast<std::size_t>(key)]; }
    // Ignored outside 0..59.
    void SetChanged(int key, bool changed);

    // Version 1, then the 60 lists (10 in a version 0 record). The changed
    // flags are not stored. Loading replaces the lists only when the whole
    // record was read.
    void Serialize(CArchive& ar) override;

private:
    std::array<bool, kDCSPageCount> m_changed{};
    std::array<StepGuideList, kDCSPageCount> m_lists;
};
