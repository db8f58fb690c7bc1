/*
 * Estimates a title bar's width from the window's own font and widens a message box to it through
 * its layout.
 */
#include "platform/ui/WholeTitle.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QWidget>

#include <algorithm>

namespace {

// The icon, the three buttons and the margins of a title bar.
constexpr int kTitleBarButtons = 4 * 28 + 32;

} // namespace

int TitleBarWidth(const QWidget& window)
{
    QFont bold = window.font();
    bold.setBold(true);
    // A font sized in pixels reports -1 here and keeps its size; one of 10 points is measured at
    // 11.
    if (bold.pointSizeF() > 0)
        bold.setPointSizeF(bold.pointSizeF() * 1.1);
    const int wanted = QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + kTitleBarButtons;
    const QScreen* screen = window.screen();
    // A title 300 pixels wide wants 300 + 144 = 444, or the screen's available width if that is
    // less.
    return screen != nullptr ? std::min(wanted, screen->availableGeometry().width()) : wanted;
}

void KeepMessageTitleWhole(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr)
        return;
    // The spacer takes a new row below the others and spans every column, adding width but no
    // fixed height.
    grid->addItem(new QSpacerItem(TitleBarWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                  grid->rowCount(), 0, 1, grid->columnCount());
}
