// The engine's dialogs and the process diagram's, opened as the user opens
// them: a device's properties, settings and connection points by a
// double-click on its picture (with the keys of each), an indicator's and a
// text's by a double-click, the component bank and its coefficients from the
// menu, the page set-up from the menu.

#include "tests/workbench/DialogMarksFixture.h"

#include "tests/engine/dialogs/DialogDriving.h"
#include "tests/support/qt/UserInput.h"

#include "engine/dialogs/CoefficientDialogs.h"
#include "engine/dialogs/InstrumentIndicatorConfgDlg.h"
#include "engine/dialogs/InstrumentMaterialIndicatorConfgDlg.h"
#include "engine/dialogs/HenryCoefficientBox.h"
#include "engine/dialogs/HenryTree.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/dialogs/SimuHenryRegressionConfgDlg.h"
#include "engine/dialogs/SimuMaterialBankConfgDlg.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"
#include "engine/dialogs/SimuReactionSelectDlg.h"
#include "engine/dialogs/SimuReactorParaConfigDlg.h"
#include "engine/dialogs/TabInitialLiquidMaterialConfgDlg.h"
#include "engine/core/BaseSimuObject.h"
#include "platform/diagramkit/FOCommandIds.h"
#include "platform/diagramkit/FOPageSetupDialog.h"
#include "platform/grid/DataGrid.h"
#include "workbench/diagram/PMDBaseShape.h"
#include "workbench/diagram/shapes/PMDInstrumentIndicatorOfMaterialShape.h"
#include "workbench/diagram/shapes/PMDInstrumentIndicatorShape.h"
#include "workbench/diagram/shapes/PMDShapeConnPointConfgDlg.h"
#include "workbench/diagram/shapes/PMDStaticTextShape.h"
#include "workbench/diagram/shapes/PMDTextConfigDlg.h"
#include "workbench/diagram/shapes/PMDTextIndicatorConfigDlg.h"
#include "workbench/diagram/shapes/PMDTextIndicatorShape.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Kit types for the shapes placed below. The two instrument indicators are not among them, as
// their classes offer a kKitType.
constexpr UINT kVerticalTankKitType = 1316;
constexpr UINT kReactorKitType = 1312;
constexpr UINT kMethanolRecoveryTowerKitType = 1354;
constexpr UINT kStaticTextKitType = 1310;
constexpr UINT kTextIndicatorKitType = 604;

// A dialog applied with 应用 (when taken) and closed with 关闭.
template <typename Dialog>
void ApplyAndClose(Dialog& dialog, bool /*changed*/, bool take)
{
    // Closing does not store anything by itself here, so a run that takes the change has to press
    // 应用 first. The unused flag is there because the function is passed where the dialog, changed
    // and take are expected.
    if (take)
        dialog.ApplyButton().click();
    dialog.CloseButton().click();
}

// The initial liquid level on its page of 综合设置 raised by one.
void RaiseTheInitialLevel(CSimuDeviceSettingDlg& dialog)
{
    // The page is searched by its type, so the test does not depend on which tabs a device has or
    // on their order.
    for (int tab = 0; tab < dialog.TabControl().count(); ++tab) {
        if (auto* liquid = dynamic_cast<CTabInitialLiquidMaterialConfgDlg*>(dialog.TabControl().widget(tab))) {
            // The page is brought to the front before typing, because the fields of a hidden tab
            // cannot take the keyboard.
            dialog.TabControl().setCurrentIndex(tab);
            // Works from the value shown, so 50 becomes 51; a field without a number reads as 0
            // and becomes 1.
            TypeInto(liquid->LevelField(), QString::number(liquid->LevelField().text().toDouble() + 1.0));
            return;
        }
    }
    // Reached only when no tab matched. It records the failure without throwing, so the dialog can
    // still be closed by the step that follows.
    ADD_FAILURE() << "no initial liquid page";
}

// The first coefficient of a component's form halved (a range's low end
// stays below its high end).
void HalveTheFirst(CCoefficientConfgDlg& dialog)
{
    // Takes the form's first field, so the dialog must have at least one.
    QLineEdit& first = *dialog.Edits().front();
    const double value = first.text().toDouble();
    // Zero becomes -1, since half of zero would be no change at all; 3 becomes 1.5. Twelve
    // significant digits keep the written value close to the calculated one.
    first.setText(QString::number(value == 0.0 ? -1.0 : value / 2.0, 'g', 12));
}

} // namespace

