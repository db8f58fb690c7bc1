#pragma once

// Which modules a project holds, in the order the project file stores their
// presence flags: engine, modeler, control logic, trends, scoring, DCS, PLC
// link.

#include "platform/afx/ArchiveException.h"
#include "platform/afx/String.h"

#include <array>

class CArchive;

enum class ProjectModule : int {
    Engine = 0,
    Modeler,
    ControlLogic,
    Trends,
    Scoring,
    Dcs,
    PlcLink,
};

class ProjectModuleFlags {
public:
    static constexpr int kCount = 7;

    bool Has(ProjectModule module) const { return m_present[Index(module)]; }
    void Set(ProjectModule module, bool present = true) { m_present[Index(module)] = present; }
    bool Any() const;
    // The modules of this set that other lacks.
    ProjectModuleFlags Without(const ProjectModuleFlags& other) const;
    // The modules' names as the new-project dialog shows them, joined by "、".
    CString Names() const;

    // The count (always 7), then one int per module, 1 or 0.
    void Write(CArchive& ar) const;
    // A count may be lower than 7 (the missing modules are absent), never
    // negative nor higher; any other int than 0 counts as present.
    static ProjectModuleFlags Read(CArchive& ar);

    static const char* NameOf(ProjectModule module);

    friend bool operator==(const ProjectModuleFlags&, const ProjectModuleFlags&) = default;

private:
    static std::size_t Index(ProjectModule module) { return static_cast<std::size_t>(module); }

    std::array<bool, kCount> m_present{};
};

// A project file holds a module this program cannot read yet.
class CUnavailableModulesException : public CArchiveException {
public:
    explicit CUnavailableModulesException(const ProjectModuleFlags& modules);

    const ProjectModuleFlags m_modules;
};
