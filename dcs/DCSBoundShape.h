#pragma once

// CDCSBoundShape: a DCS shape bound to a process data item by its ID (the
// instruments, switches and valve boxes): its IDs name items of the DCS's
// data center, and a copy pasted into another project drops its binding
// and keeps its own settings.

#include "processdata/ProcessDataBinder.h"

class CDCSBoundShape : public CProcessDataBinder {
protected:
    CDCSBoundShape() = default;
    CDCSBoundShape(const CDCSBoundShape&) = default;
    CDCSBoundShape& operator=(const CDCSBoundShape&) = default;

    // The DCS's data center.
    const CProcessHoldane* GetBindingCenter() const override;
};
