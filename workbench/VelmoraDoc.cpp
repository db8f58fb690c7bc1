/*
 * Passes the document's archive, modified mark and save notice on to the project it carries, which
 * holds the real data. Without a project, nothing is stored and the document counts as unmodified.
 */
#include "workbench/VelmoraDoc.h"

#include "workbench/ProjectModuleFlags.h"
#include "workbench/VelmoraProject.h"

IMPLEMENT_DYNCREATE(CVelmoraDoc, CDocument)

void CVelmoraDoc::Serialize(CArchive& ar)
{
    if (m_project)
        m_project->Serialize(ar);
}

bool CVelmoraDoc::IsModified() const
{
    return m_project && m_project->IsModified();
}

void CVelmoraDoc::SetModifiedFlag(bool modified)
{
    if (m_project)
        m_project->SetModified(modified);
}

bool CVelmoraDoc::OnSaveDocument(const CString& path)
{
    if (!CDocument::OnSaveDocument(path))
        return false;
    // Reached only after the file was written, so a failed save leaves the modules' marks alone.
    if (m_project)
        m_project->OnSaved();
    return true;
}

CString CVelmoraDoc::GetLoadErrorText(const CString& path, const std::exception& error) const
{
    const auto* unavailable = dynamic_cast<const CUnavailableModulesException*>(&error);
    // CVelmoraProject::CreateModules throws this type while loading; other errors keep the base
    // class's text.
    if (!unavailable)
        return CDocument::GetLoadErrorText(path, error);
    CString text;
    text.Format("工程“%s”包含本程序尚不能读取的模块：%s。\n工程未打开。", path.GetString(),
                unavailable->m_modules.Names().GetString());
    return text;
}
