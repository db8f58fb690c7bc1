#pragma once

// A document template: the document, frame and view classes of one kind of
// editor, and the documents opened from it (which it owns). The application
// keeps its templates in registration order, and libraries find theirs by
// position in that list.

#include "platform/afx/String.h"
#include "platform/ui/CmdTarget.h"

#include <memory>
#include <vector>

class CDocument;
class CMDIChildWnd;

class CMultiDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CMultiDocTemplate)

public:
    // The fields of the document string, separated by line feeds.
    enum DocStringIndex {
        windowTitle = 0,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    // A class left null keeps the template's place in the list but opens
    // nothing until its library provides the classes.
    CMultiDocTemplate(UINT resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                      const CRuntimeClass* viewClass, const CString& docString = CString());
    ~CMultiDocTemplate() override;

    UINT GetResourceID() const { return m_resourceId; }
    const CRuntimeClass* GetDocumentClass() const { return m_documentClass; }
    const CRuntimeClass* GetFrameClass() const { return m_frameClass; }
    const CRuntimeClass* GetViewClass() const { return m_viewClass; }
    bool CanCreateDocuments() const;
    // False when the field is empty.
    bool GetDocString(CString& text, DocStringIndex index) const;

    // An untitled document (path empty) or the file at path, with its frame
    // and views; null when the document, frame or file failed.
    virtual CDocument* OpenDocumentFile(const char* path, bool makeVisible = true);
    // An untitled document with no frame yet, for a window that is built
    // when it is first shown (CreateHiddenFrame); null when the document
    // failed.
    CDocument* OpenDocumentWithoutFrame();
    // The document's frame with its views, made and updated but not shown;
    // null when the frame failed.
    CMDIChildWnd* CreateHiddenFrame(CDocument* document);
    // A document of the template's class, added to the list; null when the
    // class is missing.
    CDocument* CreateNewDocument();
    CMDIChildWnd* CreateNewFrame(CDocument* document);
    void InitialUpdateFrame(CMDIChildWnd* frame, CDocument* document, bool makeVisible = true);
    // The document name followed by a number, or "无标题".
    void SetDefaultTitle(CDocument* document);

    CDocument* AddDocument(std::unique_ptr<CDocument> document);
    // Takes the document off the list and hands it to the caller (null when
    // it is not in the list).
    std::unique_ptr<CDocument> RemoveDocument(CDocument* document);
    std::vector<CDocument*> GetDocuments() const;
    // Closes every document without asking.
    void CloseAllDocuments(bool endSession);
    // Asks to save each modified document; false when one was cancelled.
    bool SaveAllModified();

private:
    UINT m_resourceId;
    const CRuntimeClass* m_documentClass;
    const CRuntimeClass* m_frameClass;
    const CRuntimeClass* m_viewClass;
    std::vector<CString> m_docStrings;
    std::vector<std::unique_ptr<CDocument>> m_documents;
    UINT m_untitledCount = 0;
};
