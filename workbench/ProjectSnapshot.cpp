#include "workbench/ProjectSnapshot.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "workbench/VelmoraDoc.h"
#include "workbench/VelmoraProject.h"

#include <exception>

std::optional<ProjectSnapshot> ProjectSnapshot::Take(CVelmoraProject& project)
{
    if (!project.GetDocument())
        return std::nullopt;
    ProjectSnapshot snapshot;
    snapshot.path = project.GetDocument()->GetPathName();
    snapshot.modified = project.IsModified();
    CMemFile file;
    try {
        CArchive ar(&file, CArchive::store);
        project.Serialize(ar);
        ar.Flush();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    snapshot.contents = file.GetData();
    return snapshot;
}
