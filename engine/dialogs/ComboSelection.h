#pragma once

// Selecting a stored choice in a combo box whose items are the choices in
// order.

class QComboBox;

// Selects the item at the index; an index outside the items selects none.
void SelectComboIndex(QComboBox& combo, int index);
