/*
 * Edits an IPv4 address as four one-byte fields, held first to last in m_fields. Numbers go in and
 * out in host order through SetAddress and GetAddress, and the text forms are built on those two.
 * The constructor's connections and eventFilter move the focus between fields. GetAddress reads an
 * empty field as 0, so AcceptAddressText has to check the fields before it returns the text.
 */
#include "platform/ui/IPAddressCtrl.h"

#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "platform/ui/RefusedKeysTip.h"

#include <arpa/inet.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

CIPAddressCtrl::CIPAddressCtrl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A field holds the number of one byte: a key that would make it
    // anything else is refused, and the tip says what the field takes.
    const QRegularExpression byte(QStringLiteral("25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9]"));
    for (std::size_t index = 0; index < m_fields.size(); ++index) {
        if (index > 0)
            layout->addWidget(new QLabel(QStringLiteral("."), this));
        auto* field = new CNumberEdit(0, 255, this);
        // The pattern refuses 256 and also a leading zero, as in 01, but lets the field be emptied
        // while the user edits.
        field->setValidator(new QRegularExpressionValidator(byte, field));
        TellRefusedKeys(*field, QStringLiteral("请输入0到255之间的整数"));
        field->setAlignment(Qt::AlignCenter);
        field->installEventFilter(this);
        layout->addWidget(field, 1);
        m_fields[index] = field;
        if (index + 1 < m_fields.size()) {
            // textEdited comes only from the user's edits, so SetAddress can fill in three digits
            // without moving the focus.
            connect(field, &QLineEdit::textEdited, this, [this, index](const QString& text) {
                if (text.size() == 3)
                    m_fields[index + 1]->setFocus();
            });
        }
    }
    SetAddress(0);
}

void CIPAddressCtrl::SetAddress(DWORD address)
{
    for (std::size_t index = 0; index < m_fields.size(); ++index)
        m_fields[index]->setText(QString::number((address >> (8 * (3 - index))) & 0xFF));
}

DWORD CIPAddressCtrl::GetAddress() const
{
    DWORD address = 0;
    for (const QLineEdit* field : m_fields)
        address = (address << 8) | (field->text().toUInt() & 0xFF);
    return address;
}

void CIPAddressCtrl::SetAddressText(const CString& text)
{
    in_addr parsed{};
    // inet_pton stores network order, hence ntohl; text it rejects becomes all ones, 255 in every
    // field.
    SetAddress(inet_pton(AF_INET, text.GetString(), &parsed) == 1 ? ntohl(parsed.s_addr) : 0xFFFFFFFFu);
}

CString CIPAddressCtrl::GetAddressText() const
{
    const DWORD address = GetAddress();
    CString text;
    text.Format("%d.%d.%d.%d", static_cast<int>(address >> 24), static_cast<int>((address >> 16) & 0xFF),
                static_cast<int>((address >> 8) & 0xFF), static_cast<int>(address & 0xFF));
    return text;
}

std::optional<CString> CIPAddressCtrl::AcceptAddressText(const char* fieldName)
{
    // Stops at the first field refused, so the user gets one message at a time; fields are
    // numbered from 1 in it.
    for (std::size_t index = 0; index < m_fields.size(); ++index) {
        CString byteName;
        byteName.Format("%s第%d段", fieldName, static_cast<int>(index) + 1);
        if (!AcceptWholeNumberWithin(byteName, ToCString(m_fields[index]->text()), 0, 255)) {
            m_fields[index]->setFocus();
            return std::nullopt;
        }
    }
    return GetAddressText();
}

bool CIPAddressCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QStringLiteral(".")) {
        for (std::size_t index = 0; index + 1 < m_fields.size(); ++index) {
            if (watched == m_fields[index]) {
                // Selecting the next field's text lets the next digit replace it.
                m_fields[index + 1]->setFocus();
                m_fields[index + 1]->selectAll();
                return true;
            }
        }
        // A dot in the last field is swallowed too, and the focus stays.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
