/*
 * Extends the kit's model with the schema number it was loaded under and with a way to set the
 * titles of a document's frames.
 */
#include "controllogic/ui/WendrelShapeDataModel.h"

#include "platform/afx/Archive.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"

IMPLEMENT_SERIAL(CWendrelShapeDataModel, CFODataModel, VERSIONABLE_SCHEMA | 0)

void CWendrelShapeDataModel::Serialize(CArchive& ar)
{
    // Taken before the kit's part: in MFC the object schema can be fetched only once per Serialize
    // call.
    if (!ar.IsStoring()) m_nLoadedSchema = ar.GetObjectSchema();
    CFODataModel::Serialize(ar);
}

void CWendrelShapeDataModel::ModifyFrameTitle(CDocument* document)
{
    if (document == nullptr) return;
    const CString title = GetDocTitle().IsEmpty() ? document->GetTitle() : GetDocTitle();
    for (CFrameWnd* frame : document->GetFrames()) frame->SetTitle(title);
}
