/*
 * Holds a document's path, title, modified flag and views, and moves its contents to and from
 * files through Serialize. Loading reads the whole file into memory, clears the document and
 * serializes from the buffer; saving serializes to memory first and replaces the file only when
 * that succeeded. Views and the document point at each other, and AddView and RemoveView keep both
 * sides in step. Closing destroys the frames, releases the remaining views and has the template
 * give the document up, which destroys it, so a template's document must not be used after
 * OnCloseDocument.
 */
#include "platform/ui/Document.h"

#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/File.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogChanges.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/QtText.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <memory>
#include <string>

IMPLEMENT_DYNCREATE(CDocument, CCmdTarget)

bool WriteWholeFile(const CString& path, const std::vector<BYTE>& bytes, QString& error)
{
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed or short
    // write, which skips commit, leaves the old file as it was.
    QSaveFile file(ToQString(path));
    const bool written = file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()))
            == static_cast<qint64>(bytes.size())
        && file.commit();
    if (!written)
        error = file.errorString();
    return written;
}

CString MarkedTitle(const CString& title, bool modified)
{
    // A title already marked gets no second mark.
    if (!modified || title.Right(2) == " *")
        return title;
    return title + " *";
}

CString UnmarkedTitle(const CString& title)
{
    return title.Right(2) == " *" ? title.Left(title.GetLength() - 2) : title;
}

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Views can outlive the document; a cleared pointer keeps them from reaching a destroyed one.
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
}

void CDocument::SetTitle(const CString& title)
{
    m_strTitle = title;
    for (CFrameWnd* frame : GetFrames())
        frame->OnUpdateFrameTitle();
}

void CDocument::SetModifiedFlag(bool modified)
{
    m_bModified = modified;
    AfxUpdateModifiedMark();
}

void CDocument::SetPathName(const CString& path, bool addToRecentFiles)
{
    m_strPathName = path;
    SetTitle(ToCString(QFileInfo(ToQString(path)).fileName()));
    if (addToRecentFiles && AfxGetApp())
        AfxGetApp()->AddToRecentFileList(path);
}

