#pragma once

// The IP address control of a dialog: four fields of 0..255 between dots.
// Typing a dot or the third digit moves to the next field; a key that would
// make a field anything but a number of 0..255 is refused with a tip saying
// so. An empty field reads as 0, but a dialog taking the address refuses
// it (AcceptAddressText).

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"

#include <QWidget>

#include <array>
#include <optional>

class QLineEdit;

class CIPAddressCtrl : public QWidget {
public:
    explicit CIPAddressCtrl(QWidget* parent = nullptr);

    // The address in host order (the first field in the highest byte).
    void SetAddress(DWORD address);
    DWORD GetAddress() const;
    // Shows dotted-decimal text; text that is no IPv4 address shows as
    // 255.255.255.255.
    void SetAddressText(const CString& text);
    // "%d.%d.%d.%d" of the four fields.
    CString GetAddressText() const;
    // The same when every field holds its number; for an empty one the user
    // is told which field of the named address to fill and its range, the
    // field takes the focus and nothing is returned.
    std::optional<CString> AcceptAddressText(const char* fieldName);

    QLineEdit& Field(int index) const { return *m_fields[static_cast<std::size_t>(index)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLineEdit*, 4> m_fields;
};
