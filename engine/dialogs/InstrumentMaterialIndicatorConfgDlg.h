#pragma once

// "组分仪表配置" of a composition instrument: its target (a composition or a
// mixed-phase composition, which always reads in "%"), the material whose
// share it shows, tag, unit, range and the phase ("液相", "气相", "固相").
// A left press in the "物料" field opens the material picker. A stored
// phase outside the list shows no selection, and OK then stores -1.

#include "engine/dialogs/IndicatorConfgDlgBase.h"

class CSimuIndicatorOfMaterial;
class QComboBox;

class CInstrumentMaterialIndicatorConfgDlg : public CIndicatorConfgDlgBase {
public:
    static constexpr int IDD = 8165;

    explicit CInstrumentMaterialIndicatorConfgDlg(QWidget* parent = nullptr);

    void SetIndicator(CSimuIndicatorOfMaterial* indicator);

    // The material picker: a chosen material's name goes to the "物料"
    // field; cancelling or choosing none changes nothing.
    void OnPickMaterial();

    QLineEdit& MaterialEdit() const { return *m_material; }
    QComboBox& PhaseCombo() const { return *m_phase; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    CProcessDataItem* PickTarget(CBaseQuorvel& engine) override;
    void TakeTarget(CProcessDataItem& item) override;
    bool CheckOwnFields() const override;
    void StoreOwnFields() override;

private:
    CSimuIndicatorOfMaterial* m_indicator = nullptr;
    QLineEdit* m_material;
    QComboBox* m_phase;
};
