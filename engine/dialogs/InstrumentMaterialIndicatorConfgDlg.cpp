/*
 * Edits an indicator that reads one material's share in one phase. SetIndicator copies the stored
 * material name and phase into the fields, a left press on the material field runs the picker, and
 * CheckOwnFields and StoreOwnFields test the name and write both settings to the indicator kept by
 * SetIndicator. The material is held as text throughout, not as a pointer.
 */
#include "engine/dialogs/InstrumentMaterialIndicatorConfgDlg.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuIndicatorOfMaterial.h"
#include "engine/dialogs/ComboSelection.h"
#include "engine/dialogs/SimuMaterialSelectDlg.h"
#include "engine/thermo/SimuMaterial.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/QtText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>

CInstrumentMaterialIndicatorConfgDlg::CInstrumentMaterialIndicatorConfgDlg(QWidget* parent)
    : CIndicatorConfgDlgBase(parent, "组分仪表配置"), m_material(new QLineEdit(this)), m_phase(new QComboBox(this))
{
    // The index goes to SetPhase unchanged, so reordering these entries would change what stored
    // phases mean.
    m_phase->addItems({QStringLiteral("液相"), QStringLiteral("气相"), QStringLiteral("固相")});
    m_material->installEventFilter(this);
    LayOut({Row{"物料", m_material}}, {Row{"相态", m_phase}});
}

void CInstrumentMaterialIndicatorConfgDlg::SetIndicator(CSimuIndicatorOfMaterial* indicator)
{
    m_indicator = indicator;
    ShowIndicator(indicator);
    m_material->setText(indicator ? ToQString(indicator->GetMaterialName()) : QString());
    SelectComboIndex(*m_phase, indicator ? indicator->GetPhase() : 0);
}

bool CInstrumentMaterialIndicatorConfgDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the left press, so the line edit itself never sees it; other events
    // on the field and other watched objects go to the base class.
    if (watched == m_material && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OnPickMaterial();
        return true;
    }
    return CIndicatorConfgDlgBase::eventFilter(watched, event);
}

void CInstrumentMaterialIndicatorConfgDlg::OnPickMaterial()
{
    CSimuMaterialSelectDlg picker(this);
    if (picker.DoModal() != IDOK || !picker.GetMaterial())
        return;
    m_material->setText(ToQString(picker.GetMaterial()->GetCaption()));
}

CProcessDataItem* CInstrumentMaterialIndicatorConfgDlg::PickTarget(CBaseQuorvel& engine)
{
    return engine.DoSelectSourceItemForMaterialInstrument();
}

void CInstrumentMaterialIndicatorConfgDlg::TakeTarget(CProcessDataItem&)
{
    // The unit does not depend on the item, which is why the parameter stays unnamed.
    UnitEdit().setText(QStringLiteral("%"));
}

bool CInstrumentMaterialIndicatorConfgDlg::CheckOwnFields() const
{
    return AcceptStorableText("物料", ToCString(m_material->text()));
}

void CInstrumentMaterialIndicatorConfgDlg::StoreOwnFields()
{
    m_indicator->SetMaterialName(ToCString(m_material->text()));
    m_indicator->SetPhase(m_phase->currentIndex());
}
