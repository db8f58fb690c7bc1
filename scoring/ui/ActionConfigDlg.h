#pragma once

// "动作设置": the actions of an operation step, edited on the copy it is
// given: each an action word ("打开", "关闭", "调节"), the object it acts on,
// an optional value to reach with its allowed range, and its score. The
// caller takes the list after "确定".

#include "platform/ui/Dialog.h"
#include "scoring/OperationRecords.h"
#include "scoring/ui/ValueSetInDetailDlg.h"

#include <vector>

class CStepItemList;
class QComboBox;
class QLineEdit;
class QPushButton;

class CActionConfigDlg : public CDialog {
public:
    static constexpr int IDD = 6010;

    explicit CActionConfigDlg(std::vector<OperationAction> actions, QWidget* parent = nullptr);

    const std::vector<OperationAction>& GetItems() const { return m_items; }
    const ValueRange& GetRange() const { return m_range; }

    CStepItemList& ItemList() const { return *m_list; }
    QComboBox& KindList() const { return *m_kind; }
    QLineEdit& ObjectEdit() const { return *m_object; }
    QPushButton& ObjectPick() const { return *m_objectPick; }
    QLineEdit& ValueEdit() const { return *m_value; }
    QPushButton& DetailButton() const { return *m_detail; }
    QLineEdit& ScoreEdit() const { return *m_score; }
    QPushButton& AddButton() const { return *m_add; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

private:
    void Add();
    void ShowItem(const OperationAction& action);

    std::vector<OperationAction> m_items;
    ValueRange m_range;
    CStepItemList* m_list;
    QComboBox* m_kind;
    QLineEdit* m_object;
    QPushButton* m_objectPick;
    QLineEdit* m_value;
    QPushButton* m_detail;
    QLineEdit* m_score;
    QPushButton* m_add;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
