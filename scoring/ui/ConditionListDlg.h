#pragma once

// What the condition editor "条件设置" and the requirement editor
// "操作要求设置" share: the list of the items they were given, "删除", and
// the steady and rate-of-change parts whose "添加" appends an item with the
// dialog's range settings. Selecting an item shows it in its part and makes
// its range the settings; it never changes the item. The caller takes the
// list after "确定".

#include "platform/ui/Dialog.h"
#include "scoring/OperationRecords.h"
#include "scoring/ui/ValueSetInDetailDlg.h"

#include <optional>
#include <vector>

class CConditionPartBox;
class CStepItemList;
class QPushButton;
class QVBoxLayout;

class CConditionListDlg : public CDialog {
public:
    const std::vector<OperationCondition>& GetItems() const { return m_items; }
    const ValueRange& GetRange() const { return m_range; }

    CStepItemList& ItemList() const { return *m_list; }
    CConditionPartBox& SteadyPart() const { return *m_steady; }
    CConditionPartBox& RatePart() const { return *m_rate; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

protected:
    CConditionListDlg(const char* title, const char* listTitle, std::vector<OperationCondition> items, bool withScores,
                      QWidget* parent);

    // The item of a part's fields; nothing when they are refused.
    virtual std::optional<OperationCondition> ReadItem(const CConditionPartBox& part);
    // Clears every field, then shows the item in its part.
    virtual void ShowItem(const OperationCondition& item);
    // Where an editor puts what it adds under the rate-of-change part.
    QVBoxLayout& RateColumn() const { return *m_rateColumn; }

    ValueRange m_range;

private:
    void Add(const CConditionPartBox& part);

    std::vector<OperationCondition> m_items;
    CStepItemList* m_list;
    CConditionPartBox* m_steady;
    CConditionPartBox* m_rate;
    QVBoxLayout* m_rateColumn;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
