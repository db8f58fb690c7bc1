#pragma once

// The page "初始化液位设置": the initial contents by phase and the initial
// level. The grid holds one group per phase: a phase row (the phase name and
// the phase's share) and below it the phase's materials with their mole
// fractions. 增加 puts the picked material into the group of the phase
// chosen in the combo (a new group at the end when the phase has none);
// 删除 removes a material row, and the phase row with the group's last
// material. "应用" normalises each group into the composition of its phase
// (a share left 0 or empty counts as 1), empties the compositions of phases
// without a group, makes the shares sum to 1 and takes the level, which the
// field keeps within 0..100 %.

#include "engine/core/DeviceSettings.h"
#include "engine/dialogs/MaterialGridPage.h"

#include <optional>
#include <vector>

class QComboBox;
class CSpinButtonCtrl;
class QLineEdit;

class CTabInitialLiquidMaterialConfgDlg : public CMaterialGridPage {
public:
    // Shows contents, which the page rewrites on Apply.
    explicit CTabInitialLiquidMaterialConfgDlg(InitialLiquidContents& contents, QWidget* parent = nullptr);

    bool Apply() override;
    // The groups of the phases with a share, and the level.
    void ShowStored() override;
    void OnDelete() override;

    QComboBox& PhaseCombo() const { return *m_phase; }
    QLineEdit& LevelField() const { return *m_level; }
    CSpinButtonCtrl& LevelSpin() const { return *m_levelSpin; }

    // The phase of a phase row; nothing for other rows.
    std::optional<int> RowPhase(int row) const;

protected:
    void AddMaterial(CSimuMaterial& material) override;

private:
    struct Group {
        int phase;
        int phaseRow;
        int lastRow;
    };

    void AppendPhaseRow(int phase, const CString& share);
    // The groups in row order.
    std::vector<Group> Groups() const;

    InitialLiquidContents& m_contents;
    QComboBox* m_phase;
    QLineEdit* m_level;
    CSpinButtonCtrl* m_levelSpin;
};
