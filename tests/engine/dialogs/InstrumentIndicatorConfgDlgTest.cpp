/*
 * Drives the instrument configuration dialog as a user would: a test loads an indicator with
 * SetIndicator, edits fields or presses Browse, then presses OK or Cancel and compares the
 * results. The indicator is the shared state and stays as it was until OK succeeds, so checks
 * before that click read the dialog and those after it read the indicator. Browse is answered by
 * the scripted picker, which needs its answer before the button is clicked.
 */
#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/dialogs/InstrumentIndicatorConfgDlg.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/QtText.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The properties of a pipe a test points the instrument at.
constexpr int kMassFlow = 3; // "kg/s"
constexpr int kTemperature = 4; // "℃"
constexpr int kPressure = 5; // "Pa"

// A source and a sink joined by one pipe, an instrument on the pipe's
// temperature ("TI-1", range 10..90, caption "旧仪表") and scripted pickers.
class InstrumentDialogTest : public FlowNetworkTest {
protected:
    // Caption and tag differ, so a test can see whether confirming replaced the caption. The range
    // 10..90 likewise differs from the 0..200 that choosing a temperature brings, so a stored 90
    // shows that no choice was applied.
    InstrumentDialogTest()
    {
        pipe = Pipe(Out(AddSource(300000.0)), In(AddSink(101325.0)));
        indicator = static_cast<CSimuIndicator*>(Engine().CreateSimuIndicatorByTypeID(SIMUOBJECT_INDICATOR));
        indicator->SetCaption("旧仪表");
        indicator->SetTag("TI-1");
        indicator->SetUnitText("℃");
        indicator->SetLowlimit(10.0);
        indicator->SetUpLimit(90.0);
        indicator->SetSimuGlobalProperty_ID(PipeProperty(kTemperature)->GetID());
    }
    CSimuProperty* PipeProperty(int index) const { return pipe->GetPropertyByIndex(index); }

    ScriptedEngineDialogs pickers;
    CSimuStream* pipe = nullptr;
    CSimuIndicator* indicator = nullptr;
};

// The target field starts empty although the indicator already has a target: it shows a choice
// made in this dialog, and OK without one keeps the stored property ID. The caption is overwritten
// with the tag, here from 旧仪表 to TI-2.
TEST_F(InstrumentDialogTest, ConfirmingWithoutBrowseKeepsTheTargetAndNamesTheInstrumentAfterItsTag)
{
    CInstrumentIndicatorConfgDlg dialog;
    dialog.SetIndicator(indicator);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("仪表配置"));
    EXPECT_TRUE(dialog.TargetEdit().text().isEmpty());
    EXPECT_EQ(dialog.TagEdit().text(), QStringLiteral("TI-1"));
    EXPECT_EQ(dialog.UnitEdit().text(), QStringLiteral("℃"));
    EXPECT_EQ(dialog.LowLimitEdit().text(), QStringLiteral("10"));
    EXPECT_EQ(dialog.UpLimitEdit().text(), QStringLiteral("90"));

    dialog.TagEdit().setText(QStringLiteral("TI-2"));
    dialog.LowLimitEdit().setText(QStringLiteral("-5.5"));
    dialog.OkButton().click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(indicator->GetSimuGlobalProperty_ID(), PipeProperty(kTemperature)->GetID());
    EXPECT_EQ(indicator->GetTag(), CString("TI-2"));
    EXPECT_EQ(indicator->GetCaption(), CString("TI-2"));
    EXPECT_EQ(indicator->GetLowLimit(), -5.5);
    EXPECT_EQ(indicator->GetUpLimit(), 90.0);
}

TEST_F(InstrumentDialogTest, AChosenTargetBringsItsUnitAndForPressureOrTemperatureItsRange)
{
    struct Case {
        int property;
        const char* unit;
        const char* low;
        const char* up;
    };
    // The limits 5 and 50 are typed before each choice. Pressure turns them into 0 and 1000000,
    // temperature into 0 and 200, while mass flow brings a unit but no range and leaves them at 5
    // and 50.
    for (const Case& c : {Case{kPressure, "Pa", "0", "1000000"}, Case{kTemperature, "℃", "0", "200"},
                          Case{kMassFlow, "kg/s", "5", "50"}}) {
        CInstrumentIndicatorConfgDlg dialog;
        dialog.SetIndicator(indicator);
        dialog.TagEdit().setText(QStringLiteral("PI-7"));
        dialog.LowLimitEdit().setText(QStringLiteral("5"));
        dialog.UpLimitEdit().setText(QStringLiteral("50"));
        // The answer must be set before the click, because the picker is asked and answered within
        // it.
        pickers.dataItemAnswer = PipeProperty(c.property)->GetID();
        dialog.BrowseButton().click();

        EXPECT_EQ(pickers.lastMode, DataItemPickMode::InstrumentSource);
        EXPECT_FALSE(pickers.lastCompositionOnly);
        EXPECT_EQ(dialog.TargetEdit().text(), ToQString(PipeProperty(c.property)->GetCaption())) << c.unit;
        EXPECT_EQ(dialog.UnitEdit().text(), QString::fromUtf8(c.unit));
        EXPECT_EQ(dialog.LowLimitEdit().text(), QString::fromUtf8(c.low)) << c.unit;
        EXPECT_EQ(dialog.UpLimitEdit().text(), QString::fromUtf8(c.up)) << c.unit;
        EXPECT_EQ(dialog.TagEdit().text(), QStringLiteral("PI-7")) << "a typed tag survives the choice";

        dialog.OkButton().click();
        EXPECT_EQ(indicator->GetSimuGlobalProperty_ID(), PipeProperty(c.property)->GetID());
        EXPECT_EQ(indicator->GetUnitText(), CString(c.unit));
        EXPECT_EQ(indicator->GetUpLimit(), ParseDecimal(c.up).value());
    }
}

