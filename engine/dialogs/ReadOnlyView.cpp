#include "engine/dialogs/ReadOnlyView.h"

#include "platform/grid/DataGrid.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

void ShowReadOnly(QWidget& page)
{
    for (CDataGrid* grid : page.findChildren<CDataGrid*>())
        grid->SetEditable(GridEditable::None);
    // A field stays read-only even when its page enables it again, and a
    // disabled one no longer opens the picker a click on it would.
    for (QLineEdit* field : page.findChildren<QLineEdit*>()) {
        field->setReadOnly(true);
        field->setEnabled(false);
    }
    for (QAbstractSpinBox* field : page.findChildren<QAbstractSpinBox*>())
        field->setReadOnly(true);
    for (QComboBox* choice : page.findChildren<QComboBox*>())
        choice->setEnabled(false);
    for (QAbstractButton* button : page.findChildren<QAbstractButton*>())
        button->hide();
}
