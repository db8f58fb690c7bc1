/*
 * Gives the note classes their stored form and their command handlers, which count their runs so
 * that tests can see where a command arrived.
 */
#include "NoteClasses.h"

#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"

IMPLEMENT_DYNCREATE(CNoteDoc, CDocument)
IMPLEMENT_DYNCREATE(CNoteView, CView)
IMPLEMENT_DYNCREATE(CNoteFrame, CMDIChildWnd)

bool CNoteDoc::s_failAfterText = false;

CNoteDoc::CNoteDoc()
{
    MapCommand(kDocumentCommand, [this] { ++m_commandsRun; });
    // The empty handler makes the command a handled one, so that its disabled state comes from the
    // update handler below.
    MapCommand(kDisabledDocumentCommand, [] {});
    MapUpdate(kDisabledDocumentCommand, [](CCmdUI* ui) { ui->Enable(false); });
    MapUpdate(kCheckedDocumentCommand, [](CCmdUI* ui) { ui->SetCheck(1); });
}

void CNoteDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_text;
        return;
    }
    ar >> m_text;
    if (s_failAfterText)
        throw CArchiveException(CArchiveException::genericException, "test");
}

CNoteView::CNoteView()
{
    MapCommand(kViewCommand, [this] { ++m_commandsRun; });
}

void CNoteView::OnInitialUpdate()
{
    ++m_initialUpdates;
    CView::OnInitialUpdate();
}
