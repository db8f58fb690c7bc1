// Loads an array data center from arbitrary bytes: any input must either load
// or raise the archive exception, never crash or leak.

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "processdata/ProcessArrayHoldane.h"
#include "processdata/ProcessDataItem.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load);
    CProcessArrayHoldane center;
    try {
        center.Serialize(ar);
        std::vector<CProcessDataItem*> measured;
        std::vector<CProcessDataItem*> operated;
        center.GetProcessDataItems(measured, operated);
        for (CProcessDataItem* item : measured)
            center.GetProcessDataItemByID(item->GetID());
    } catch (const CArchiveException&) {
    }
    return 0;
}
