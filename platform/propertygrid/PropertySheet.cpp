/*
 * Keeps the tab bar, the page stack and m_active in step. A tab click reaches SetActivePage
 * through OnTabChanged; it asks the current page, records the new index and lets ShowPage raise
 * and activate the page. OK asks the current page in the same way before the shown pages hear
 * OnOK, while Cancel asks nobody. Pages are held through QPointer, so one deleted by its maker
 * reads as null.
 */
#include "platform/propertygrid/PropertySheet.h"

#include "platform/afx/PromptService.h"
#include "platform/propertygrid/PropertyPage.h"
#include "platform/ui/QtText.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

CPropertySheet::CPropertySheet(const CString& caption, QWidget* parent)
    : CDialog(parent), m_tabs(new QTabBar(this)), m_stack(new QStackedWidget(this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(ToQString(caption));
    m_tabs->setExpanding(false);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &CPropertySheet::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CPropertySheet::reject);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { OnTabChanged(index); });

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);
    layout->addSpacing(8);
    layout->addWidget(buttons);
}

CPropertySheet::~CPropertySheet()
{
    // The pages belong to their makers: take them out before Qt deletes the
    // sheet's children.
    for (const QPointer<CPropertyPage>& page : m_pages) {
        if (page) {
            page->setParent(nullptr);
            page->m_sheet = nullptr;
        }
    }
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    page->m_sheet = this;
    // A page that was shown in another sheet builds its controls again here.
    page->m_initialized = false;
    m_pages.emplace_back(page);
    m_stack->addWidget(page);
    // The first tab added becomes current and emits currentChanged, which must not count as a user
    // changing pages.
    const QSignalBlocker blocker(m_tabs);
    m_tabs->addTab(ToQString(page->GetCaption()));
    m_tabs->setCurrentIndex(m_active);
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)].data() : nullptr;
}

bool CPropertySheet::SetActivePage(int index)
{
    if (!GetPage(index))
        return false;
    if (index == m_active)
        return true;
    // Before the sheet is visible only the index is recorded; DoModal shows that page later.
    if (isVisible()) {
        if (CPropertyPage* current = GetActivePage(); current && current->IsInitialized() && !current->OnKillActive())
            return false;
    }
    m_active = index;
    // Moving the tab by code would otherwise lead back here through OnTabChanged.
    const QSignalBlocker blocker(m_tabs);
    m_tabs->setCurrentIndex(index);
    if (isVisible())
        ShowPage(index);
    return true;
}

void CPropertySheet::OnTabChanged(int index)
{
    // The tab bar has already moved when its signal arrives, so a refusal has to move it back:
    // from tab 0 to a refused tab 2, it returns to 0.
    if (!SetActivePage(index)) {
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(m_active);
    }
}

void CPropertySheet::ShowPage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page)
        return;
    m_stack->setCurrentWidget(page);
    page->Activate();
}

int CPropertySheet::DoModal()
{
    // The sheet is not visible yet, so SetActivePage has not shown the page; this builds it before
    // the dialog opens.
    ShowPage(m_active);
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

std::vector<CPropertyPage*> CPropertySheet::ShownPages() const
{
    // A separate list, so a page handler that adds a page does not disturb the caller's loop.
    std::vector<CPropertyPage*> shown;
    for (const QPointer<CPropertyPage>& page : m_pages) {
        if (page && page->IsInitialized())
            shown.push_back(page.data());
    }
    return shown;
}

void CPropertySheet::accept()
{
    // A refusal returns before any page hears OnOK.
    if (CPropertyPage* current = GetActivePage(); current && current->IsInitialized() && !current->OnKillActive())
        return;
    for (CPropertyPage* page : ShownPages())
        page->OnOK();
    QDialog::accept();
}

void CPropertySheet::reject()
{
    for (CPropertyPage* page : ShownPages())
        page->OnCancel();
    CDialog::reject();
}
