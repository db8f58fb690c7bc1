#pragma once

// "仪表配置" of a field instrument: its target, tag, unit and range, and its
// deviation setting ("无故障", "正偏差", "负偏差"), which the dialog keeps but
// does not show. A chosen target brings its unit; a pressure in "Pa" sets
// the range to 0..1000000, a temperature in "℃" to 0..200, any other unit
// keeps the range typed.

#include "engine/dialogs/IndicatorConfgDlgBase.h"

class QComboBox;

class CInstrumentIndicatorConfgDlg : public CIndicatorConfgDlgBase {
public:
    static constexpr int IDD = 8127;

    explicit CInstrumentIndicatorConfgDlg(QWidget* parent = nullptr);

    void SetIndicator(CSimuIndicator* indicator);

    QComboBox& FaultCombo() const { return *m_fault; }

protected:
    CProcessDataItem* PickTarget(CBaseQuorvel& engine) override;
    void TakeTarget(CProcessDataItem& item) override;
    void StoreOwnFields() override;

private:
    CSimuIndicator* m_indicator = nullptr;
    QComboBox* m_fault;
};
