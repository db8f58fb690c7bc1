#include "platform/ui/NumberEdit.h"

#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/QtText.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

// The longest text DecimalText gives: negative, 17 significant digits and
// an exponent of three.
const QString& LongestDecimalText()
{
    static const QString text = ToQString(DecimalText(-2.2250738585072014e-308));
    return text;
}

// The room the text takes in the font at its widest: every digit drawn as
// the font's widest digit.
int WidestAdvance(const QFontMetrics& metrics, const QString& text)
{
    int widestDigit = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widestDigit = std::max(widestDigit, metrics.horizontalAdvance(QLatin1Char(digit)));
    int width = 0;
    for (const QChar c : text)
        width += c.isDigit() ? widestDigit : metrics.horizontalAdvance(c);
    return width;
}

// What a plain line edit offers its text: the width of 17 'x'.
constexpr int kPlainTextChars = 17;
// The cursor after the last character.
constexpr int kCursorWidth = 1;

} // namespace

CNumberEdit::CNumberEdit(QWidget* parent) : QLineEdit(parent), m_longest(LongestDecimalText()) {}

CNumberEdit::CNumberEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent), m_longest(LongestDecimalText())
{
}

CNumberEdit::CNumberEdit(long long lowest, long long highest, QWidget* parent) : QLineEdit(parent)
{
    const QString low = QString::number(lowest);
    const QString high = QString::number(highest);
    m_longest = low.size() > high.size() ? low : high;
}

int CNumberEdit::NeededWidth() const
{
    const QFontMetrics metrics(font());
    const int offered = metrics.horizontalAdvance(QLatin1Char('x')) * kPlainTextChars;
    return QLineEdit::sizeHint().width() - offered + WidestAdvance(metrics, m_longest) + kCursorWidth;
}

QSize CNumberEdit::sizeHint() const
{
    const QSize plain = QLineEdit::sizeHint();
    return {std::max(plain.width(), NeededWidth()), plain.height()};
}

QSize CNumberEdit::minimumSizeHint() const
{
    return {NeededWidth(), QLineEdit::minimumSizeHint().height()};
}
