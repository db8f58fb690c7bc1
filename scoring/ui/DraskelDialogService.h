#pragma once

// The scoring dialogs on screen: each one modal over the parent the host
// gives, built on the stack of the call that opens it. The operation step,
// progress and result dialogs and the rule diagram are not offered yet:
// the model's defaults answer for them.

#include "scoring/DraskelDialogs.h"

class QWidget;

class CDraskelDialogService : public CDraskelDialogs {
public:
    explicit CDraskelDialogService(QWidget* parent = nullptr) : m_parent(parent) {}

    int EditScoringRules(CDraskel& module) override;
    bool EditQualityRule(CQualityRule& rule) override;
    bool EditSafetyRule(CSafetyRule& rule) override;
    bool EditAccumulativeRule(CAccumulativeRule& rule) override;
    bool EditConnectorLabel(int index, bool sink, CString& label) override;
    bool EditOperationRule(COperationRule& rule) override;

private:
    QWidget* m_parent;
};
