/*
 * Runs the dialog modally on the stack and reads the choice before the dialog is destroyed.
 */
#include "processdata/ui/ProcessArrayDialogPicker.h"

#include "processdata/ui/ProcessArrayDataItemDlg.h"

CProcessDataItem* CProcessArrayDialogPicker::PickItem(CProcessArrayHoldane& center, ArrayPickMode mode)
{
    CProcessArrayDataItemDlg dialog(&center, mode, m_parent);
    return dialog.exec() == QDialog::Accepted ? dialog.GetChosenItem() : nullptr;
}
