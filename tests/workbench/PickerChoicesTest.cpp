// Every picker that lists engine objects, reached as the user reaches it: a
// double-click on a shape of the process diagram opens its dialog, whose
// changes are compared with the engine's record after every click and key;
// in the picker a row is clicked and OK pressed, and the caller is taken
// with OK. What the caller shows and what the engine keeps is the row the
// user chose, whatever the records taken on the way wrote.

#include "tests/workbench/DialogMarksFixture.h"

#include "tests/support/qt/Screenshot.h"
#include "tests/support/qt/UserInput.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuIndicatorOfMaterial.h"
#include "engine/core/SimuProperty.h"
#include "engine/dialogs/InstrumentIndicatorConfgDlg.h"
#include "engine/dialogs/InstrumentMaterialIndicatorConfgDlg.h"
#include "engine/dialogs/SimuDataItemSelectDlg.h"
#include "engine/dialogs/SimuMaterialSelectDlg.h"
#include "engine/dialogs/SimuReactionSelectDlg.h"
#include "engine/dialogs/SimuReactorParaConfigDlg.h"
#include "engine/models/reactors/SimuBaseReactor.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/QtText.h"
#include "workbench/diagram/PMDCurrentProject.h"
#include "workbench/diagram/PMDDeviceShape.h"
#include "workbench/diagram/shapes/PMDInstrumentIndicatorOfMaterialShape.h"
#include "workbench/diagram/shapes/PMDInstrumentIndicatorShape.h"

#include <QTreeWidget>

#include <functional>
#include <optional>

namespace {

constexpr UINT kMethanolReactorKitType = 1332;
constexpr UINT kSourceTankKitType = 1316;

// What the user chose in the picker, what the caller shows of it, and what
// the engine object holds once the caller is taken.
struct Choice {
    QString chosen;
    QString shown;
    QString kept;
};

// Clicks the grid picker's row, lets the click's work run (then shown is
// called), and takes it with OK; the row's text in the column.
template <typename Picker>
QString PickRow(Picker& picker, int row, int column, const std::function<void()>& shown = [] {})
{
    ClickCell(picker.Grid(), row, column);
    QCoreApplication::processEvents();
    shown();
    const QString chosen = ToQString(picker.Grid().GetTextMatrix(row, column));
    Click(picker.OkButton());
    return chosen;
}

// Ends the caller with a click on its OK; the test fails when it stays open.
template <typename Dialog>
void TakeWithOk(Dialog& dialog)
{
    QCoreApplication::processEvents();
    Click(dialog.OkButton());
    if (dialog.isVisible()) {
        ADD_FAILURE() << "the dialog stayed open";
        dialog.done(QDialog::Rejected);
    }
}

} // namespace

class PickerChoicesTest : public DialogMarksTest {
public:

    // 反应方程式选择 in 反应参数定义 of the methanol reactor: 添加, row 5.
    Choice Reaction()
    {
        CFODrawShape& shape = *PlaceOnProcessDiagram(kMethanolReactorKitType);
        auto& reactor = dynamic_cast<CSimuBaseReactor&>(*dynamic_cast<CPMDDeviceShape&>(shape).GetDevice());
        Choice choice;
        WhenNextModalOpens<CSimuReactorParaConfigDlg>([&choice](CSimuReactorParaConfigDlg& dialog) {
            WhenNextModalOpens<CSimuReactionSelectDlg>([&choice, &dialog](CSimuReactionSelectDlg& picker) {
                // The picker beside the reaction dialog, its row chosen.
                picker.move(dialog.frameGeometry().topRight() + QPoint(8, 0));
                choice.chosen = PickRow(picker, 5, 1, [&] {
                    const std::optional<QString> path = ScreenshotPath("reaction-picker-choice.png");
                    if (path) {
                        const QRect both = dialog.frameGeometry().united(picker.frameGeometry());
                        EXPECT_TRUE(SaveScreenArea(picker, both, *path));
                    }
                });
            });
            Click(dialog.AddButton());
            QCoreApplication::processEvents();
            choice.shown = ToQString(dialog.Grid().GetTextMatrix(dialog.Grid().GetRows() - 1, 1));
            EXPECT_TRUE(SaveScreenshotWhenAsked(dialog, "reaction-picker-added.png"));
            TakeWithOk(dialog);
        });
        Open(shape, PMDDblClickAction::Parameters);
        const std::vector<CSimuReaction*> reactions = reactor.GetReactionList();
        if (!reactions.empty())
            choice.kept = ToQString(reactions.back()->GetEquationText());
        return choice;
    }

