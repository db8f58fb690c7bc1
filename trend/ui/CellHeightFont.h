#pragma once

// The graph's texts are sized by the height of their character cell (ascent
// plus descent, the way a Windows font height counts), not by the em size
// Qt's pixel size sets: such a text stays within the room its drawing code
// gives it.

#include <QFont>

// The font at the largest pixel size whose cell is no taller than the given
// height (at least 1 pixel).
QFont FontOfCellHeight(QFont font, int cellHeight);
