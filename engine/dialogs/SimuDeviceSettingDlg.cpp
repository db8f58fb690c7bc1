/*
 * Raises one tab for each page flag set in the settings and stores the pages' edits into
 * m_settings, which the opener reads through Settings(). DoModal checks the password first;
 * OnInitDialog then builds the pages from the table in PagesInTabOrder, sizes and centres the
 * window and starts tracking which tabs have been current. Both 应用 and 确定 go through ApplyPage,
 * the first for the current tab, the second for the pages shown so far. m_pages, m_shown and the
 * tab widget share one index, so their order must stay the same.
 */
#include "engine/dialogs/SimuDeviceSettingDlg.h"

#include "engine/dialogs/DeviceSettingPage.h"
#include "engine/dialogs/SimuLoginDlg.h"
#include "engine/dialogs/TabConnPointPositionConfgDlg.h"
#include "engine/dialogs/TabEvaporationParaConfgDlg.h"
#include "engine/dialogs/TabExtractionConfgDlg.h"
#include "engine/dialogs/TabHenryConfgDlg.h"
#include "engine/dialogs/TabInitialGasMaterialConfgDlg.h"
#include "engine/dialogs/TabInitialLiquidMaterialConfgDlg.h"
#include "engine/dialogs/TabNonCondenMaterialConfgDlg.h"
#include "engine/dialogs/TabSeparationConfgDlg.h"
#include "engine/dialogs/TabTowerSetConfgDlg.h"
#include "engine/dialogs/ReadOnlyView.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogUnits.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace {

// These sizes are in dialog units, which LayOut converts with the dialog's font; the width passed
// to LayOut is already in pixels.
constexpr int kDeviceSettingDialogWidth = 400;
constexpr int kDialogHeight = 260;
constexpr int kDeviceSettingMargin = 7;
constexpr int kDeviceSettingButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 6;

const char* const kShowOnlyNotice = "该设备的设置在此仅供查看，不能修改。";

// Where a window of that length starts on a screen of that length: centred,
// kept off the far edge and never before the near one.
int CentredStart(int screen, int window)
{
    // On a screen of 1000, a window of 600 starts at 200; one of 994 starts at 1, as 5 must stay
    // free beyond it; one of 998 would start at -3 and is held at 0.
    return std::max(0, std::min((screen - window) / 2, screen - window - 5));
}

} // namespace

