/*
 * Copies a project's path, its stored record and its modified flag into one value; without a
 * document or a record there is no snapshot.
 */
#include "workbench/ProjectSnapshot.h"

#include "platform/afx/StoredRecord.h"
#include "workbench/VelmoraDoc.h"
#include "workbench/VelmoraProject.h"

std::optional<ProjectSnapshot> ProjectSnapshot::Take(CVelmoraProject& project)
{
    if (!project.GetDocument())
        return std::nullopt;
    std::optional<std::vector<BYTE>> contents = StoredRecordOf(project);
    if (!contents)
        return std::nullopt;
    return ProjectSnapshot{project.GetDocument()->GetPathName(), std::move(*contents), project.IsModified()};
}