void CDocument::AddView(CView* view)
{
    if (std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view)
{
    const auto found = std::find(m_views.begin(), m_views.end(), view);
    if (found == m_views.end())
        return;
    m_views.erase(found);
    view->m_pDocument = nullptr;
    // Comes last, as removing the last view can destroy this document.
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // m_bClosing keeps the removal of views inside OnCloseDocument from starting a second close;
    // without a template the document stays, having no list to be taken from.
    if (m_views.empty() && m_bAutoDelete && !m_bClosing && m_pDocTemplate)
        OnCloseDocument();
}

void CDocument::UpdateAllViews(CView* sender, std::intptr_t hint, CObject* hintObject)
{
    // Walks a copy, since OnUpdate may change the list. A null sender leaves no view out.
    for (CView* view : std::vector<CView*>(m_views)) {
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
    }
}

std::vector<CFrameWnd*> CDocument::GetFrames() const
{
    std::vector<CFrameWnd*> frames;
    for (const CView* view : m_views) {
        CFrameWnd* frame = view->GetParentFrame();
        // Two views in one frame list it once, which CanCloseFrame needs to recognize the last
        // frame.
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    return frames;
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    // With no path, the next DoFileSave asks for a file name.
    m_strPathName.Empty();
    SetModifiedFlag(false);
    return true;
}

namespace {

// Why a save was refused: the part that holds a real no file takes, and
// that real.
CString UnstorableRealText(const CArchive::UnstorableReal& real)
{
    char value[32];
    std::snprintf(value, sizeof value, "%g", real.value);
    CString text;
    text.Format("%s中有数值 %s，文件只能保存绝对值不超过 1e+30 的有限数。文件没有改动。",
                real.part.IsEmpty() ? "文档" : real.part.GetString(), value);
    return text;
}

CString FileMessage(const char* format, const CString& path)
{
    CString text;
    text.Format(format, path.GetString());
    return text;
}

} // namespace

bool CDocument::OnOpenDocument(const CString& path)
{
    std::vector<BYTE> contents;
    return ReadDocumentFile(path, contents) && LoadContents(path, std::move(contents));
}

bool CDocument::ReadDocumentFile(const CString& path, std::vector<BYTE>& contents)
{
    QFile file(ToQString(path));
    qint64 read = -1;
    if (file.open(QIODevice::ReadOnly)) {
        // Read straight into the buffer the archive reads from: a project
        // file is megabytes.
        contents.resize(static_cast<std::size_t>(file.size()));
        // An empty file counts as read with 0 bytes, while -1 stays for a file that did not open.
        read = contents.empty() ? 0 : file.read(reinterpret_cast<char*>(contents.data()), file.size());
    }
    if (read < 0) {
        AfxMessageBox(FileMessage("无法打开文件“%s”。", path) + "\n" + ToCString(file.errorString()),
                      MB_OK | MB_ICONWARNING);
        return false;
    }
    // Drops the zero bytes left at the end when fewer bytes came than file.size() announced.
    contents.resize(static_cast<std::size_t>(read));
    return true;
}

bool CDocument::LoadContents(const CString& path, std::vector<BYTE> contents, bool ownRecord)
{
    const CString refusal = LoadContentsOrRefusal(path, std::move(contents), ownRecord);
    if (refusal.IsEmpty())
        return true;
    AfxMessageBox(refusal, MB_OK | MB_ICONWARNING);
    return false;
}

CString CDocument::LoadContentsOrRefusal(const CString& path, std::vector<BYTE> contents, bool ownRecord)
{
    CMemFile file(std::move(contents));
    // The old contents go before the new ones are read, so a refused file leaves an empty
    // document, not the previous one.
    DeleteContents();
    try {
        CArchive ar(&file, ownRecord ? CArchive::loadOwnRecord : CArchive::load);
        Serialize(ar);
        // A file is the document only when its parts end where it ends:
        // zeros read as an empty document, and a document with bytes after
        // it is another file.
        if (ar.GetBytesLeft() != 0)
            throw CArchiveException(CArchiveException::genericException,
                                    std::to_string(ar.GetBytesLeft()) + " bytes after the document's end");
    } catch (const std::exception& error) {
        // Drops whatever Serialize had read before it threw. The modified flag is not cleared
        // here.
        DeleteContents();
        return GetLoadErrorText(path, error);
    }
    SetModifiedFlag(false);
    return CString();
}

CString CDocument::GetLoadErrorText(const CString& path, const std::exception&) const
{
    // Archive errors, and counts too large to allocate, all mean damage.
    return FileMessage("文件“%s”已损坏或不是本程序的文件，无法打开。", path);
}

bool CDocument::OnSaveDocument(const CString& path)
{
    // Comes before Serialize, so what ending an edit changes is in the saved record.
    if (CWinApp* app = AfxGetApp())
        app->EndPendingEdits();
    CMemFile contents;
    try {
        CArchive ar(&contents, CArchive::store);
        Serialize(ar);
        ar.Flush();
        // What no load would take is not written: the old file stays.
        if (const std::optional<CArchive::UnstorableReal>& real = ar.GetUnstorableReal())
            throw CArchiveException(CArchiveException::genericException, UnstorableRealText(*real).str());
    } catch (const std::exception& error) {
        AfxMessageBox(FileMessage("无法保存文件“%s”。", path) + "\n" + error.what(), MB_OK | MB_ICONWARNING);
        return false;
    }

    QString error;
    if (!WriteWholeFile(path, contents.GetData(), error)) {
        AfxMessageBox(FileMessage("无法保存文件“%s”。", path) + "\n" + ToCString(error), MB_OK | MB_ICONWARNING);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument()
{
    // Destroying frames or removing views can lead back here; the second call must do nothing.
    if (m_bClosing)
        return;
    m_bClosing = true;
    for (CFrameWnd* frame : GetFrames())
        frame->DestroyWindow();
    // Views outside any frame let go of the document too.
    for (CView* view : std::vector<CView*>(m_views))
        RemoveView(view);
    DeleteContents();
    if (m_pDocTemplate) {
        // Destroys this document: nothing may follow.
        std::unique_ptr<CDocument> self = m_pDocTemplate->RemoveDocument(this);
        return;
    }
    // Without a template the document lives on and may be closed again.
    m_bClosing = false;
}

void CDocument::DeleteContents() {}

bool CDocument::SaveModified()
{
    // True means the caller may go on: nothing to save, saved, or 否 chosen.
    if (!IsModified())
        return true;
    const CString name = m_strTitle.IsEmpty() ? m_strPathName : m_strTitle;
    switch (AfxMessageBox(FileMessage("是否保存对“%s”的更改？", name), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL: return false;
    // A cancelled file choice or a failed save gives false and so stops the close as 取消 does.
    case IDYES: return DoFileSave();
    default: return true;
    }
}

bool CDocument::CanCloseFrame(CFrameWnd* frame)
{
    const std::vector<CFrameWnd*> frames = GetFrames();
    // With two frames open, closing one asks nothing, as the document stays in the other.
    const bool lastFrame = frames.size() == 1 && frames.front() == frame;
    return !lastFrame || SaveModified();
}

bool CDocument::DoSave(const CString& path, bool replace)
{
    CString target = path;
    if (target.IsEmpty()) {
        CFileChoice choice;
        choice.save = true;
        choice.title = "另存为";
        choice.fileName = m_strTitle;
        target = AfxChooseFile(choice);
        if (target.IsEmpty())
            return false;
    }
    if (!OnSaveDocument(target))
        return false;
    // Without replace the document keeps its path and title, though OnSaveDocument has cleared the
    // modified flag.
    if (replace)
        SetPathName(target);
    // Follows SetPathName, so that a record that holds the new name is the one compared with
    // later.
    DialogChangesSaved();
    return true;
}

bool CDocument::DoFileSave()
{
    return DoSave(m_strPathName);
}
