#pragma once

// CPMDItemBinder: the binding part of a process diagram shape that names a
// data item of its project by ID (the text indicator, the instruments):
// the IDs are the open project's data center's.

#include "processdata/ProcessDataBinder.h"

class CPMDItemBinder : public CProcessDataBinder {
protected:
    CPMDItemBinder() = default;
    CPMDItemBinder(const CPMDItemBinder&) = default;
    CPMDItemBinder& operator=(const CPMDItemBinder&) = default;

    // The open project's data center.
    const CProcessHoldane* GetBindingCenter() const override;
};
