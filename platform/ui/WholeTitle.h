#pragma once

// A window shows its title whole: a window manager draws the title bar in a
// bold face beside the window's icon and its minimise, maximise and close
// buttons, and elides a title the window is too narrow for ("Velmora" over a
// short message read "…").

class QMessageBox;
class QWidget;

// The width the window needs for its title bar to show its title whole,
// within the screen's.
int TitleBarWidth(const QWidget& window);
// A message box sizes itself to its text and buttons; a spacer across its
// layout makes it as wide as its title needs.
void KeepMessageTitleWhole(QMessageBox& box);
