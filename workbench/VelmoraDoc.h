#pragma once

// The project's carrier document: its archive is the project file. It has no
// frame or view and belongs to no template's list; the project owns it.

#include "platform/ui/Document.h"

class CVelmoraProject;

class CVelmoraDoc : public CDocument {
    DECLARE_DYNCREATE(CVelmoraDoc)

public:
    CVelmoraDoc() = default;

    void SetProject(CVelmoraProject* project) { m_project = project; }
    CVelmoraProject* GetProject() const { return m_project; }

    // The project file's frame is the project's.
    void Serialize(CArchive& ar) override;
    // The modified mark is the project's.
    bool IsModified() const override;
    void SetModifiedFlag(bool modified = true) override;
    // Every way of writing the file (save, save as, a new project's first
    // save) leaves every part of the project saved.
    bool OnSaveDocument(const CString& path) override;

protected:
    CString GetLoadErrorText(const CString& path, const std::exception& error) const override;

private:
    CVelmoraProject* m_project = nullptr;
};
