/*
 * Implements a fixed set of module flags: set operations, display names and the archive form.
 * Flags, names and stored integers all share the enum's order, so changing that order would change
 * the meaning of saved projects.
 */
#include "workbench/ProjectModuleFlags.h"

#include "platform/afx/Archive.h"

#include <algorithm>
#include <cstdint>

namespace {

// Indexed by ProjectModule, so the entries must follow the enum's order.
const char* const kNames[ProjectModuleFlags::kCount] = {
    "仿真引擎", "仿真组态", "内控组态", "趋势曲线", "自动评分", "仿DCS", "Ethernet",
};

} // namespace

bool ProjectModuleFlags::Any() const
{
    return std::any_of(m_present.begin(), m_present.end(), [](bool present) { return present; });
}

ProjectModuleFlags ProjectModuleFlags::Without(const ProjectModuleFlags& other) const
{
    ProjectModuleFlags rest;
    // With engine and trends here and engine in other, only trends remains.
    for (std::size_t index = 0; index < m_present.size(); ++index)
        rest.m_present[index] = m_present[index] && !other.m_present[index];
    return rest;
}

CString ProjectModuleFlags::Names() const
{
    CString names;
    for (std::size_t index = 0; index < m_present.size(); ++index) {
        if (!m_present[index])
            continue;
        // The separator goes before every name but the first, so one module gives no separator and
        // none gives an empty string.
        if (!names.IsEmpty())
            names += "、";
        names += kNames[index];
    }
    return names;
}

const char* ProjectModuleFlags::NameOf(ProjectModule module)
{
    return kNames[Index(module)];
}

void ProjectModuleFlags::Write(CArchive& ar) const
{
    ar << std::int32_t{kCount};
    for (const bool present : m_present)
        ar << std::int32_t{present ? 1 : 0};
}

ProjectModuleFlags ProjectModuleFlags::Read(CArchive& ar)
{
    std::int32_t count = 0;
    ar >> count;
    // Checked before the loop, since a count above kCount would write past the end of the array.
    if (count < 0 || count > kCount)
        throw CArchiveException(CArchiveException::badIndex, "module flag count out of range");
    ar.CheckCount(count, sizeof(std::int32_t));
    // All flags start false, so a stored count of 5 leaves Dcs and PlcLink absent.
    ProjectModuleFlags flags;
    for (std::int32_t index = 0; index < count; ++index) {
        std::int32_t present = 0;
        ar >> present;
        flags.m_present[static_cast<std::size_t>(index)] = present != 0;
    }
    return flags;
}

CUnavailableModulesException::CUnavailableModulesException(const ProjectModuleFlags& modules)
    : CArchiveException(CArchiveException::badClass, "the project holds modules this program cannot read"),
      m_modules(modules)
{
}
