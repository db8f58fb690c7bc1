#pragma once

// A modal dialog run to its end, after which its owner's window is active
// again and, when that is the main frame, the keyboard is in the active
// child's view, so that the frame's keys (Ctrl+S) and the view's (Ctrl+Z)
// work at once. A window manager gives the owner its activation back; on
// a display without one, or when the dialog's activation got lost, no
// window would take a key until a click.

class QDialog;

int ExecReturningFocus(QDialog& dialog);