// Nothing is placed until the returned function runs. It captures copies of the two members
// instead of this, because the ProcessDiagramShapes object is a local of the function that builds
// the cases and is gone by then.
std::function<CDocument*()> DialogMarksTest::ProcessDiagramShapes::Place(UINT kitType) const
{
    return [test = test, placed = placed, kitType] {
        *placed = test->PlaceOnProcessDiagram(kitType);
        return test->ProcessDiagram();
    };
}

// The shape is looked up when the case runs, so the double-click goes to the one placed last, even
// by an earlier case. The action tells DoubleClickForAction which of a device's dialogs is wanted.
DialogOpener DialogMarksTest::ProcessDiagramShapes::DoubleClickFor(PMDDblClickAction action) const
{
    return [test = test, placed = placed, action](const std::function<void()>& arm) {
        arm();
        test->DoubleClickForAction(**placed, action);
    };
}

// Order matters here: both cases of 综合设置 place nothing and open the settings of the vertical tank
// that the first case placed.
std::vector<DialogCase> DialogMarksTest::EngineCases()
{
    const ProcessDiagramShapes shapes{this};
    // A coefficient dialog of the bank's first component, from its cell.
    const auto coefficient = [this](int column) {
        return Inside<CSimuMaterialBankConfgDlg>([column](CSimuMaterialBankConfgDlg& bank, const auto& arm) {
            arm();
            // Row 1 is the bank's first component; the column decides which coefficient dialog
            // opens.
            ClickCellButton(bank.Grid(), 1, column);
        }, [this] { EXPECT_TRUE(Frame()->OnCommand(ID_MATERIAL_BANK)); });
    };
    // The dialog type cannot be deduced from the arguments, hence the explicit operator() calls at
    // the end of the list. All seven coefficient dialogs go through HalveTheFirst, which sees them
    // as CCoefficientConfgDlg, so a new one must derive from that class to be added here.
    const auto coefficientCase = [coefficient]<typename Dialog>(const char* name, int column) {
        return DialogCase{name, [] { return nullptr; }, coefficient(column), Arm<Dialog>(HalveTheFirst)};
    };
    return {
        {"属性配置", shapes.Place(kVerticalTankKitType), shapes.DoubleClickFor(PMDDblClickAction::Configure),
         Arm<CSimuObjectPropertyConfgDlg>(
             [](CSimuObjectPropertyConfgDlg& d) {
                 // The value is typed only if the row was found, so that it cannot end up in
                 // another property.
                 if (ClickPropertyRow(d, QStringLiteral("初始温度")))
                     TypeInto(d.ValueEdit(), QStringLiteral("35"));
             },
             ApplyAndClose<CSimuObjectPropertyConfgDlg>),
         false, "device-dialog-marks.png"},
        {"综合设置", [this] { return ProcessDiagram(); }, shapes.DoubleClickFor(PMDDblClickAction::Parameters),
         Arm<CSimuDeviceSettingDlg>(RaiseTheInitialLevel)},
        // The change stored by 应用, then the dialog left by 取消 or 确定.
        {"综合设置", [this] { return ProcessDiagram(); }, shapes.DoubleClickFor(PMDDblClickAction::Parameters),
         Arm<CSimuDeviceSettingDlg>(RaiseTheInitialLevel,
                                    [](CSimuDeviceSettingDlg& d, bool changed, bool take) {
                                        // Pressed only in a run that made a change. The change is
                                        // then already stored when the dialog is left, so even 取消
                                        // no longer takes it back.
                                        if (changed)
                                            d.ApplyButton().click();
                                        TakeOrCancel(d, changed, take);
                                    }),
         true},
        {"反应参数定义", shapes.Place(kReactorKitType), shapes.DoubleClickFor(PMDDblClickAction::Parameters),
         Arm<CSimuReactorParaConfigDlg>([](CSimuReactorParaConfigDlg& d) {
             // The picker opens inside the click on the add button, so its handler has to be in
             // place before that click. It chooses the reaction in row 1 and confirms.
             WhenNextModalOpens<CSimuReactionSelectDlg>([](CSimuReactionSelectDlg& picker) {
                 ClickCell(picker.Grid(), 1, 1);
                 picker.OkButton().click();
             });
             d.AddButton().click();
         })},
        // The first solvent's first coefficient, stored by 应用.
        {"亨利系数设置", shapes.Place(kMethanolRecoveryTowerKitType),
         shapes.DoubleClickFor(PMDDblClickAction::Parameters),
         Arm<CSimuHenryRegressionConfgDlg>(
             [](CSimuHenryRegressionConfgDlg& d) {
                 // The item is chosen first, so that the number typed next goes to its
                 // coefficient.
                 ClickItem(d.Tree(), d.Tree().Root()->child(0)->child(0));
                 TypeInto(*d.Coefficients().Edits().front(), QStringLiteral("0.5"));
             },
             ApplyAndClose<CSimuHenryRegressionConfgDlg>)},
        {"仪表配置", shapes.Place(CPMDInstrumentIndicatorShape::kKitType),
         shapes.DoubleClickFor(PMDDblClickAction::Configure),
         Arm<CInstrumentIndicatorConfgDlg>([](CInstrumentIndicatorConfgDlg& d) { TypeInto(d.TagEdit(), QStringLiteral("TI101")); })},
        {"组分仪表配置", shapes.Place(CPMDInstrumentIndicatorOfMaterialShape::kKitType),
         shapes.DoubleClickFor(PMDDblClickAction::Configure),
         Arm<CInstrumentMaterialIndicatorConfgDlg>(
             [](CInstrumentMaterialIndicatorConfgDlg& d) { TypeInto(d.TagEdit(), QStringLiteral("AI101")); })},
        {"物性库", [] { return nullptr; },
         [this](const auto& arm) {
             // The bank belongs to no diagram, so this case names no document and needs only the
             // menu command.
             arm();
             EXPECT_TRUE(Frame()->OnCommand(ID_MATERIAL_BANK));
         },
         Arm<CSimuMaterialBankConfgDlg>([](CSimuMaterialBankConfgDlg& d) {
             // Writes the name into the cell directly, without opening an editor or sending keys.
             d.Grid().SetTextMatrix(1, CSimuMaterialBankConfgDlg::kName, "改名");
         })},
        coefficientCase.operator()<CDensityRegressionConfgDlg>("密度参数", CSimuMaterialBankConfgDlg::kDensity),
        coefficientCase.operator()<CCPConfgDlg>("比热容参数", CSimuMaterialBankConfgDlg::kHeatCapacity),
        coefficientCase.operator()<CEquipRegressionFunctorConfgDlg>("饱和蒸汽压参数",
                                                                    CSimuMaterialBankConfgDlg::kVapourPressure),
        coefficientCase.operator()<CEnthalpyRegressionFunctorConfgDlg>("焓参数", CSimuMaterialBankConfgDlg::kEnthalpy),
        coefficientCase.operator()<CActivityRegressionConfgDlg>("活度系数", CSimuMaterialBankConfgDlg::kActivity),
        coefficientCase.operator()<CHenryRegressionConfgDlg>("亨利系数", CSimuMaterialBankConfgDlg::kHenry),
        coefficientCase.operator()<CPhaseEquipConfgDlg>("相平衡常数", CSimuMaterialBankConfgDlg::kPhaseEquilibrium),
    };
}