TEST_F(InstrumentDialogTest, ACancelledChoiceOrACancelledDialogChangesNothing)
{
    CInstrumentIndicatorConfgDlg dialog;
    dialog.SetIndicator(indicator);
    pickers.dataItemAnswer.reset();
    dialog.BrowseButton().click();
    EXPECT_TRUE(dialog.TargetEdit().text().isEmpty());
    EXPECT_EQ(dialog.UnitEdit().text(), QStringLiteral("℃"));

    // This choice does reach the fields; the indicator keeps temperature, TI-1 and 90 because
    // nothing is written before OK.
    pickers.dataItemAnswer = PipeProperty(kPressure)->GetID();
    dialog.BrowseButton().click();
    dialog.TagEdit().setText(QStringLiteral("PI-9"));
    dialog.CancelButton().click();
    EXPECT_EQ(indicator->GetSimuGlobalProperty_ID(), PipeProperty(kTemperature)->GetID());
    EXPECT_EQ(indicator->GetTag(), CString("TI-1"));
    EXPECT_EQ(indicator->GetUpLimit(), 90.0);
}

// OK checks the fields before it writes the first one: a single refused field also holds back the
// valid tag TI-3 and the pressure target chosen in the same dialog.
TEST_F(InstrumentDialogTest, AFieldThatCannotBeStoredKeepsTheDialogOpenAndWritesNothing)
{
    struct Case {
        QLineEdit& (CInstrumentIndicatorConfgDlg::*field)() const;
        const char* text;
        const char* named;
    };
    // The limits are refused for text, for an empty field, for a decimal comma and for 1e999,
    // which is beyond the range of a double. Tag and unit are refused for characters they cannot
    // store, even beside ordinary ones.
    for (const Case& c : {Case{&CInstrumentIndicatorConfgDlg::LowLimitEdit, "abc", "下限"},
                          Case{&CInstrumentIndicatorConfgDlg::UpLimitEdit, "", "上限"},
                          Case{&CInstrumentIndicatorConfgDlg::UpLimitEdit, "12,5", "上限"},
                          Case{&CInstrumentIndicatorConfgDlg::LowLimitEdit, "1e999", "下限"},
                          Case{&CInstrumentIndicatorConfgDlg::TagEdit, "TI-1\xF0\x9F\x94\xA5", "位号"},
                          Case{&CInstrumentIndicatorConfgDlg::UnitEdit, "\xEA\xB0\x80/h", "单位"}}) {
        // Made anew per case, so the single message expected below belongs to this case.
        ScriptedPrompts prompts;
        CInstrumentIndicatorConfgDlg dialog;
        dialog.SetIndicator(indicator);
        dialog.TagEdit().setText(QStringLiteral("TI-3"));
        pickers.dataItemAnswer = PipeProperty(kPressure)->GetID();
        // The field is spoiled after the choice, since choosing pressure rewrites the unit and
        // both limits and would replace the bad text.
        dialog.BrowseButton().click();
        (dialog.*c.field)().setText(QString::fromUtf8(c.text));
        dialog.OkButton().click();

        EXPECT_NE(dialog.result(), QDialog::Accepted) << c.text;
        ASSERT_EQ(prompts.Messages().size(), 1u) << c.text;
        EXPECT_NE(prompts.Messages()[0].text.Find(c.named), -1) << prompts.Messages()[0].text.GetString();
        EXPECT_EQ(indicator->GetTag(), CString("TI-1"));
        EXPECT_EQ(indicator->GetCaption(), CString("旧仪表"));
        EXPECT_EQ(indicator->GetSimuGlobalProperty_ID(), PipeProperty(kTemperature)->GetID());
        EXPECT_EQ(indicator->GetLowLimit(), 10.0);
        EXPECT_EQ(indicator->GetUpLimit(), 90.0);
    }
}

TEST_F(InstrumentDialogTest, TheHiddenFaultChoiceShowsAndStoresTheFaultType)
{
    CInstrumentIndicatorConfgDlg dialog;
    indicator->SetFaultType(CSimuIndicator::FAULT_TYPE_NEGATIVE);
    dialog.SetIndicator(indicator);
    EXPECT_TRUE(dialog.FaultCombo().isHidden());
    EXPECT_EQ(dialog.FaultCombo().currentText(), QStringLiteral("负偏差"));
    dialog.FaultCombo().setCurrentIndex(CSimuIndicator::FAULT_TYPE_POSITIVE);
    dialog.OkButton().click();
    EXPECT_EQ(indicator->GetFaultType(), CSimuIndicator::FAULT_TYPE_POSITIVE);

    // A type with no entry, such as 7, selects nothing; the combo's index -1 is then stored as it
    // is, replacing the 7.
    indicator->SetFaultType(7);
    dialog.SetIndicator(indicator);
    EXPECT_EQ(dialog.FaultCombo().currentIndex(), -1);
    dialog.OkButton().click();
    EXPECT_EQ(indicator->GetFaultType(), -1);
}

} // namespace