    // 物料选择 in 组分仪表配置: a click on the component field, row 4.
    Choice Material()
    {
        auto& shape = dynamic_cast<CPMDInstrumentIndicatorOfMaterialShape&>(
            *PlaceOnProcessDiagram(CPMDInstrumentIndicatorOfMaterialShape::kKitType));
        Choice choice;
        WhenNextModalOpens<CInstrumentMaterialIndicatorConfgDlg>([&choice](CInstrumentMaterialIndicatorConfgDlg& dialog) {
            WhenNextModalOpens<CSimuMaterialSelectDlg>(
                [&choice](CSimuMaterialSelectDlg& picker) { choice.chosen = PickRow(picker, 4, 2); });
            QTest::mouseClick(&dialog.MaterialEdit(), Qt::LeftButton);
            QCoreApplication::processEvents();
            choice.shown = dialog.MaterialEdit().text();
            TypeInto(dialog.TagEdit(), QStringLiteral("AI101"));
            TakeWithOk(dialog);
        });
        Open(shape, PMDDblClickAction::Configure);
        if (const auto* indicator = dynamic_cast<const CSimuIndicatorOfMaterial*>(shape.GetIndicator()))
            choice.kept = ToQString(indicator->GetMaterialName());
        return choice;
    }

    // 数据源选择 in 仪表配置: 浏览, the second property of a tank; the
    // choice named by the property's caption, as the caller shows it.
    Choice DataSource()
    {
        CFODrawShape& tank = *PlaceOnProcessDiagram(kSourceTankKitType);
        CSimuConnDevice& device = *dynamic_cast<CPMDDeviceShape&>(tank).GetDevice();
        auto& shape =
            dynamic_cast<CPMDInstrumentIndicatorShape&>(*PlaceOnProcessDiagram(CPMDInstrumentIndicatorShape::kKitType));
        Choice choice;
        WhenNextModalOpens<CInstrumentIndicatorConfgDlg>([&](CInstrumentIndicatorConfgDlg& dialog) {
            WhenNextModalOpens<CSimuDataItemSelectDlg>([&](CSimuDataItemSelectDlg& picker) {
                const QList<QTreeWidgetItem*> tanks =
                    picker.Tree().findItems(ToQString(device.GetCaption()), Qt::MatchExactly | Qt::MatchRecursive);
                if (tanks.isEmpty() || tanks.front()->childCount() < 2) {
                    ADD_FAILURE() << "the picker does not list the tank's properties";
                    picker.reject();
                    return;
                }
                QTreeWidgetItem* item = tanks.front()->child(1);
                tanks.front()->setExpanded(true);
                picker.Tree().scrollToItem(item);
                ClickItem(picker.Tree(), item);
                QCoreApplication::processEvents();
                for (CSimuProperty* property : device.GetPropertySet())
                    if (ToQString(property->GetName()) == item->text(0))
                        choice.chosen = ToQString(property->GetCaption());
                Click(picker.OkButton());
            });
            Click(dialog.BrowseButton());
            QCoreApplication::processEvents();
            choice.shown = dialog.TargetEdit().text();
            TypeInto(dialog.TagEdit(), QStringLiteral("TI101"));
            TakeWithOk(dialog);
        });
        Open(shape, PMDDblClickAction::Configure);
        if (const CSimuIndicator* indicator = shape.GetIndicator())
            if (CSimuProperty* target = GetCurrentSimuEngine()->GetPropertyByID(indicator->GetSimuGlobalProperty_ID()))
                choice.kept = ToQString(target->GetCaption());
        return choice;
    }

private:
    // The shape's dialog opened by a double-click with the action's keys.
    void Open(CFODrawShape& shape, PMDDblClickAction action)
    {
        DoubleClickForAction(shape, action);
        QCoreApplication::processEvents();
    }
};

TEST_F(PickerChoicesTest, WhatIsAddedIsTheRowChosenInEveryPickerOfEngineObjects)
{
    ASSERT_NO_FATAL_FAILURE(CreateProjectWithEveryModule("选择"));
    const struct {
        const char* picker;
        Choice (PickerChoicesTest::*pick)();
    } cases[] = {
        {"反应方程式选择", &PickerChoicesTest::Reaction},
        {"物料选择", &PickerChoicesTest::Material},
        {"数据源选择", &PickerChoicesTest::DataSource},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picker);
        const Choice choice = (this->*c.pick)();
        EXPECT_FALSE(choice.chosen.isEmpty());
        EXPECT_EQ(choice.shown.toStdString(), choice.chosen.toStdString());
        EXPECT_EQ(choice.kept.toStdString(), choice.chosen.toStdString());
    }
}