// Has a ProcessDiagramShapes of its own, so it shares no placed shape with EngineCases. The three
// cases that double-click each place their shape first; the page set-up needs none and takes just
// the diagram.
std::vector<DialogCase> DialogMarksTest::ProcessDiagramCases()
{
    const ProcessDiagramShapes shapes{this};
    return {
        {"连接点配置", shapes.Place(kVerticalTankKitType), shapes.DoubleClickFor(PMDDblClickAction::ConnPoints),
         Arm<CPMDShapeConnPointConfgDlg>(
             [](CPMDShapeConnPointConfgDlg& d) {
                 // Typed into the X column of the first connection point. The dialog is finished
                 // by ApplyAndClose, so the position is stored through 应用.
                 TypeIntoCell(d.Grid(), 1, CPMDShapeConnPointConfgDlg::kXCol, QStringLiteral("0.3"));
             },
             ApplyAndClose<CPMDShapeConnPointConfgDlg>)},
        {"静态文本", shapes.Place(kStaticTextKitType), shapes.DoubleClickFor(PMDDblClickAction::Configure),
         Arm<CPMDTextConfigDlg>([](CPMDTextConfigDlg& d) { TypeInto(d.TextEdit(), QStringLiteral("进料")); })},
        {"文本指示配置", shapes.Place(kTextIndicatorKitType), shapes.DoubleClickFor(PMDDblClickAction::Configure),
         Arm<CPMDTextIndicatorConfigDlg>([](CPMDTextIndicatorConfigDlg& d) { TypeInto(d.PrefixEdit(), QStringLiteral("温度")); })},
        {"页面设置", [this] { return ProcessDiagram(); },
         [this](const auto& arm) {
             // The command runs the modal dialog and returns after it is closed, so the handler
             // must be armed beforehand.
             arm();
             EXPECT_TRUE(Frame()->OnCommand(ID_MODELER_PAGE_SETUP));
         },
         Arm<CFOPageSetupDialog>([](CFOPageSetupDialog& d) { TypeInto(d.MarginField(), QStringLiteral("40")); })},
    };
}

