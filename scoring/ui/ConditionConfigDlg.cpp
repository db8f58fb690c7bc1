/*
 * Sets up the shared condition list dialog without scores.
 */
#include "scoring/ui/ConditionConfigDlg.h"

CConditionConfigDlg::CConditionConfigDlg(std::vector<OperationCondition> conditions, QWidget* parent)
    : CConditionListDlg("条件设置", "当前的条件", std::move(conditions), false, parent)
{
    resize(700, 520);
}
