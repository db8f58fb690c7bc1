// A dialog without a cancel button never drops what was entered when it is
// closed by Escape or its close box: it keeps it as its OK does, or asks
// first where its OK may be refused or acts on the running process.

#include "tests/workbench/EveryDiagramFixture.h"

#include "dcs/ui/OperationDlg.h"
#include "dcs/ui/OperationShape.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/dialogs/SimuHenryRegressionConfgDlg.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"
#include "scoring/Draskel.h"
#include "scoring/ScoringState.h"
#include "scoring/ui/DraskelConfgDlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <iterator>
#include <memory>

namespace {

enum class Closing { Escape, CloseBox };

// One dialog without a cancel: made on fresh state, given an entry, and
// whether what was entered is in force.
struct DialogWithoutCancel {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    std::function<void(QDialog&)> enter;
    std::function<bool()> kept;
    // Whether closing it after the entry asks first.
    bool asks;
};

class DialogsWithoutCancelTest : public EveryDiagramTest {};

TEST_F(DialogsWithoutCancelTest, EscapeAndTheCloseBoxKeepWhatWasEnteredOrAsk)
{
    CreateProjectWithEveryDiagram("无取消");
    CMarvoltSimuEngine& engine = *Project()->GetEngine();

    // The valve dialog over a valve-operation shape bound to no item: OK
    // sets the shape's opening.
    COperationShape valve;
    // A source is its own contents: 关闭 normalises them. It is held here,
    // not added to the engine.
    const std::unique_ptr<CSimuConnDevice> source(engine.CreateSimuDeviceByTypeID(SIMUOBJECT_SOURCE));
    auto* contents = dynamic_cast<CSimuMixPhaseMaterialHolder*>(source.get());
    ASSERT_NE(contents, nullptr);
    const auto& materials = engine.GetSimuMaterialBank()->GetMaterials();
    ASSERT_GE(materials.size(), 2u);
    CSimuMaterial* first = materials.begin()->second.get();
    CSimuMaterial* second = std::next(materials.begin())->second.get();
    // The Henry set the opener takes on OK.
    bool henryTaken = false;

    const DialogWithoutCancel dialogs[] = {
        {"评分规则配置", [&] { return std::make_unique<CDraskelConfgDlg>(*Project()->GetScoring(), Frame()); },
         [](QDialog& dialog) { static_cast<CDraskelConfgDlg&>(dialog).OnAddPhase(); },
         [] { return Scoring().scorePhases.size() == 1; }, true},
        {"阀门", [&] { valve.m_dValue = 37.8; return std::make_unique<COperationDlg>(QPoint(200, 200), &valve, Frame()); },
         [](QDialog& dialog) { static_cast<COperationDlg&>(dialog).OpeningEdit().setText("60"); },
         [&] { return valve.m_dValue == 60.0; }, true},
        {"属性配置",
         [&] {
             contents->ClearMixPMaterialSet();
             return std::make_unique<CSimuObjectPropertyConfgDlg>(*source, contents, nullptr, Frame());
         },
         [&](QDialog&) {
             contents->SetPhaseMaterialFraction(first, MATERIAL_PHASE_LIQUID, 3.0);
             contents->SetPhaseMaterialFraction(second, MATERIAL_PHASE_LIQUID, 1.0);
         },
         [&] { return contents->GetPhaseComposition(MATERIAL_PHASE_LIQUID)->at(first) == 0.75; }, false},
        {"亨利系数设置", [&] { henryTaken = false; return std::make_unique<CSimuHenryRegressionConfgDlg>(Frame()); },
         [](QDialog&) {}, [&] { return henryTaken; }, false},
    };
    for (const DialogWithoutCancel& d : dialogs) {
        for (const Closing closing : {Closing::Escape, Closing::CloseBox}) {
            // 是 keeps, 否 drops; a dialog that keeps without asking asks nothing.
            for (const int answer : {IDYES, IDNO}) {
                if (!d.asks && answer == IDNO)
                    continue;
                SCOPED_TRACE(testing::Message() << d.name << (closing == Closing::Escape ? ", Escape" : ", close box")
                                                << (d.asks ? (answer == IDYES ? ", 是" : ", 否") : ""));
                Scoring().scorePhases.clear();
                const std::size_t shownBefore = Prompts().Messages().size();
                if (d.asks)
                    Prompts().Answer(answer);
                const std::unique_ptr<QDialog> dialog = d.make();
                dialog->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
                d.enter(*dialog);
                if (closing == Closing::Escape)
                    QTest::keyClick(dialog.get(), Qt::Key_Escape);
                else
                    dialog->close();
                EXPECT_FALSE(dialog->isVisible());
                henryTaken = dialog->result() == QDialog::Accepted;
                EXPECT_EQ(d.kept(), answer == IDYES);
                ASSERT_EQ(Prompts().Messages().size(), shownBefore + (d.asks ? 1 : 0));
                if (d.asks) {
                    EXPECT_EQ(Prompts().Messages().back().text, CString("是否保留所做的修改？"));
                }
            }
        }
        // Untouched, it closes without a word and changes nothing.
        SCOPED_TRACE(testing::Message() << d.name << ", untouched");
        const std::size_t shownBefore = Prompts().Messages().size();
        const std::unique_ptr<QDialog> dialog = d.make();
        dialog->show();
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(Prompts().Messages().size(), shownBefore);
    }
}

} // namespace
