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
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogUnits.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

#include <algorithm>

namespace {

constexpr int kDeviceSettingDialogWidth = 400;
constexpr int kDialogHeight = 260;
constexpr int kDeviceSettingMargin = 7;
constexpr int kDeviceSettingButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 6;

// Where a window of that length starts on a screen of that length: centred,
// kept off the far edge and never before the near one.
int CentredStart(int screen, int window)
{
    return std::max(0, std::min((screen - window) / 2, screen - window - 5));
}

} // namespace

CSimuDeviceSettingDlg::CSimuDeviceSettingDlg(CSimuDeviceSettings settings, QWidget* parent)
    : QDialog(parent), m_tabs(new QTabWidget(this)), m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_apply(new QPushButton(QStringLiteral("应用"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this)),
      m_settings(std::move(settings))
{
    setWindowTitle(QStringLiteral("综合设置"));
    const DialogUnits units(font());
    setFixedSize(units.X(kDeviceSettingDialogWidth), units.Y(kDialogHeight));
    const int buttonsTop = kDialogHeight - kDeviceSettingMargin - kButtonHeight;
    m_tabs->setGeometry(units.Rect(kDeviceSettingMargin, kDeviceSettingMargin,
                                   kDeviceSettingDialogWidth - 2 * kDeviceSettingMargin,
                                   buttonsTop - 2 * kDeviceSettingMargin));
    int left = kDeviceSettingDialogWidth - kDeviceSettingMargin - 3 * kDeviceSettingButtonWidth - 2 * kButtonGap;
    for (QPushButton* button : {m_ok, m_apply, m_cancel}) {
        button->setGeometry(units.Rect(left, buttonsTop, kDeviceSettingButtonWidth, kButtonHeight));
        left += kDeviceSettingButtonWidth + kButtonGap;
    }
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::span<const CSimuDeviceSettingDlg::PageKind> CSimuDeviceSettingDlg::PagesInTabOrder()
{
    using D = CSimuDeviceSettingDlg;
    using S = CSimuDeviceSettings;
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
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

bool CSimuDeviceSettingDlg::AskAccessCode()
{
    CSimuLoginDlg prompt(parentWidget());
    if (prompt.DoModal() != IDOK)
        return false;
    if (prompt.GetPassword() != m_strPassword) {
        AfxMessageBox("密码不正确!!", MB_OK);
        return false;
    }
    return true;
}

void CSimuDeviceSettingDlg::OnInitDialog()
{
    CentreOnScreen();
    for (const PageKind& kind : PagesInTabOrder()) {
        if (!(m_settings.*kind.flag))
            continue;
        CDeviceSettingPage* page = (this->*kind.create)();
        m_tabs->addTab(page, QString::fromUtf8(kind.title));
        m_pages.emplace_back(page, &kind);
    }
    m_shown.assign(m_pages.size(), false);
    const auto markShown = [this](int tab) {
        if (tab >= 0 && tab < static_cast<int>(m_shown.size()))
            m_shown[static_cast<std::size_t>(tab)] = true;
    };
    markShown(m_tabs->currentIndex());
    connect(m_tabs, &QTabWidget::currentChanged, this, markShown);
}

void CSimuDeviceSettingDlg::CentreOnScreen()
{
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.left() + CentredStart(area.width(), width()), area.top() + CentredStart(area.height(), height()));
}

void CSimuDeviceSettingDlg::OnApply()
{
    const int current = m_tabs->currentIndex();
    if (current >= 0 && current < static_cast<int>(m_pages.size()))
        ApplyPage(static_cast<std::size_t>(current));
}

void CSimuDeviceSettingDlg::OnOK()
{
    for (std::size_t n = 0; n < m_pages.size(); ++n) {
        if (m_shown[n] && !ApplyPage(n)) {
            m_tabs->setCurrentIndex(static_cast<int>(n));
            return;
        }
    }
    accept();
}

bool CSimuDeviceSettingDlg::ApplyPage(std::size_t index)
{
    auto [page, kind] = m_pages[index];
    if (!page->Apply())
        return false;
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
    return new CTabConnPointPositionConfgDlg(m_settings.connPointPositions, m_settings.connPointPositionNames, m_tabs);
}

CDeviceSettingPage* CSimuDeviceSettingDlg::CreateTowerPage()
{
    return new CTabTowerSetConfgDlg(m_settings.sectionTrayCounts, m_settings.connPointLocations,
                                    m_settings.minSectionTrayCount, m_tabs);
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
    const std::size_t sectionsBefore = m_settings.sectionTrayCounts.size();
    m_settings.sectionTrayCounts = static_cast<CTabTowerSetConfgDlg&>(page).GetSectionTrayCounts();
    if (m_settings.sectionTrayCounts.size() != sectionsBefore && m_settings.m_bHenry)
        ResizeHenrySectionSet();
}

void CSimuDeviceSettingDlg::ResizeHenrySectionSet()
{
    m_settings.henrySections.resize(m_settings.sectionTrayCounts.size());
    if (m_henryPage)
        m_henryPage->RefreshSectionList();
}
