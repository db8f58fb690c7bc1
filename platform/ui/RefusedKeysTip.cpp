/*
 * Shows the tip at the field's lower left corner; the text is captured by copy, as it outlives the
 * call.
 */
#include "platform/ui/RefusedKeysTip.h"

#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <QToolTip>

void TellRefusedKeys(QLineEdit& edit, const QString& whatItTakes)
{
    QObject::connect(&edit, &QLineEdit::inputRejected, &edit, [&edit, whatItTakes] {
        QToolTip::showText(edit.mapToGlobal(QPoint(0, edit.height())), whatItTakes, &edit);
    });
}
