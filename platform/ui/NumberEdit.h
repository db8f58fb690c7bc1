#pragma once

// The field of a number in a dialog: a line edit as wide as the longest text
// its number can show, in its own font, so a number reads whole and never
// only its tail ("6.81575822110954e-28", not "575822110954e-28"). A field
// of any number makes room for the longest text DecimalText (and so any
// shorter formatting) gives, a sign, 17 digits, the point and a three-digit
// exponent; a field of whole numbers for the longer end of its range. In a
// layout the field asks for that width; where a dialog places its controls
// itself, the dialog makes room for it when shown (NumberFieldRoom.h).

#include <QLineEdit>

class CNumberEdit : public QLineEdit {
public:
    explicit CNumberEdit(QWidget* parent = nullptr);
    CNumberEdit(const QString& text, QWidget* parent);
    // A field of the whole numbers lowest..highest.
    CNumberEdit(long long lowest, long long highest, QWidget* parent);

    // The longest text a number of the field shows.
    const QString& LongestText() const { return m_longest; }
    // The width that shows the longest text whole, frame and margins
    // included.
    int NeededWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QString m_longest;
};
