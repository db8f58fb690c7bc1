/*
 * Builds a dockable box of item pages and passes a clicked item to the handler. Create either
 * builds the pages at once or leaves that to the first setVisible(true). DoCreatePages has
 * LoadToolBoxItems fill m_items, reads one page file per entry and gives the result to
 * AddToolPage. Icons come later still, when a page's list is first shown.
 */
#include "platform/diagramkit/FOMultiToolBoxBar.h"

#include "platform/diagramkit/FOImageShape.h"
#include "platform/diagramkit/FOPMDIChildWnd.h"
#include "platform/diagramkit/ProgramFolder.h"
#include "platform/diagramkit/QtBridge.h"

#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QToolBox>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 32;

// The item's picture, or its caption's first character in a box. Bitmaps
// get white as their transparent colour, like the shapes' pictures.
QIcon IconOf(const CFOToolBoxItem& item, const CString& folder)
{
    // An empty icon name and a file that cannot be read as an image both fall through to the drawn
    // box, so every item gets an icon.
    if (!item.m_strIcon.IsEmpty()) {
        QImage image(ToQString(folder + "/" + item.m_strIcon));
        if (!image.isNull()) {
            if (QFileInfo(ToQString(item.m_strIcon)).suffix().compare("bmp", Qt::CaseInsensitive) == 0)
                MakeKeyTransparent(image, RGB(255, 255, 255));
            // The longer side becomes 32 and the proportions stay: a 64 by 32 picture turns into
            // 32 by 16.
            return QIcon(QPixmap::fromImage(image.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        }
    }
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(2, 2, kIconSize - 5, kIconSize - 5);
    const QString caption = ToQString(item.m_strCaption);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, caption.left(1));
    return QIcon(pixmap);
}

// A page of the tool box whose icons are read from their files when it is
// first shown: frames whose tool box never shows (most DCS pages while an
// exercise runs) read none.
class CToolBoxPageList : public QListWidget {
public:
    // The list keeps its own copy of the items, in row order, because showEvent finds the item of
    // a row by its index alone.
    CToolBoxPageList(const std::vector<CFOToolBoxItem>& items, const CString& folder) : m_items(items), m_folder(folder)
    {
        setIconSize(QSize(kIconSize, kIconSize));
        setViewMode(QListView::ListMode);
        setSelectionMode(QAbstractItemView::SingleSelection);
        for (const CFOToolBoxItem& item : m_items) addItem(new QListWidgetItem(ToQString(item.m_strCaption)));
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        if (!m_iconsRead) {
            for (int row = 0; row < count(); ++row)
                item(row)->setIcon(IconOf(m_items[static_cast<std::size_t>(row)], m_folder));
            m_iconsRead = true;
        }
        QListWidget::showEvent(event);
    }

private:
    std::vector<CFOToolBoxItem> m_items;
    CString m_folder;
    bool m_iconsRead = false;
};

} // namespace

// The tool box and the note start without a parent; adding them to the layout of contents makes
// them its children, so they are destroyed with the bar.
CFOMultiToolBoxBar::CFOMultiToolBoxBar(QWidget* parent)
    : QDockWidget(parent), m_toolBox(new QToolBox), m_inactiveNote(new QLabel),
      m_inactiveTip("进入设计模式后可放置图元"), m_strShapesFolder(FOGetProgramFolder() + "/Shapes")
{
    auto* contents = new QWidget(this);
    auto* layout = new QVBoxLayout(contents);
    layout->setContentsMargins(0, 0, 0, 0);
    m_inactiveNote->setWordWrap(true);
    m_inactiveNote->setStyleSheet(QStringLiteral("QLabel { background: #fff8dc; border: 1px solid #d8c878; padding: 4px; }"));
    m_inactiveNote->hide();
    layout->addWidget(m_inactiveNote);
    layout->addWidget(m_toolBox, 1);
    setWidget(contents);
    // Floating is left out of the features, so the user can close the bar or dock it elsewhere but
    // not tear it off as a window.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
}

CFOMultiToolBoxBar::~CFOMultiToolBoxBar() = default;

