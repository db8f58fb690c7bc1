/*
 * Runs the settings of one indicator: SetIndicator loads them into the fields, PickTarget and
 * TakeTarget carry a chosen data item into unit and range, and StoreOwnFields writes the fault
 * choice back. The indicator given to SetIndicator is kept by pointer and is the one written to.
 */
#include "engine/dialogs/InstrumentIndicatorConfgDlg.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuIndicator.h"
#include "engine/dialogs/ComboSelection.h"
#include "platform/ui/QtText.h"
#include "processdata/ProcessDataItem.h"

#include <QComboBox>
#include <QLineEdit>

CInstrumentIndicatorConfgDlg::CInstrumentIndicatorConfgDlg(QWidget* parent)
    : CIndicatorConfgDlgBase(parent, "仪表配置"), m_fault(new QComboBox(this))
{
    // The combo index itself is stored as the fault type, so the order of these entries fixes
    // their meaning.
    m_fault->addItems({QStringLiteral("无故障"), QStringLiteral("正偏差"), QStringLiteral("负偏差")});
    LayOut({}, {Row{"故障", m_fault, true}});
}

void CInstrumentIndicatorConfgDlg::SetIndicator(CSimuIndicator* indicator)
{
    m_indicator = indicator;
    ShowIndicator(indicator);
    SelectComboIndex(*m_fault, indicator ? indicator->GetFaultType() : CSimuIndicator::FAULT_TYPE_NONE);
}

CProcessDataItem* CInstrumentIndicatorConfgDlg::PickTarget(CBaseQuorvel& engine)
{
    return engine.DoSelectSourceItemForInstrument();
}

void CInstrumentIndicatorConfgDlg::TakeTarget(CProcessDataItem& item)
{
    const CString unit = item.GetUnitString();
    UnitEdit().setText(ToQString(unit));
    // The match is on the exact unit text: "Pa" sets 0 to 1000000, while "kPa" leaves the range
    // alone.
    if (unit == "Pa")
        ShowRange(0.0, 1000000.0);
    else if (unit == "℃")
        ShowRange(0.0, 200.0);
}

void CInstrumentIndicatorConfgDlg::StoreOwnFields()
{
    m_indicator->SetFaultType(m_fault->currentIndex());
}