CSimuDeviceSettingDlg::CSimuDeviceSettingDlg(CSimuDeviceSettings settings, QWidget* parent)
    : CDialog(parent), m_tabs(new QTabWidget(this)), m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_apply(new QPushButton(QStringLiteral("应用"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this)),
      m_notice(new QLabel(QString::fromUtf8(kShowOnlyNotice), this)), m_settings(std::move(settings))
{
    setWindowTitle(QStringLiteral("综合设置"));
    // Every caption stands whole; the dialog widens to the tabs it raises.
    m_tabs->setElideMode(Qt::ElideNone);
    // When the screen is too narrow for all captions, the scroll buttons keep the other tabs
    // within reach.
    m_tabs->setUsesScrollButtons(true);
    m_notice->hide();
    LayOut(DialogUnits(font()).X(kDeviceSettingDialogWidth));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CSimuDeviceSettingDlg::LayOut(int width)
{
    const DialogUnits units(font());
    const int margin = units.X(kDeviceSettingMargin);
    const int buttonWidth = units.X(kDeviceSettingButtonWidth);
    const int gap = units.X(kButtonGap);
    // In dialog units the buttons start at 260 - 7 - 14 = 239 and the tabs run from 7 to 232, one
    // margin above them.
    const int buttonsTop = units.Y(kDialogHeight - kDeviceSettingMargin - kButtonHeight);
    const int buttonHeight = units.Y(kButtonHeight);
    setFixedSize(width, units.Y(kDialogHeight));
    m_tabs->setGeometry(margin, units.Y(kDeviceSettingMargin), width - 2 * margin,
                        buttonsTop - units.Y(2 * kDeviceSettingMargin));
    // The buttons shown, right-aligned.
    std::vector<QPushButton*> buttons;
    // isHidden reports an explicit hide() and so works before the dialog is on screen; isVisible
    // would still be false for all three.
    for (QPushButton* button : {m_ok, m_apply, m_cancel})
        if (!button->isHidden())
            buttons.push_back(button);
    const int count = static_cast<int>(buttons.size());
    // In dialog units, three buttons at the initial width give 400 - 7 - 150 - 12 = 231; with 应用
    // hidden it is 287, and the notice gains the 56.
    int left = width - margin - count * buttonWidth - (count - 1) * gap;
    m_notice->setGeometry(margin, buttonsTop, left - gap - margin, buttonHeight);
    for (QPushButton* button : buttons) {
        button->setGeometry(left, buttonsTop, buttonWidth, buttonHeight);
        left += buttonWidth + gap;
    }
}

void CSimuDeviceSettingDlg::FitTabsAndPages()
{
    // A page asks through its layout for the room of its fields, its
    // number fields' longest numbers among them.
    const int tabs = std::max(m_tabs->tabBar()->sizeHint().width(), m_tabs->minimumSizeHint().width());
    const int wanted = tabs + 2 * DialogUnits(font()).X(kDeviceSettingMargin) + 4;
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const int widest = screen ? screen->availableGeometry().width() : wanted;
    // The dialog does not shrink here: at width 700, a wanted 900 gives 900 on a screen of 1920
    // and 800 on one of 800, while a wanted 650 leaves 700.
    LayOut(std::max(width(), std::min(wanted, widest)));
}

std::span<const CSimuDeviceSettingDlg::PageKind> CSimuDeviceSettingDlg::PagesInTabOrder()
{
    using D = CSimuDeviceSettingDlg;
    using S = CSimuDeviceSettings;
    // Static because m_pages keeps pointers to these entries. An entry's position decides its tab.
    static const PageKind pages[] = {
        {&S::m_bEvaporationPara, "蒸发物性数据设置", &D::CreateEvaporationPage, nullptr},
        {&S::m_bHenry, "吸收物性数据设置", &D::CreateHenryPage, nullptr},
        {&S::m_bExtraction, "萃取物性数据设置", &D::CreateExtractionPage, nullptr},
        {&S::m_bSeparation, "分离效率设置", &D::CreateSeparationPage, nullptr},
        {&S::m_bNonCondenMaterial, "不凝气体设置", &D::CreateNonCondensablePage, nullptr},
        {&S::m_bConnPointPosition, "设备连接点位置设置", &D::CreateConnPointPositionPage, nullptr},
        {&S::m_bTowerSet, "塔结构设置", &D::CreateTowerPage, &D::TakeTrayCounts},
        {&S::m_bInitialGasMaterial, "初始化气体设置", &D::CreateInitialGasPage, nullptr},
        {&S::m_bInitialLiquidMaterial, "初始化液位设置", &D::CreateInitialLiquidPage, nullptr},
    };
    return pages;
}

int CSimuDeviceSettingDlg::DoModal()
{
    if (!m_strPassword.IsEmpty() && !AskAccessCode())
        return IDCANCEL;
    // Appends to the tabs and m_pages without clearing them, so a dialog object serves a single
    // run.
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

bool CSimuDeviceSettingDlg::AskAccessCode()
{
    CSimuLoginDlg prompt(parentWidget());
    if (prompt.DoModal() != IDOK)
        return false;
    // Compared with the opener's m_strPassword, not through the prompt's IsPasswordRight. There is
    // one try; cancelling ends it without a message.
    if (prompt.GetPassword() != m_strPassword) {
        AfxMessageBox("密码不正确!!", MB_OK);
        return false;
    }
    return true;
}

void CSimuDeviceSettingDlg::OnInitDialog()
{
    for (const PageKind& kind : PagesInTabOrder()) {
        if (!(m_settings.*kind.flag))
            continue;
        CDeviceSettingPage* page = (this->*kind.create)();
        if (m_settings.showOnly)
            ShowReadOnly(*page);
        // addTab makes the page a child within the tab widget, which then deletes it; m_pages only
        // refers to it.
        m_tabs->addTab(page, QString::fromUtf8(kind.title));
        m_pages.emplace_back(page, &kind);
    }
    // Must precede FitTabsAndPages, since LayOut places only the buttons not hidden; centring
    // follows because it needs the final width.
    if (m_settings.showOnly) {
        m_apply->hide();
        m_notice->show();
    }
    FitTabsAndPages();
    CentreOnScreen();
    m_shown.assign(m_pages.size(), false);
    const auto markShown = [this](int tab) {
        if (tab >= 0 && tab < static_cast<int>(m_shown.size()))
            m_shown[static_cast<std::size_t>(tab)] = true;
    };
    // The first addTab made its tab current before currentChanged was connected, so that page is
    // marked by hand; otherwise 确定 could skip its edits. With no tab the index is -1 and nothing
    // is marked.
    markShown(m_tabs->currentIndex());
    connect(m_tabs, &QTabWidget::currentChanged, this, markShown);
}

void CSimuDeviceSettingDlg::CentreOnScreen()
{
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The available area need not start at 0: if it begins at 1920 and is 1920 wide, a dialog of
    // 700 goes to 1920 + 610 = 2530.
    move(area.left() + CentredStart(area.width(), width()), area.top() + CentredStart(area.height(), height()));
}

// Once a page has stored, m_applied stays set and ClosingWithoutOk returns EndsAsOk; a refusing
// page leaves the flag as it was.
void CSimuDeviceSettingDlg::OnApply()
{
    const int current = m_tabs->currentIndex();
    if (current >= 0 && current < static_cast<int>(m_pages.size()) &&
        ApplyPage(static_cast<std::size_t>(current), PageEdits::Applied))
        m_applied = true;
}

void CSimuDeviceSettingDlg::OnOK()
{
    for (std::size_t n = 0; n < m_pages.size(); ++n) {
        // Pages whose tab has not been current are skipped. When one refuses, those before it have
        // already been applied, and the next 确定 applies them again.
        if (m_shown[n] && !ApplyPage(n, PageEdits::All)) {
            m_tabs->setCurrentIndex(static_cast<int>(n));
            return;
        }
    }
    accept();
}

bool CSimuDeviceSettingDlg::ApplyPage(std::size_t index, PageEdits edits)
{
    auto [page, kind] = m_pages[index];
    if (!(edits == PageEdits::All ? page->ApplyAll() : page->Apply()))
        return false;
    // Reached only when the page took its fields, so the redisplay and afterApply work on stored
    // values.
    page->ShowStored();
    if (kind->afterApply)
        (this->*kind->afterApply)(*page);
    return true;
}

CDeviceSettingPage* CSimuDeviceSettingDlg::CreateEvaporationPage()
{
    return new CTabEvaporationParaConfgDlg(m_settings.activity, m_settings.equilPFac, m_tabs);
}

CDeviceSettingPage* CSimuDeviceSettingDlg::CreateHenryPage()
{
    // Kept so that ResizeHenrySectionSet can refresh this page; it stays null when the page is not
    // raised.
    m_henryPage = new CTabHenryConfgDlg(m_settings.henrySections, m_tabs);
    return m_henryPage;
}

CDeviceSettingPage* CSimuDeviceSettingDlg::CreateExtractionPage()
{
    return new CTabExtractionConfgDlg(m_settings.phaseEquilFac, m_tabs);
}

CDeviceSettingPage* CSimuDeviceSettingDlg::CreateSeparationPage()
{
    return new CTabSeparationConfgDlg(m_settings.separatorEfficiencies, m_tabs);
}

CDeviceSettingPage* CSimuDeviceSettingDlg::CreateNonCondensablePage()
{
    return new CTabNonCondenMaterialConfgDlg(m_settings.nonCondenMaterials, m_tabs);
}

CDeviceSettingPage* CSimuDeviceSettingDlg::CreateConnPointPositionPage()
{
    return new CTabConnPointPositionConfgDlg(m_settings.connPointPositions, m_settings.connPointPositionNames,
                                             m_settings.connPointRoles, m_tabs);
}

CDeviceSettingPage* CSimuDeviceSettingDlg::CreateTowerPage()
{
    return new CTabTowerSetConfgDlg(m_settings.sectionTrayCounts, m_settings.connPointLocations,
                                    m_settings.minSectionTrayCount, m_settings.fixedSectionCount, m_tabs);
}

CDeviceSettingPage* CSimuDeviceSettingDlg::CreateInitialGasPage()
{
    return new CTabInitialGasMaterialConfgDlg(m_settings.initialGas, m_tabs);
}

CDeviceSettingPage* CSimuDeviceSettingDlg::CreateInitialLiquidPage()
{
    return new CTabInitialLiquidMaterialConfgDlg(m_settings.initialLiquid, m_tabs);
}

void CSimuDeviceSettingDlg::TakeTrayCounts(CDeviceSettingPage& page)
{
    // The old count is read before the assignment replaces it. The cast below holds because only
    // the tower entry of PagesInTabOrder names this function.
    const std::size_t sectionsBefore = m_settings.sectionTrayCounts.size();
    m_settings.sectionTrayCounts = static_cast<CTabTowerSetConfgDlg&>(page).GetSectionTrayCounts();
    if (m_settings.sectionTrayCounts.size() != sectionsBefore && m_settings.m_bHenry)
        ResizeHenrySectionSet();
}

void CSimuDeviceSettingDlg::ResizeHenrySectionSet()
{
    // Going from 3 sections to 4 adds one empty set; going from 4 to 2 drops the last two. On 确定 a
    // Henry tab that was shown comes earlier and has stored its edits by now.
    m_settings.henrySections.resize(m_settings.sectionTrayCounts.size());
    if (m_henryPage)
        m_henryPage->RefreshSectionList();
}
