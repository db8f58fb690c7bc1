// Loads one control block's module record from arbitrary bytes: the first
// byte picks the block kind (a row of the block table), the rest is the
// record. Any input must either load or raise the archive exception, never
// crash or leak; a loaded module is written again and computes a step on
// its own (no links, no data center).

#include "controllogic/SLBaseModule.h"
#include "controllogic/SLBlockTable.h"
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<SLBlockRow>& rows = SLBlockRows();
    if (size == 0 || rows.empty()) return 0;
    const SLBlockRow& row = rows[data[0] % rows.size()];
    std::unique_ptr<CSLBaseModule> module = row.makeModule();
    CMemFile file(std::vector<BYTE>(data + 1, data + size));
    CArchive ar(&file, CArchive::load);
    try {
        module->Serialize(ar);
    } catch (const CArchiveException&) {
        return 0;
    }
    CMemFile copy;
    CArchive out(&copy, CArchive::store);
    module->Serialize(out);
    out.Flush();
    module->Calculate();
    return 0;
}
