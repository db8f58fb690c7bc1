#pragma once

// A field that takes only some keys (digits, the number of a byte) tells the
// user when it refuses one, as the system's own fields do: a tip under the
// field says what it takes, so no keystroke is dropped in silence.

class QLineEdit;
class QString;

void TellRefusedKeys(QLineEdit& edit, const QString& whatItTakes);
