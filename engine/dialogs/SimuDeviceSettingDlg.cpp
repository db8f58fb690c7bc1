#include "engine/dialogs/SimuDeviceSettingDlg.h"

#include "engine/dialogs/DeviceSettingPage.h"
#include "engine/dialogs/TabConnPointPositionConfgDlg.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogUnits.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

#include <algorithm>
#include <utility>

namespace {

constexpr int kDialogWidth = 330;
constexpr int kDialogHeight = 220;
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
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
    setFixedSize(units.X(kDialogWidth), units.Y(kDialogHeight));
    const int buttonsTop = kDialogHeight - kMargin - kButtonHeight;
    m_tabs->setGeometry(units.Rect(kMargin, kMargin, kDialogWidth - 2 * kMargin, buttonsTop - 2 * kMargin));
    int left = kDialogWidth - kMargin - 3 * kButtonWidth - 2 * kButtonGap;
    for (QPushButton* button : {m_ok, m_apply, m_cancel}) {
        button->setGeometry(units.Rect(left, buttonsTop, kButtonWidth, kButtonHeight));
        left += kButtonWidth + kButtonGap;
    }
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_apply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::span<const CSimuDeviceSettingDlg::PageKind> CSimuDeviceSettingDlg::PagesInTabOrder()
{
    // A page joins here, at its place in the tab order. A page without a
    // row shows no tab, whatever its flag, and its data stays as given.
    static const PageKind pages[] = {
        {&CSimuDeviceSettings::m_bConnPointPosition, "设备连接点位置设置",
         &CSimuDeviceSettingDlg::CreateConnPointPositionPage},
    };
    return pages;
}

int CSimuDeviceSettingDlg::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CSimuDeviceSettingDlg::OnInitDialog()
{
    CentreOnScreen();
    for (const PageKind& page : PagesInTabOrder())
        if (m_settings.*page.flag)
            m_tabs->addTab((this->*page.create)(), QString::fromUtf8(page.title));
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
    if (auto* page = dynamic_cast<CDeviceSettingPage*>(m_tabs->currentWidget()))
        page->Apply();
}

CDeviceSettingPage* CSimuDeviceSettingDlg::CreateConnPointPositionPage()
{
    return new CTabConnPointPositionConfgDlg(m_settings.connPointPositions, m_settings.connPointPositionNames, m_tabs);
}
