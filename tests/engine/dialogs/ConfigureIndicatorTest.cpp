/*
 * Drives the configuration dialogs of two kinds of instrument and checks what the indicator holds
 * afterwards. The fixture builds a small flowing network and installs a service whose picker
 * returns a preset answer. Each test queues a handler for the next modal dialog before calling
 * DoConfigure, because that call opens the dialog the handler has to fill in and close. The
 * assertions then read the indicator and the pipe.
 */
#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuIndicatorOfMaterial.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/InstrumentIndicatorConfgDlg.h"
#include "engine/dialogs/InstrumentMaterialIndicatorConfgDlg.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/workbench/NextModalDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The workbench's dialog service with its data-source picker answered from
// a script.
class ScriptedPickerService : public CEngineDialogService {
public:
    // Registered for exactly its own lifetime: the destructor installs null, so no pointer to a
    // destroyed service stays behind.
    ScriptedPickerService() : CEngineDialogService(nullptr) { Install(this); }
    ~ScriptedPickerService() override { Install(nullptr); }

    std::optional<DWORD> SelectDataItem(DataItemPickMode, bool, std::vector<CBaseSimuObject*>) override
    {
        return answer;
    }

    std::optional<DWORD> answer;
};

// source -> pipe -> element -> pipe -> sink, water flowing.
class ConfigureIndicatorTest : public FlowNetworkTest {
protected:
    ConfigureIndicatorTest()
    {
        CTestFlowElement* element = AddElement();
        upstream = Pipe(Out(AddSource(300000.0)), In(element));
        Pipe(Out(element), In(AddSink(101325.0)));
    }

    ScriptedPickerService service;
    CSimuStream* upstream = nullptr;
};

TEST_F(ConfigureIndicatorTest, TheInstrumentDialogRetargetsAnInstrumentThatThenReadsItsNewTarget)
{
    auto* indicator = static_cast<CSimuIndicator*>(Engine().CreateSimuIndicatorByTypeID(SIMUOBJECT_INDICATOR));
    indicator->SetTag("XI-0");
    // Starts on another property than the one picked later, so the final ID check can pass only if
    // the dialog changed the target.
    indicator->SetSimuGlobalProperty_ID(upstream->GetPropertyByIndex(5)->GetID());
    ASSERT_TRUE(Engine().DoInitialize());
    Step();
    CSimuProperty* flow = upstream->GetPropertyByIndex(2);
    // Guards the index: were property 2 something else, the picker would answer with the wrong ID.
    ASSERT_EQ(flow->GetName(), CString("流量"));
    service.answer = flow->GetID();

    WhenNextModalOpens<CInstrumentIndicatorConfgDlg>([](CInstrumentIndicatorConfgDlg& dialog) {
        dialog.TagEdit().setText(QStringLiteral("FI-101"));
        dialog.BrowseButton().click();
        dialog.LowLimitEdit().setText(QStringLiteral("0"));
        dialog.UpLimitEdit().setText(QStringLiteral("1e6"));
        dialog.OkButton().click();
    });
    indicator->DoConfigure();

    EXPECT_EQ(indicator->GetTag(), CString("FI-101"));
    EXPECT_EQ(indicator->GetCaption(), CString("FI-101"));
    EXPECT_EQ(indicator->GetUnitText(), flow->GetUnitString());
    EXPECT_EQ(indicator->GetUpLimit(), 1e6);
    ASSERT_EQ(indicator->GetSimuGlobalProperty_ID(), flow->GetID());
    // The new target is read in a further step. Flow must be positive first, or two zeros would
    // compare equal.
    Step();
    ASSERT_GT(upstream->MoleFlow(), 0.0);
    EXPECT_DOUBLE_EQ(indicator->GetData(), upstream->MoleFlow());
}

TEST_F(ConfigureIndicatorTest, ACompositionInstrumentGetsItsOwnDialogAndCancelKeepsIt)
{
    auto* indicator = static_cast<CSimuIndicatorOfMaterial*>(
        Engine().CreateSimuIndicatorByTypeID(SIMUOBJECT_INDICATOR_OF_MATERIAL));
    indicator->SetTag("AI-5");
    indicator->SetPhase(2);
    QString shownPhase;
    WhenNextModalOpens<CInstrumentMaterialIndicatorConfgDlg>([&](CInstrumentMaterialIndicatorConfgDlg& dialog) {
        // Copied out while the dialog is open; phase 2 is expected to show as 固相.
        shownPhase = dialog.PhaseCombo().currentText();
        // An edit that Cancel has to drop: the tag must still be AI-5 afterwards.
        dialog.TagEdit().setText(QStringLiteral("AI-6"));
        dialog.CancelButton().click();
    });
    indicator->DoConfigure();
    EXPECT_EQ(shownPhase, QStringLiteral("固相"));
    EXPECT_EQ(indicator->GetTag(), CString("AI-5"));
}

} // namespace
