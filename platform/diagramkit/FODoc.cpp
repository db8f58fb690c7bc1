/*
 * Ties a document to the one diagram model it owns: archiving, the title, the modified flag and
 * clearing are handed on to that model, and the document's canvases are pointed at a new model
 * when it is swapped in.
 */
#include "platform/diagramkit/FODoc.h"

#include "platform/diagramkit/FODrawView.h"

IMPLEMENT_DYNCREATE(CFODoc, CDocument)

CFODoc::CFODoc() : m_model(std::make_unique<CFODataModel>()) { m_model->DoInitData(); }

CFODoc::~CFODoc() = default;

void CFODoc::SetModel(std::unique_ptr<CFODataModel> model)
{
    m_model = std::move(model);
    for (CView* view : GetViews()) {
        if (auto* canvas = dynamic_cast<CFODrawView*>(view)) canvas->SetCurrentModel(m_model.get());
    }
}

void CFODoc::Serialize(CArchive& ar)
{
    if (m_model) m_model->Serialize(ar);
}

bool CFODoc::IsModified() const { return m_model && m_model->IsModified(); }

void CFODoc::SetModifiedFlag(bool modified)
{
    CDocument::SetModifiedFlag(modified);
    if (m_model) m_model->SetModifiedFlag(modified ? TRUE : FALSE);
}

void CFODoc::DeleteContents()
{
    if (m_model) m_model->ResetContent();
    CDocument::DeleteContents();
}

void CFODoc::SetTitle(const CString& title)
{
    if (m_model) m_model->SetDocTitle(title);
    CDocument::SetTitle(title);
}

bool CFODoc::OnSaveDocument(const CString& path)
{
    if (!CDocument::OnSaveDocument(path)) return false;
    // Reached only once the base save has succeeded, so a failed save does not clear the flag
    // here.
    SetModifiedFlag(false);
    return true;
}
