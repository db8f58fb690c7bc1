#pragma once

// "反应参数定义": a reactor's reactions with their kinetics, one grid row
// each (ID, equation, forward and reverse activation energy and
// pre-exponential factor, reaction heat, key component, and for a reaction
// with a switch "TRUE" when it is on, "FALSE" when off). The parameters and
// the switch are edited in place; 添加 appends a reaction picked from the
// engine's built-in reactions with its own parameters, 删除 removes the
// current row. Every row keeps the reaction it stands for, so the dialog
// never writes into the reactions it shows: OK checks every number and then
// makes the reactor's new list, a copy of each row's reaction with the
// row's values.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

#include <memory>
#include <vector>

class CDataGrid;
class CSimuReaction;
class QPushButton;

class CSimuReactorParaConfigDlg : public CDialog {
public:
    enum Column {
        kID,
        kEquation,
        kForwardEa,
        kForwardK0,
        kReverseEa,
        kReverseK0,
        kReactionHeat,
        kKeyMaterial,
        kSwitch,
        kColumnCount
    };

    // Shows the reactor's reactions in list order.
    explicit CSimuReactorParaConfigDlg(const std::vector<CSimuReaction*>& reactions, QWidget* parent = nullptr);
    ~CSimuReactorParaConfigDlg() override;

    // Runs the dialog modally: IDOK or IDCANCEL.
    int DoModal();

    void OnAdd();
    void OnDelete();
    void accept() override;

    // After OK: the reactor's new reactions in row order.
    std::vector<std::unique_ptr<CSimuReaction>> TakeReactions() { return std::move(m_edited); }

    CDataGrid& Grid() const { return *m_grid; }
    QPushButton& AddButton() const { return *m_add; }
    QPushButton& DeleteButton() const { return *m_delete; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

private:
    void SetUpColumns();
    void AppendRow(CSimuReaction& reaction);
    // Cells that do not belong to the reaction's parameters stay as shown.
    bool MayEdit(int row, int col) const;

    CDataGrid* m_grid;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::vector<std::unique_ptr<CSimuReaction>> m_edited;
};
