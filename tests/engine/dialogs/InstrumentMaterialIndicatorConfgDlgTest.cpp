/*
 * Exercises the configuration dialog of a composition instrument, which the fixture loads from an
 * indicator. A test then picks a target through the scripted picker, a material through the real
 * selection dialog, or types directly, and reads the indicator back after OK. The two pickers are
 * driven differently: one by an answer set beforehand, the other by a callback that acts on the
 * open dialog.
 */
#include "engine/core/SimuIndicatorOfMaterial.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/dialogs/InstrumentMaterialIndicatorConfgDlg.h"
#include "engine/dialogs/SimuMaterialSelectDlg.h"
#include "engine/thermo/SimuMaterial.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/QtText.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/workbench/NextModalDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int kPipeComposition = 6; // "组份", by phase
constexpr int kPipePressure = 5;

// A pipe from a water source and a composition instrument on its pressure
// ("AI-1", water, liquid, range 0..100).
class MaterialInstrumentDialogTest : public FlowNetworkTest {
protected:
    // SetIndicator comes last because it copies the indicator's values into the fields; a test
    // that changes the indicator later has to call it again. Phase and range are left at the
    // indicator's defaults, and the first test relies on the phase being 液相.
    MaterialInstrumentDialogTest()
    {
        pipe = Pipe(Out(AddSource(300000.0)), In(AddSink(101325.0)));
        indicator = static_cast<CSimuIndicatorOfMaterial*>(
            Engine().CreateSimuIndicatorByTypeID(SIMUOBJECT_INDICATOR_OF_MATERIAL));
        indicator->SetTag("AI-1");
        indicator->SetMaterialName(Material(3)->GetCaption());
        indicator->SetSimuGlobalProperty_ID(pipe->GetPropertyByIndex(kPipePressure)->GetID());
        dialog.SetIndicator(indicator);
    }
    // Presses the left button in the "物料" field while the picker, once
    // open, is driven by choose.
    void PressInMaterialField(std::function<void(CSimuMaterialSelectDlg&)> choose)
    {
        // The callback is armed before the click, because the picker is modal and the click does
        // not return until it has closed. The dialog is shown first so that the mouse event
        // reaches a visible field.
        dialog.show();
        WhenNextModalOpens<CSimuMaterialSelectDlg>(std::move(choose));
        QTest::mouseClick(&dialog.MaterialEdit(), Qt::LeftButton);
    }

    ScriptedEngineDialogs pickers;
    CSimuStream* pipe = nullptr;
    CSimuIndicatorOfMaterial* indicator = nullptr;
    CInstrumentMaterialIndicatorConfgDlg dialog;
};

TEST_F(MaterialInstrumentDialogTest, ACompositionTargetReadsInPercentAndOkStoresMaterialAndPhase)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("组分仪表配置"));
    EXPECT_EQ(dialog.MaterialEdit().text(), ToQString(Material(3)->GetCaption()));
    EXPECT_EQ(dialog.PhaseCombo().currentText(), QStringLiteral("液相"));
    // Typed before the choice: a composition brings the unit % but no range, so 60 has to survive
    // and be stored.
    dialog.UpLimitEdit().setText(QStringLiteral("60"));
    CSimuProperty* composition = pipe->GetPropertyByIndex(kPipeComposition);
    pickers.dataItemAnswer = composition->GetID();
    dialog.BrowseButton().click();

    EXPECT_EQ(pickers.lastMode, DataItemPickMode::InstrumentSource);
    EXPECT_TRUE(pickers.lastCompositionOnly);
    EXPECT_EQ(dialog.TargetEdit().text(), ToQString(composition->GetCaption()));
    EXPECT_EQ(dialog.UnitEdit().text(), QStringLiteral("%"));
    EXPECT_EQ(dialog.UpLimitEdit().text(), QStringLiteral("60"));

    dialog.TagEdit().setText(QStringLiteral("AI-2"));
    dialog.PhaseCombo().setCurrentIndex(1);
    dialog.OkButton().click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(indicator->GetSimuGlobalProperty_ID(), composition->GetID());
    EXPECT_EQ(indicator->GetUnitText(), CString("%"));
    EXPECT_EQ(indicator->GetCaption(), CString("AI-2"));
    EXPECT_EQ(indicator->GetUpLimit(), 60.0);
    EXPECT_EQ(indicator->GetMaterialName(), Material(3)->GetCaption());
    EXPECT_EQ(indicator->GetPhase(), 1);
}

TEST_F(MaterialInstrumentDialogTest, WithoutBrowseTheTargetStaysAndAPhaseOutsideTheListIsStoredAsNone)
{
    // Phase 5 has no entry in the list, so the combo stands at -1 and OK stores that -1 in place
    // of the 5.
    indicator->SetPhase(5);
    dialog.SetIndicator(indicator);
    EXPECT_EQ(dialog.PhaseCombo().currentIndex(), -1);
    dialog.OkButton().click();
    EXPECT_EQ(indicator->GetPhase(), -1);
    EXPECT_EQ(indicator->GetSimuGlobalProperty_ID(), pipe->GetPropertyByIndex(kPipePressure)->GetID());
    EXPECT_EQ(indicator->GetCaption(), CString("AI-1"));
}

TEST_F(MaterialInstrumentDialogTest, ALeftPressInTheMaterialFieldPicksTheMaterial)
{
    PressInMaterialField([](CSimuMaterialSelectDlg& picker) { picker.CancelButton().click(); });
    EXPECT_EQ(dialog.MaterialEdit().text(), ToQString(Material(3)->GetCaption()));

    PressInMaterialField([](CSimuMaterialSelectDlg& picker) {
        // Row 0 is the heading, so the search starts at row 1; column 0 holds the material's ID as
        // text, and "1" is methanol.
        for (int row = 1; row < picker.Grid().GetRows(); ++row) {
            if (picker.Grid().GetTextMatrix(row, 0) == CString("1"))
                picker.Grid().SetRow(row);
        }
        picker.OkButton().click();
    });
    EXPECT_EQ(dialog.MaterialEdit().text(), ToQString(Material(METHANOL)->GetCaption()));
    dialog.OkButton().click();
    EXPECT_EQ(indicator->GetMaterialName(), Material(METHANOL)->GetCaption());
}

TEST_F(MaterialInstrumentDialogTest, AMaterialNameAProjectCannotHoldIsRefused)
{
    ScriptedPrompts prompts;
    // setText bypasses the picker. OK checks the name itself, reports it under the label 物料 and
    // leaves the stored water in place.
    dialog.MaterialEdit().setText(QString::fromUtf8("\xEA\xB0\x80"));
    dialog.OkButton().click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NE(prompts.Messages()[0].text.Find("物料"), -1);
    EXPECT_EQ(indicator->GetMaterialName(), Material(3)->GetCaption());
}

} // namespace
