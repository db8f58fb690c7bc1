#pragma once

// Turns a page of edits into a view of the same data: its grids take no
// edit, its fields and choices are shown but not editable, and its buttons
// are gone. Lists and trees stay browsable.

class QWidget;

void ShowReadOnly(QWidget& page);
