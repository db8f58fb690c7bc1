#pragma once

// "反应方程式选择": picks one reaction of the published engine's built-in
// reactions. One row per reaction in ascending ID (ID, equation, key
// component's formula). OK takes the reaction of the current row; OK on the
// header row, or with no engine, picks nothing.

#include "engine/dialogs/SimuGridPickDlg.h"

class CSimuEquationBank;
class CSimuReaction;

class CSimuReactionSelectDlg : public CSimuGridPickDlg {
public:
    explicit CSimuReactionSelectDlg(QWidget* parent = nullptr);

    // The reaction chosen with OK; null before, on cancel and when the
    // current row names no reaction of the bank.
    CSimuReaction* GetReaction() const { return m_reaction; }

protected:
    void OnInitDialog() override;
    void OnChooseRow(int row) override;

private:
    CSimuEquationBank* m_bank = nullptr;
    CSimuReaction* m_reaction = nullptr;
};
