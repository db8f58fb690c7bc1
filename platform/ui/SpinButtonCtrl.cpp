/*
 * Two stacked arrow buttons, or the Up and Down keys caught in the buddy field, change the whole
 * number shown there. The field's text is the only record of the position: each step parses it,
 * moves within the range and writes it back.
 */
#include "platform/ui/SpinButtonCtrl.h"

#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/QtText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <optional>

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setAutoRepeat(true);
    m_down->setAutoRepeat(true);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinButtonCtrl::SetBuddy(QLineEdit* buddy)
{
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (m_buddy)
        m_buddy->installEventFilter(this);
}

void CSpinButtonCtrl::SetRange(int lower, int upper)
{
    // The ends may come in either order. Text already in the buddy is left alone until the next
    // step.
    m_lower = std::min(lower, upper);
    m_upper = std::max(lower, upper);
}

void CSpinButtonCtrl::Step(int direction)
{
    if (m_buddy == nullptr)
        return;
    // A number between two positions steps to the next one in the
    // direction; one outside the range first comes back to its end.
    const std::optional<double> current = ParseDecimal(ToCString(m_buddy->text()));
    // Text that does not parse counts as the lower end. With a range of 0 to 10, 2.5 steps up to 3
    // or down to 2, and 15 becomes 10 first, so down gives 9 and up stays at 10. Working in double
    // keeps the extra 1 from overflowing at the int limits.
    const double position = current ? std::clamp(*current, double(m_lower), double(m_upper)) : double(m_lower);
    const double next = direction > 0 ? std::floor(position) + 1.0 : std::ceil(position) - 1.0;
    m_buddy->setText(QString::number(static_cast<int>(std::clamp(next, double(m_lower), double(m_upper)))));
}

bool CSpinButtonCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // Consumes the key, so the line edit does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CSpinButtonCtrl::resizeEvent(QResizeEvent* /*event*/)
{
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: a height of 21 splits into 10 and 11.
    m_down->setGeometry(0, half, width(), height() - half);
}
