#pragma once

// "评分规则配置": the scoring phases and their control-loop, safety and
// accumulation rules. The dialog works on a copy of the phases (workPhases)
// and replaces the module's phases with it on "确定", which is refused while
// a scoring run is not stopped. The dialog has no cancel: closing it
// otherwise after an edit of the phases asks whether to keep them.

#include "platform/ui/Dialog.h"
#include "scoring/ScorePhase.h"

#include <limits>
#include <optional>
#include <vector>

class CDataGrid;
class CDraskel;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CDraskelConfgDlg : public CDialog {
public:
    static constexpr int IDD = 10033;
    // Grid columns.
    static constexpr int kNameCol = 1;
    static constexpr int kTypeCol = 2;
    static constexpr int kDetailCol = 3;
    // The most minutes a phase takes: its steps still count in an int.
    static constexpr int kMostMinutes = std::numeric_limits<int>::max() / 60;

    explicit CDraskelConfgDlg(CDraskel& module, QWidget* parent = nullptr);

    void accept() override;
    // "添加阶段", "删除阶段", "添加规则", "删除规则".
    void OnAddPhase();
    void OnDeletePhase();
    void OnAddRule();
    void OnDeleteRule();
    // "详细" of a row: the rule's settings dialog.
    void OnDetail(int row);

    const std::vector<ScorePhase>& WorkPhases() const { return workPhases; }
    int SelectedPhase() const { return m_selectedPhase; }

    QTreeWidget& PhaseTree() const { return *m_tree; }
    QTreeWidgetItem& RootItem() const { return *m_root; }
    QLineEdit& NameEdit() const { return *m_name; }
    QLineEdit& MinutesEdit() const { return *m_minutes; }
    QCheckBox& StartHereCheck() const { return *m_startHere; }
    CDataGrid& RuleGrid() const { return *m_grid; }
    QPushButton& AddPhaseButton() const { return *m_addPhase; }
    QPushButton& DeletePhaseButton() const { return *m_deletePhase; }
    QPushButton& AddRuleButton() const { return *m_addRule; }
    QPushButton& DeleteRuleButton() const { return *m_deleteRule; }
    QPushButton& OkButton() const { return *m_ok; }

protected:
    Closing ClosingWithoutOk() const override { return m_phasesEdited ? Closing::AsksFirst : Closing::Cancels; }

private:
    void OnPhaseSelected(QTreeWidgetItem* item);
    void OnNameEdited();
    // The minutes typed, when they are a whole number of the field's range.
    std::optional<int> MinutesTyped() const;
    void OnMinutesEdited();
    void OnStartHereClicked(bool checked);
    void AddPhaseItem(const ScorePhase& phase);
    void ShowPhaseName(std::size_t phase, bool withMark);
    void FillRuleGrid();
    ScorePhase* Selected();

    CDraskel& m_module;
    // The working copy of the module's phases.
    std::vector<ScorePhase> workPhases;
    QTreeWidget* m_tree;
    QTreeWidgetItem* m_root;
    // One item per working phase, in phase order.
    std::vector<QTreeWidgetItem*> m_phaseItems;
    int m_selectedPhase = -1;
    // Whether the working copy changed since the dialog opened.
    bool m_phasesEdited = false;
    QLineEdit* m_name;
    QLineEdit* m_minutes;
    QCheckBox* m_startHere;
    CDataGrid* m_grid;
    QPushButton* m_addPhase;
    QPushButton* m_deletePhase;
    QPushButton* m_addRule;
    QPushButton* m_deleteRule;
    QPushButton* m_ok;
    // What the detail cell read before an edit: it is never typed into.
    CString m_detailText;
};
