#pragma once

// CFOMultiToolBoxBar: a dockable tool box of pages. The item list (one
// entry per page: caption, page file, id) comes from LoadToolBoxItems,
// which each editor overrides to read its index file; DoCreatePages then
// reads each page file from the Shapes folder and shows its items. A click
// on an item hands it to the item handler (the frame passes it to its view,
// which places that shape with the next press on the canvas). Outside design
// mode the frame greys it. A bar may be moved from one frame to another
// (CFOPMDIChildWnd::TakeToolBox), so that frames of one kind share one.

#include "platform/afx/AfxTypes.h"
#include "platform/diagramkit/FOToolBoxItem.h"
#include "platform/diagramkit/ToolBoxFiles.h"

#include <QDockWidget>

#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QToolBox;

class CFOMultiToolBoxBar : public QDockWidget {
public:
    explicit CFOMultiToolBoxBar(QWidget* parent = nullptr);
    ~CFOMultiToolBoxBar() override;

    // Titles the bar and builds its pages; with pagesWhenShown (a bar that
    // stays hidden until the user asks for it) the pages are built just
    // before the bar is first shown instead.
    BOOL Create(QWidget* parent, const CString& title, UINT id, bool pagesWhenShown = false);
    // Builds the pages first when they are still to be built.
    void setVisible(bool visible) override;
    // The sides the bar may dock at (CBRS_ALIGN_*).
    void EnableDocking(DWORD sides);

    // Where page files and icons are looked for; by default the program's
    // Shapes folder.
    void SetShapesFolder(const CString& folder) { m_strShapesFolder = folder; }
    const CString& GetShapesFolder() const { return m_strShapesFolder; }

    std::vector<CFOListItemObj>& GetItemList() { return m_items; }
    // Fills the item list before the pages are built; editors override it.
    virtual void LoadToolBoxItems();
    CFOListItemObj* FindObjByID(int id);
    // One page per item of the list.
    virtual void DoCreatePages();
    // The title of an item's page: its caption.
    virtual CString GetPageTitle(const CFOListItemObj& entry) const;

    void SetItemHandler(std::function<void(const CFOToolBoxItem&)> handler) { m_handler = std::move(handler); }

    // Outside design mode an item places nothing: the box is then greyed,
    // and a line over it and its tip say how to make it work.
    void SetActive(BOOL active);
    BOOL IsActive() const { return m_bActive ? TRUE : FALSE; }
    void SetInactiveTip(const CString& tip);
    const CString& GetInactiveTip() const { return m_inactiveTip; }
    // The width the bar keeps where it docks beside the diagram: however
    // often its frame is laid out again (shown, maximised, restored, its
    // box greyed and shown again) it is never squeezed narrower, so the
    // names of its items stay whole. The user may widen it.
    void SetDockedWidth(int width);

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    const std::vector<CFOToolBoxItem>& GetPageItems(int page) const { return m_pages.at(static_cast<std::size_t>(page)).items; }
    QListWidget* GetPageList(int page) const { return m_pages.at(static_cast<std::size_t>(page)).list; }
    QToolBox* GetToolBox() const { return m_toolBox; }

protected:
    // Appends a page of items; icons are looked for in folder.
    void AddToolPage(const CString& title, std::vector<CFOToolBoxItem> items, const CString& folder);

private:
    struct Page {
        std::vector<CFOToolBoxItem> items;
        QListWidget* list = nullptr;
    };

    QToolBox* m_toolBox;
    QLabel* m_inactiveNote;
    CString m_inactiveTip;
    bool m_bActive = true;
    bool m_pagesPending = false;
    CString m_strShapesFolder;
    std::vector<CFOListItemObj> m_items;
    std::vector<Page> m_pages;
    std::function<void(const CFOToolBoxItem&)> m_handler;
};
