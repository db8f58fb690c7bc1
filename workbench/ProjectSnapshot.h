#pragma once

// What a project's file would hold at one moment, with its path and modified
// mark: enough to put the project back as it was after it was closed.
// Opening another project takes one of the open project, so a file that
// turns out damaged leaves the open project as it was.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"

#include <optional>
#include <vector>

class CVelmoraProject;

struct ProjectSnapshot {
    CString path;
    std::vector<BYTE> contents;
    bool modified = false;

    // Null when the project cannot be written as it stands.
    static std::optional<ProjectSnapshot> Take(CVelmoraProject& project);
};
