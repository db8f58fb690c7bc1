#pragma once

// CDCSDocumentManager: the DCS page documents by page key. It makes them
// through the workbench's DCS page template, closes them, shows one page
// frame at a time (a page's frame, console and page view are built when the
// page is first shown), keeps the titles and console captions in step with
// the names, and writes and reads the pages in the module's part of the
// project file. The documents belong to the template; a document that goes
// leaves the manager.

#include "platform/afx/Object.h"
#include "platform/afx/String.h"

#include <map>
#include <memory>
#include <vector>

class CHaldrin;
class CSimuDCSBoxBar;
class CSimuDCSDoc;
class CViewSwitchConsole;

class CDCSDocumentManager : public CObject {
    DECLARE_DYNAMIC(CDCSDocumentManager)

public:
    explicit CDCSDocumentManager(CHaldrin* module = nullptr);
    // Closes the pages: no page outlives its module.
    ~CDCSDocumentManager() override;
    CDCSDocumentManager(const CDCSDocumentManager&) = delete;
    CDCSDocumentManager& operator=(const CDCSDocumentManager&) = delete;

    // Version 0, the count, then per page in key order its key and record.
    void Store(CArchive& ar);
    // Reads the pages of a version 1 part. A page that cannot be made, more
    // than 60 pages, a key outside 0..59 or repeated, or a damaged record
    // raises the archive exception after closing every page made so far.
    void Load(CArchive& ar);
    // The older 10-page layout: ten page records, keys 0..9, no count.
    void LoadOldPages(CArchive& ar);

    CSimuDCSDoc* FindPage(int key) const;
    // The lowest key of the section (index); of all pages for a negative
    // index; -1 when there is none.
    int FindFirstKey(int sectionIndex) const;
    bool HasPagesInSection(int sectionNumber) const;
    int GetPageCount() const { return static_cast<int>(m_mapPages.size()); }
    // Keys in ascending order.
    std::vector<int> GetKeys() const;

    // False when the key has a page or no document could be made.
    bool AddPage(int key);
    bool DeletePage(int key);
    // A new page document through the DCS page template, titled and given
    // the module; null (reported) when none was made.
    CSimuDCSDoc* CreatePageDocument(int key);
    bool ClosePageDocument(CSimuDCSDoc* document);
    // A document that is being destroyed leaves the map.
    void ForgetDocument(const CSimuDCSDoc* document);

    // Hides every page's step guide, shows the key's frame (built at its
    // first showing) and hides every other one (all of them for a key
    // without a page).
    void ShowPage(int key);
    void ShowFirstPageOfSection(int sectionIndex);
    // The first page of the section, else the first of all (whose section
    // becomes active); false when there is no page.
    bool ActivateFirstPage(int sectionIndex);

    void UpdateConsoles();
    void UpdateTitles();
    void UpdateUINames();
    int IsAnyPageModified() const;
    // The pages are unmodified; each stays in its design mode.
    void OnSaved();
    void OnRunStart();
    void UpdateIndicatorsAndAlarmStatus();

    // "仿DCS组态-<section name>-<page name>".
    static CString PageTitle(int key);

    // The tool box "功能组件" the page frames share (Shapes/SimuDCSIndex.dat,
    // its pages read when it is first shown), made at the first call.
    CSimuDCSBoxBar* GetToolBox();

private:
    std::map<int, CSimuDCSDoc*> m_mapPages;
    CHaldrin* m_pModule;
    // Docked in the frame that holds it, which hands it back before it goes.
    std::unique_ptr<CSimuDCSBoxBar> m_toolBox;
};
