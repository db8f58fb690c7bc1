// Every editable drop-down list of the dialogs takes what is typed into it
// only when an entry has that name: otherwise the user is told which field
// and which entries, the dialog stays as it was, and nothing typed is
// dropped in silence.

#include "WorkbenchFixture.h"
#include "tests/support/qt/UserInput.h"
#include "tests/workbench/NextModalDialog.h"

#include "platform/ui/QtText.h"

#include "dcs/PIDModuleParameters.h"
#include "dcs/ui/PIDControllerConfgDlg.h"
#include "engine/dialogs/HenryTree.h"
#include "engine/dialogs/SimuHenryRegressionConfgDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kSoluteWithoutSolvents = 8;

// One list: its dialog opened as its caller opens it (the handler drives it
// and must close it), how a typed text is taken, what was taken.
struct EditableList {
    const char* dialog;
    std::function<void(std::function<void(QDialog&)>)> open;
    std::function<QComboBox&(QDialog&)> list;
    std::function<void(QDialog&)> take;
    // What the dialog holds as taken from the list ("" for nothing yet).
    std::function<CString(QDialog&)> taken;
    const char* listed;
    const char* refusal;
};

using TypedListEntriesTest = WorkbenchTest;

TEST_F(TypedListEntriesTest, AnEditableListTakesATypedEntryOnlyWhenOneHasItsNameAndSaysSoOtherwise)
{
    NewProject("可编辑列表");
    PIDModuleParameters record;
    record.Tag = "FIC101";
    CString unit = "kg/h";
    SectionHenryMap henry = {{kSoluteWithoutSolvents, {}}};
    const std::vector<EditableList> lists = {
        {"位号设置",
         [&](std::function<void(QDialog&)> drive) {
             CPIDControllerConfgDlg dialog(record, unit, Frame());
             WhenNextModalOpens<CPIDControllerConfgDlg>(drive);
             if (dialog.DoModal() == IDOK)
                 unit = dialog.GetDisplayUnit();
         },
         [](QDialog& d) -> QComboBox& { return static_cast<CPIDControllerConfgDlg&>(d).UnitCombo(); },
         [](QDialog& d) { Click(static_cast<CPIDControllerConfgDlg&>(d).OkButton()); },
         [](QDialog& d) { return d.isVisible() ? CString() : static_cast<CPIDControllerConfgDlg&>(d).GetDisplayUnit(); },
         "kg/s",
         "“单位”中的“t/h”不在列表中，请从列表中选择：kg/h、kg/s"},
        // The solute selected, 增加 enters the solvent named in the list.
        {"亨利系数设置",
         [&](std::function<void(QDialog&)> drive) {
             CSimuHenryRegressionConfgDlg dialog(Frame());
             dialog.SetHenrySet(henry);
             WhenNextModalOpens<CSimuHenryRegressionConfgDlg>([drive](CSimuHenryRegressionConfgDlg& shown) {
                 ClickItem(shown.Tree(), shown.Tree().Root()->child(0));
                 drive(shown);
             });
             if (dialog.DoModal() == IDOK)
                 henry = dialog.GetHenrySet();
         },
         [](QDialog& d) -> QComboBox& { return static_cast<CSimuHenryRegressionConfgDlg&>(d).SolventCombo(); },
         [](QDialog& d) { Click(static_cast<CSimuHenryRegressionConfgDlg&>(d).AddButton()); },
         [](QDialog& d) {
             const QTreeWidgetItem* solute = static_cast<CSimuHenryRegressionConfgDlg&>(d).Tree().Root()->child(0);
             return solute->childCount() == 0 ? CString() : ToCString(solute->child(0)->text(0));
         },
         "水", "“溶剂”中的“t/h”不在列表中，请从列表中选择："},
    };
    for (const EditableList& list : lists) {
        SCOPED_TRACE(list.dialog);
        std::vector<CString> shown;
        std::vector<CString> taken;
        list.open([&](QDialog& dialog) {
            for (const char* typed : {"t/h", list.listed}) {
                const std::size_t before = Prompts().Messages().size();
                TypeInto(*list.list(dialog).lineEdit(), QString::fromUtf8(typed));
                list.take(dialog);
                shown.push_back(Prompts().Messages().size() > before ? Prompts().Messages().back().text : CString());
                taken.push_back(list.taken(dialog));
            }
            if (dialog.isVisible())
                dialog.accept();
        });
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].Left(static_cast<int>(std::string(list.refusal).size())), list.refusal);
        EXPECT_EQ(taken[0], "") << "nothing taken from a text no entry has";
        EXPECT_EQ(shown[1], "");
        EXPECT_EQ(taken[1], list.listed);
    }
}

} // namespace
