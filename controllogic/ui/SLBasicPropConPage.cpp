/*
 * Edits the signs and default values of a block's three inputs. The constructor builds the rows,
 * OnInitPage fills them from the module and disables what the block type does not use, and
 * OnKillActive checks all the values before it writes any. A refused value therefore leaves the
 * module as it was and puts the focus in the box concerned.
 */
#include "controllogic/ui/SLBasicPropConPage.h"

#include "controllogic/SLBaseXGModule.h"
#include "controllogic/ui/SLBlockPictures.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <cstdlib>

namespace {

constexpr UINT kDivision = 1002;
constexpr UINT kSwitch = 1008;

const char* const kInputNames[] = {"U10", "U20", "U30"};

QString SignText(bool negative) { return negative ? QStringLiteral("-") : QStringLiteral("+"); }

// Whether the text is a number beyond the largest double.
bool IsOverflowingNumber(const CString& text)
{
    // The whole text must be consumed: "1e999" becomes infinity and counts, while "1e999x" leaves
    // the x and does not.
    CString trimmed = text;
    trimmed.Trim();
    char* end = nullptr;
    const double value = std::strtod(trimmed.GetString(), &end);
    return !trimmed.IsEmpty() && *end == '\0' && std::isinf(value);
}

} // namespace

CSLBasicPropConPage::CSLBasicPropConPage(CSLBaseXGModule& module, UINT blockType)
    : CPropertyPage("连接"), m_module(module), m_nBlockType(blockType), m_picture(new QLabel(this))
{
    const DialogUnits units(font());
    for (std::size_t i = 0; i < 3; ++i) {
        // The rows start at 12, 34 and 56 dialog units.
        const int y = 12 + 22 * static_cast<int>(i);
        auto* sign = new QCheckBox(this);
        sign->setGeometry(units.Rect(10, y, 24, 12));
        connect(sign, &QCheckBox::toggled, sign, [sign](bool negative) { sign->setText(SignText(negative)); });
        m_signs[i] = sign;
        m_labels[i] = new QLabel(QString::fromUtf8(kInputNames[i]) + QStringLiteral(":"), this);
        m_labels[i]->setGeometry(units.Rect(40, y + 2, 20, 10));
        m_defaults[i] = new CNumberEdit(this);
        m_defaults[i]->setGeometry(units.Rect(62, y, 60, 13));
    }
    m_picture->setGeometry(units.Rect(132, 8, 100, 64));
    setMinimumSize(units.X(240), units.Y(80));
}

void CSLBasicPropConPage::OnInitPage()
{
    // A type without a picture only brings a message; the fields are still filled.
    if (!ShowBlockPicture(*m_picture, m_nBlockType)) {
        AfxMessageBox("不支持的模块！", MB_OK);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const int input = static_cast<int>(i);
        m_signs[i]->setChecked(m_module.GetSign(input) < 0);
        // Set here as well, because toggled is not emitted when the box already has the wanted
        // state.
        m_signs[i]->setText(SignText(m_module.GetSign(input) < 0));
        m_defaults[i]->setText(QString::number(m_module.GetDefault(input), 'g', 15));
    }
    // The division loses its whole third row; the switch loses only the value of its first and
    // keeps the sign.
    const auto disable = [this](std::size_t input, bool sign) {
        if (sign) m_signs[input]->setEnabled(false);
        m_defaults[input]->setEnabled(false);
        m_labels[input]->setEnabled(false);
    };
    if (m_nBlockType == kDivision) disable(2, true);
    if (m_nBlockType == kSwitch) disable(0, false);
}

bool CSLBasicPropConPage::OnKillActive()
{
    std::array<double, 3> values{};
    for (std::size_t i = 0; i < 3; ++i) {
        // Disabled boxes are read too; they still hold the text OnInitPage gave them.
        const CString text = ToCString(m_defaults[i]->text());
        std::optional<double> value = ParseDecimal(text);
        if (!value && IsOverflowingNumber(text)) {
            CString message;
            message.Format("输入的%s超出数值范围！请重新输入。", kInputNames[i]);
            AfxMessageBox(message, MB_OK);
        } else if (!value) {
            // Text that is no number, rather than too large a one, goes to AcceptNumber, whose
            // result is used if it has one.
            value = AcceptNumber(kInputNames[i], text);
        }
        if (!value) {
            m_defaults[i]->setFocus();
            return false;
        }
        values[i] = *value;
    }
    // Negative zero compares equal to 0.0 and is refused as well.
    if (m_nBlockType == kDivision && values[1] == 0.0) {
        AfxMessageBox("除数不能为零!请重新输入U20。", MB_OK);
        m_defaults[1]->setFocus();
        return false;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const int input = static_cast<int>(i);
        m_module.SetSign(input, m_signs[i]->isChecked() ? -1 : 1);
        m_module.SetDefault(input, values[i]);
    }
    return true;
}
