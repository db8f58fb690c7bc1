#pragma once

// "条件设置": the process conditions of an operation step, edited on the
// copy it is given.

#include "scoring/ui/ConditionListDlg.h"

class CConditionConfigDlg : public CConditionListDlg {
public:
    static constexpr int IDD = 6008;

    explicit CConditionConfigDlg(std::vector<OperationCondition> conditions, QWidget* parent = nullptr);
};