// A tag renamed in a dialog opened from its shape is one step of the
// diagram that Ctrl+Z takes back and Ctrl+Y makes again: a device's 位号 in
// 属性配置, an instrument's in 仪表配置.
TEST_F(DialogMarksTest, ATagRenamedInItsShapesDialogIsOneUndoableStep)
{
    // A fatal failure inside the helper would only leave the helper; the wrapper makes it end the
    // test, which could not go on without the project.
    ASSERT_NO_FATAL_FAILURE(CreateProjectWithEveryModule("重命名"));
    // Each case names its dialog for the trace, the shape to place, and how to arm the handler
    // that does the renaming.
    struct Case {
        const char* dialog;
        UINT kitType;
        std::function<void()> arm;
    };
    const Case cases[] = {
        {"属性配置", kVerticalTankKitType,
         [] {
             WhenNextModalOpens<CSimuObjectPropertyConfgDlg>([](CSimuObjectPropertyConfgDlg& d) {
                 // The dialog is closed even if the row is missing; a modal dialog left open would
                 // keep the test waiting. The caption check after it then reports the failure.
                 if (ClickPropertyRow(d, QStringLiteral("位号"))) {
                     TypeInto(d.ValueEdit(), QStringLiteral("V301"));
                     d.ApplyButton().click();
                 }
                 d.CloseButton().click();
             });
         }},
        {"仪表配置", CPMDInstrumentIndicatorShape::kKitType,
         [] {
             WhenNextModalOpens<CInstrumentIndicatorConfgDlg>([](CInstrumentIndicatorConfgDlg& d) {
                 // The same name as in the first case. The device has it again after its redo, so
                 // the instrument is given a tag already in use and is expected to take it.
                 TypeInto(d.TagEdit(), QStringLiteral("V301"));
                 d.OkButton().click();
             });
         }},
    };
    // Undo and redo are sent to this view, the process diagram's first, as the edit commands would
    // be.
    CFODrawView& diagram = *dynamic_cast<CFODrawView*>(ProcessDiagram()->GetFirstView());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // The simulated object is reached through CPMDBaseShape, while the double-click needs the
        // drawing shape, hence a cast in each direction.
        auto* shape = dynamic_cast<CPMDBaseShape*>(PlaceOnProcessDiagram(c.kitType));
        ASSERT_NE(shape, nullptr);
        CBaseSimuObject* object = shape->GetSimuObject();
        ASSERT_NE(object, nullptr);
        // A copy taken before the renaming, whatever name the new object was given.
        const CString before = object->GetCaption();
        c.arm();
        DoubleClickForAction(*dynamic_cast<CFODrawShape*>(shape), PMDDblClickAction::Configure);
        // Lets events left pending by the dialog run before the caption is read and the undo is
        // sent.
        QCoreApplication::processEvents();
        ASSERT_EQ(object->GetCaption(), "V301");
        // A single undo must bring back the whole old name. If the renaming were recorded as
        // several steps, one undo might restore only part of it; the placing of the shape is an
        // earlier step and has to stay.
        EXPECT_TRUE(diagram.OnCmdMsg(ID_EDIT_UNDO, nullptr));
        EXPECT_EQ(object->GetCaption(), before) << "undone";
        // The same object is read again after undo and redo, so both have to change its caption in
        // place and not put another object in its stead.
        EXPECT_TRUE(diagram.OnCmdMsg(ID_EDIT_REDO, nullptr));
        EXPECT_EQ(object->GetCaption(), "V301") << "redone";
    }
}
