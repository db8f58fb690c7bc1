/*
 * Guards a combo box against stored indexes outside its items.
 */
#include "engine/dialogs/ComboSelection.h"

#include <QComboBox>

void SelectComboIndex(QComboBox& combo, int index)
{
    combo.setCurrentIndex(index >= 0 && index < combo.count() ? index : -1);
}