BOOL CFOMultiToolBoxBar::Create(QWidget* parent, const CString& title, UINT id, bool pagesWhenShown)
{
    if (parent != nullptr) setParent(parent);
    setWindowTitle(ToQString(title));
    // QMainWindow tells docks apart by object name when it saves and restores a layout, so bars in
    // one window need different ids.
    setObjectName(QString("ToolBox%1").arg(id));
    m_pagesPending = pagesWhenShown;
    if (!m_pagesPending) DoCreatePages();
    return TRUE;
}

void CFOMultiToolBoxBar::setVisible(bool visible)
{
    // QWidget::show() also arrives here, since setVisible is virtual. The flag is cleared before
    // the build, so the pages are built for the first showing only.
    if (visible && m_pagesPending) {
        m_pagesPending = false;
        DoCreatePages();
    }
    QDockWidget::setVisible(visible);
}

void CFOMultiToolBoxBar::SetActive(BOOL active)
{
    const bool on = active != FALSE;
    m_bActive = on;
    m_toolBox->setEnabled(on);
    // No item stays marked as if it were chosen.
    if (!on) {
        for (const Page& page : m_pages) page.list->clearSelection();
    }
    const QString tip = on ? QString() : ToQString(m_inactiveTip);
    m_toolBox->setToolTip(tip);
    m_inactiveNote->setText(tip);
    m_inactiveNote->setVisible(!on);
}

void CFOMultiToolBoxBar::SetDockedWidth(int width) { setMinimumWidth(width); }

void CFOMultiToolBoxBar::SetInactiveTip(const CString& tip)
{
    m_inactiveTip = tip;
    // Applying the current state again brings the new text to the tip and the note at once if the
    // bar is inactive.
    SetActive(m_bActive ? TRUE : FALSE);
}

void CFOMultiToolBoxBar::EnableDocking(DWORD sides) { setAllowedAreas(FODockAreasOf(sides)); }

void CFOMultiToolBoxBar::LoadToolBoxItems() {}

// The pointer leads into m_items, so it holds only until that vector grows or DoCreatePages clears
// it. An unknown id gives null.
CFOListItemObj* CFOMultiToolBoxBar::FindObjByID(int id)
{
    for (CFOListItemObj& item : m_items) {
        if (item.m_nID == id) return &item;
    }
    return nullptr;
}

void CFOMultiToolBoxBar::DoCreatePages()
{
    // QToolBox::removeItem does not delete the page widget, hence the explicit delete. Deleting a
    // list also ends its click connection, so no old index can reach the new m_pages.
    while (m_toolBox->count() > 0) {
        QWidget* page = m_toolBox->widget(0);
        m_toolBox->removeItem(0);
        delete page;
    }
    m_pages.clear();
    // Cleared first so that an override of LoadToolBoxItems can simply append; entries put in the
    // list before this call are lost.
    m_items.clear();
    LoadToolBoxItems();
    for (const CFOListItemObj& entry : m_items) {
        const CString path = m_strShapesFolder + "/" + entry.m_strFileName;
        // Icons are looked for beside the page file: an entry "a/b" under the shapes folder gives
        // that folder's "a".
        const CString folder = ToCString(QFileInfo(ToQString(path)).absolutePath());
        AddToolPage(GetPageTitle(entry), ReadToolBoxPage(path, entry.m_nID), folder);
    }
}

CString CFOMultiToolBoxBar::GetPageTitle(const CFOListItemObj& entry) const { return entry.m_strCaption; }

void CFOMultiToolBoxBar::AddToolPage(const CString& title, std::vector<CFOToolBoxItem> items, const CString& folder)
{
    QListWidget* list = new CToolBoxPageList(items, folder);
    const std::size_t index = m_pages.size();
    m_pages.push_back({std::move(items), list});
    // The page is captured by index, not by reference, because a later push_back may move the
    // elements of m_pages.
    QObject::connect(list, &QListWidget::itemClicked, list, [this, index, list](QListWidgetItem* clicked) {
        const int row = list->row(clicked);
        const auto& pageItems = m_pages[index].items;
        if (m_handler && row >= 0 && row < static_cast<int>(pageItems.size()))
            m_handler(pageItems[static_cast<std::size_t>(row)]);
    });
    m_toolBox->addItem(list, ToQString(title));
}
