#pragma once

// A document: the data behind one or more views, with a title, a path, a
// modified flag and the archive it is stored in. Documents opened from a
// template belong to it; the last frame that closes closes its document.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "platform/ui/CmdTarget.h"

#include <cstdint>
#include <exception>
#include <vector>

class CArchive;
class QString;
class CFrameWnd;
class CMultiDocTemplate;
class CView;

// Writes bytes into a new file that replaces the one at path only when it is
// complete; false (with the reason) when it could not.
bool WriteWholeFile(const CString& path, const std::vector<BYTE>& bytes, QString& error);

// A window title marked " *" while what it names holds unsaved changes; a
// title already marked keeps its one mark.
CString MarkedTitle(const CString& title, bool modified);
// The title without its mark.
CString UnmarkedTitle(const CString& title);

class CDocument : public CCmdTarget {
    DECLARE_DYNCREATE(CDocument)

public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    // What the frames that show the document are titled: the title, marked
    // while the document is modified.
    CString GetFrameTitle() const { return MarkedTitle(m_strTitle, IsModified()); }
    // Also renames the frames that show the document.
    virtual void SetTitle(const CString& title);
    const CString& GetPathName() const { return m_strPathName; }
    // The title becomes the file name; the path joins the recent-file list.
    virtual void SetPathName(const CString& path, bool addToRecentFiles = true);

    virtual bool IsModified() const { return m_bModified; }
    // The frames' titles follow the flag.
    virtual void SetModifiedFlag(bool modified = true);

    CMultiDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    // Tells documents apart while the program runs, also one that took the
    // place of another that closed.
    unsigned GetSerial() const { return m_serial; }

    const std::vector<CView*>& GetViews() const { return m_views; }
    CView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    void AddView(CView* view);
    // When the last view leaves and auto-delete is on, the document closes.
    void RemoveView(CView* view);
    void UpdateAllViews(CView* sender, std::intptr_t hint = 0, CObject* hintObject = nullptr);
    // The frames of the views, each once, in view order.
    std::vector<CFrameWnd*> GetFrames() const;

    virtual bool OnNewDocument();
    // Reads the whole file through Serialize. A file that cannot be read or
    // is damaged (its parts do not end where the file ends, too) is reported
    // in one message; the contents are then cleared.
    virtual bool OnOpenDocument(const CString& path);
    // Reads contents already taken from the file at path, as OnOpenDocument
    // does after reading the file. Contents this program stored a moment ago
    // (ownRecord: a snapshot, never a file) are taken with every real as it
    // was written.
    bool LoadContents(const CString& path, std::vector<BYTE> contents, bool ownRecord = false);
    // As LoadContents, but a damaged file's message is returned for the
    // caller to show when it is ready (empty when the contents were read).
    CString LoadContentsOrRefusal(const CString& path, std::vector<BYTE> contents, bool ownRecord = false);
    // The whole file at path, as OnOpenDocument reads it; false when it
    // cannot be read (reported in one message).
    static bool ReadDocumentFile(const CString& path, std::vector<BYTE>& contents);
    // Writes through Serialize into a new file that replaces the old one
    // only when complete; a failure is reported and the old file stays.
    // Edits still open in the program's views are ended first, so the file
    // holds what the user typed.
    virtual bool OnSaveDocument(const CString& path);
    // Destroys the frames, then the document (when a template holds it).
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    // Asks to save a modified document: false when the user cancels or the
    // save failed.
    virtual bool SaveModified();
    // Closing the document's last frame asks to save it first.
    virtual bool CanCloseFrame(CFrameWnd* frame);

    // Saves to path (an empty path asks for one); with replace the document
    // takes that path.
    bool DoSave(const CString& path, bool replace = true);
    bool DoFileSave();

    // The views close the document when the last of them goes.
    bool m_bAutoDelete = true;

protected:
    virtual void OnChangedViewList();
    // The one message shown when reading path failed with error.
    virtual CString GetLoadErrorText(const CString& path, const std::exception& error) const;

private:
    friend class CMultiDocTemplate;

    CString m_strTitle;
    CString m_strPathName;
    bool m_bModified = false;
    bool m_bClosing = false;
    CMultiDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
    inline static unsigned s_lastSerial = 0;
    unsigned m_serial = ++s_lastSerial;
};
