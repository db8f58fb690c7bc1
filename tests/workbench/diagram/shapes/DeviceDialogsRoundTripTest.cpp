// Every device of the tool box, placed on a diagram: one value changed in
// its property dialog and in its settings dialog and then cancelled leaves
// the saved project byte for byte as it was; the same change confirmed is
// saved, and the reopened project holds it.

#include "tests/workbench/NextModalDialog.h"
#include "tests/workbench/diagram/shapes/PMDViewWithEngineDialogsFixture.h"
#include "tests/workbench/diagram/ModelPictures.h"
#include "tests/workbench/diagram/shapes/DblClickKeys.h"

#include "tests/support/qt/UserInput.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuPropertyComboBox.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/core/SimuPropertyString.h"
#include "engine/dialogs/ConnPointGrid.h"
#include "engine/dialogs/MaterialCoefficientPage.h"
#include "engine/dialogs/MaterialGridPage.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"
#include "engine/dialogs/TabConnPointPositionConfgDlg.h"
#include "engine/dialogs/SimuMaterialSelectDlg.h"
#include "engine/dialogs/TabTowerSetConfgDlg.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "workbench/diagram/shapes/PMDEquipmentShape.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTreeWidget>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// The flow devices of the tool box besides the equipment models' pictures.
const UINT kFlowDeviceKitTypes[] = {615, 616, 1302, 1304, 1305, 1317, 1318, 1319,
                                    1321, 1334, 1335, 1343, 1347, 1360, 1364};

// The flow device whose parameter command opens the settings dialog (to
// name the stage each inlet feeds).
constexpr UINT kMultistageCompressorKitType = 1364;

// The flow devices come first, then the kit types of the equipment models' pictures. The list
// feeds both the parameterised suite and the coverage test at the end, so a kit type added to
// either table is tested and counted as covered at once.
std::vector<UINT> ToolBoxDeviceKitTypes()
{
    std::vector<UINT> kitTypes(std::begin(kFlowDeviceKitTypes), std::end(kFlowDeviceKitTypes));
    for (const ModelPicture& picture : kModelPictures)
        kitTypes.push_back(picture.kitType);
    return kitTypes;
}

// Gives null for a kit type without an entry in the picture table, which is how the test below
// tells a flow device from an equipment model.
const ModelPicture* PictureOf(UINT kitType)
{
    for (const ModelPicture& picture : kModelPictures)
        if (picture.kitType == kitType)
            return &picture;
    return nullptr;
}

// One edit on a settings page: made as the user makes it, and the page's
// state that shows it.
struct PageEdit {
    // Both functions hold references to widgets of the dialog they were made for, so they may be
    // called only while that dialog is open. The shown text is read once before make and once
    // after it to prove that the edit took hold.
    std::function<void()> make;
    std::function<QString()> shown;
};

// Chooses the component in the material picker that opens next.
void PickMaterialWhenAsked(const CSimuMaterial& material)
{
    // Must be called before the click that opens the picker: the picker is modal, so that click
    // does not return until the handler has closed it. The ID is copied into the handler, which
    // runs after this function has returned.
    WhenNextModalOpens<CSimuMaterialSelectDlg>([id = material.GetID()](CSimuMaterialSelectDlg& picker) {
        // Row 0 is the grid's header, so the components start at row 1, with their IDs in column
        // 0.
        for (int row = 1; row < picker.Grid().GetRows(); ++row) {
            if (picker.Grid().GetValueMatrix(row, 0) == id) {
                picker.Grid().SetRow(row);
                Click(picker.OkButton());
                return;
            }
        }
        // The picker is still closed when the component is missing. Left open, it would keep its
        // modal loop running and the test would hang instead of failing.
        ADD_FAILURE() << "the picker lists no component " << id;
        picker.reject();
    });
}

// Two points of one direction with different names trade them; where
// there are none, a point takes another of the names offered that the
// device's role rule lets it bear.
void RenamePoints(CDataGrid& grid, const std::vector<CString>& offered, const CConnPointRoleRule& rule)
{
    // Reads the cell afresh at each call, so the answer changes as soon as a name has been chosen
    // in that row.
    const auto name = [&grid](int row) { return ToQString(grid.GetTextMatrix(row, ConnPointGrid::kPosition)); };
    // Trading is tried first because it leaves the set of names of that direction as it was:
    // inlets named A and B become B and A. The role rule is therefore not asked here, only in the
    // fallback below.
    for (int a = 1; a < grid.GetRows(); ++a) {
        for (int b = a + 1; b < grid.GetRows(); ++b) {
            if (grid.GetTextMatrix(a, ConnPointGrid::kDirection) != grid.GetTextMatrix(b, ConnPointGrid::kDirection) ||
                name(a) == name(b))
                continue;
            // Both names are read before the first choice. After row a has taken the second name,
            // name(a) would no longer give the one that row b needs.
            const QString first = name(a);
            const QString second = name(b);
            ChooseInCell(grid, a, ConnPointGrid::kPosition, second);
            ChooseInCell(grid, b, ConnPointGrid::kPosition, first);
            return;
        }
    }
    // The role rule judges the names of all points together, so the whole set as shown is gathered
    // first and a single entry is replaced in a copy for each trial.
    ConnPointPositionSet shown;
    for (int row = 1; row < grid.GetRows(); ++row)
        shown[ConnPointGrid::RowPoint(grid, row)] = grid.GetTextMatrix(row, ConnPointGrid::kPosition);
    for (int row = 1; row < grid.GetRows(); ++row) {
        for (const CString& other : offered) {
            ConnPointPositionSet renamed = shown;
            renamed[ConnPointGrid::RowPoint(grid, row)] = other;
            // The name a point already bears is skipped, since choosing it would change nothing.
            // An empty refusal means that the rule accepts the set.
            if (ToQString(other) != name(row) && rule.Refusal(renamed).IsEmpty()) {
                ChooseInCell(grid, row, ConnPointGrid::kPosition, ToQString(other));
                return;
            }
        }
    }
    ADD_FAILURE() << "no name to change";
}

// The texts of a column below the header, joined into one string such as "3|4|5", so that a page's
// state can be compared as a whole. ComponentNotIn splits at the same character, so the two must
// stay in step.
QString GridColumnText(const CDataGrid& grid, int col)
{
    QStringList texts;
    for (int row = 1; row < grid.GetRows(); ++row)
        texts << ToQString(grid.GetTextMatrix(row, col));
    return texts.join('|');
}

// The parameter is the kit type of the device under test. The helpers find the device's picture,
// drive the dialog its double click opens and read the saved file; a device is carried from one
// step to the next by its ID, because reopening the project makes pointers taken before it
// useless.
class DeviceDialogsTest : public PMDViewWithEngineDialogsTest, public testing::WithParamInterface<UINT> {
protected:

    // Each call saves the project and reads the written file back, so two results compare what
    // would be stored at those two moments. The checks are EXPECT because an ASSERT cannot be used
    // in a function that returns a value; if the file does not open, the result is empty.
    QByteArray SavedBytes()
    {
        EXPECT_EQ(Project()->Save(), 1);
        QFile file(ToQString(Project()->GetDocument()->GetPathName()));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Searches the model as it is now, so it also finds the picture after a reopening. Null means
    // that no shape is bound to a device of that ID.
    CFODrawShape* ShapeOf(DWORD deviceID) const
    {
        for (CFODrawShape* shape : Model()->GetFormObjects()) {
            auto* bound = dynamic_cast<CPMDDeviceShape*>(shape);
            if (bound && bound->GetDevice() && bound->GetDevice()->GetID() == deviceID)
                return shape;
        }
        return nullptr;
    }

    // Double-clicks the device's picture with the keys while handle drives
    // the dialog that opens (null when none opens).
    void DoubleClickDriving(DWORD deviceID, Qt::KeyboardModifiers keys, std::function<void(QDialog*)> handle)
    {
        // The timer is set before the click because a modal dialog holds mouseDClick until it is
        // closed. The dialog's own event loop then fires the timer, with the dialog as the active
        // modal widget.
        QTimer::singleShot(0, [handle] { handle(qobject_cast<QDialog*>(QApplication::activeModalWidget())); });
        CFODrawShape* shape = ShapeOf(deviceID);
        ASSERT_NE(shape, nullptr);
        QTest::mouseDClick(Surface(), Qt::LeftButton, keys, At(shape->GetSnapRect().CenterPoint()));
        // When no dialog opened, nothing has fired the timer yet. Processing the events here runs
        // the handler with null, so that it can report the missing dialog.
        QApplication::processEvents();
    }

    // A combo box property is ruled out even where it counts as a string, so EditedProperty does
    // not pick one and have free text typed into it.
    static bool IsText(CSimuProperty& property)
    {
        return property.IsKindOf(RUNTIME_CLASS(CSimuPropertyString)) &&
               !property.IsKindOf(RUNTIME_CLASS(CSimuPropertyComboBox));
    }
    // The last writable number among the device's own properties, or the
    // last writable text for a device without one.
    static CSimuProperty* EditedProperty(CSimuConnDevice& device)
    {
        CSimuProperty* number = nullptr;
        CSimuProperty* text = nullptr;
        // Later matches overwrite earlier ones, which is what makes the result the last of its
        // kind. Read-only properties are passed over, as nothing can be typed into them.
        for (CSimuProperty* property : device.GetPropertySet()) {
            if (property->isReadOnly())
                continue;
            if (property->IsKindOf(RUNTIME_CLASS(CSimuPropertyDouble)))
                number = property;
            else if (IsText(*property))
                text = property;
        }
        // Null if the device has neither; the test asserts against that.
        return number ? number : text;
    }

    // What is typed: half the number shown (1.50 for one near 0), or the
    // text with "乙" added.
    static QString ChangedValueText(CSimuProperty& property)
    {
        // A shown 85.00 becomes "42.50" and 0.02 becomes "0.01". Smaller numbers are not halved,
        // because two decimals could hide the change: 0.01 halved is 0.005, which prints as "0.01"
        // again. The result must match, character for character, the text the property shows after
        // the project is reopened.
        const QString shown = ToQString(property.GetValue());
        if (IsText(property))
            return shown + QStringLiteral("乙");
        const double value = shown.toDouble();
        return QString::number(std::fabs(value) < 0.02 ? 1.5 : value / 2.0, 'f', 2);
    }

    // Types the text as the property's value; Enter applies it and "关闭"
    // closes the dialog when confirmed, Escape cancels otherwise.
    static void EditProperty(QDialog* open, const CString& name, const QString& text, bool confirm)
    {
        // The cast gives null both when nothing opened and when some other dialog did. Only the
        // second has anything to close, and it must be closed or its modal loop would keep the
        // test waiting.
        auto* dialog = dynamic_cast<CSimuObjectPropertyConfgDlg*>(open);
        if (!dialog) {
            ADD_FAILURE() << "the property dialog did not open";
            if (open)
                open->reject();
            return;
        }
        // The search goes through nested items as well as the top level and takes the first exact
        // match of the property's name.
        const QList<QTreeWidgetItem*> items = dialog->Tree().findItems(ToQString(name), Qt::MatchExactly | Qt::MatchRecursive);
        if (items.isEmpty()) {
            ADD_FAILURE() << "the tree lists no " << name;
            dialog->reject();
            return;
        }
        // The item is scrolled into view first, since a click can only land on a row that is
        // visible.
        dialog->Tree().scrollToItem(items.front());
        ClickItem(dialog->Tree(), items.front());
        TypeInto(dialog->ValueEdit(), text);
        if (confirm) {
            QTest::keyClick(&dialog->ValueEdit(), Qt::Key_Return);
            ::Click(dialog->CloseButton());
        } else {
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    }

    // A component of the bank that the names do not list.
    CSimuMaterial* ComponentNotIn(const QString& names) const
    {
        // Components are compared by caption, the text the pages list. If the bank holds none
        // beyond the listed ones the result is null, which the edits below assert against.
        const QStringList listed = names.split('|');
        for (const auto& [id, material] : Engine()->GetSimuMaterialBank()->GetMaterials())
            if (!listed.contains(ToQString(material->GetCaption())))
                return material.get();
        return nullptr;
    }

    // The edit made on the settings dialog's most telling raised page, and
    // the tab it is on.
    std::optional<std::pair<int, PageEdit>> EditOn(CSimuDeviceSettingDlg& dialog)
    {
        // The pages are tried by kind, not by tab order: tower sections first, then materials,
        // then connection point names. Each kind is sought on all tabs before the next is tried.
        // The choice depends only on what the dialog shows, so the same page is found again when
        // the project has been reopened.
        QTabWidget& tabs = dialog.TabControl();
        for (int tab = 0; tab < tabs.count(); ++tab) {
            auto* page = dynamic_cast<CTabTowerSetConfgDlg*>(tabs.widget(tab));
            // More than one row means at least one section below the header. A sections page
            // without any has no tray count to change and is passed over.
            if (page && page->SectionGrid().GetRows() > 1) {
                CDataGrid& sections = page->SectionGrid();
                return std::pair{tab, PageEdit{[page, &sections] {
                                                   // The count is read when the edit is made, and one
                                                   // tray is added, so 10 becomes 11 and the column's
                                                   // text is sure to differ. The typed number is then
                                                   // applied with the page's own button.
                                                   const int trays = static_cast<int>(sections.GetValueMatrix(
                                                       1, CTabTowerSetConfgDlg::kTrayCount));
                                                   TypeIntoCell(sections, 1, CTabTowerSetConfgDlg::kTrayCount,
                                                                QString::number(trays + 1));
                                                   ::Click(page->ApplySectionsButton());
                                               },
                                               [&sections] {
                                                   return GridColumnText(sections, CTabTowerSetConfgDlg::kTrayCount);
                                               }}};
            }
        }
        // The two material pages share one pass, so where a dialog has both, the one on the
        // earlier tab is edited.
        for (int tab = 0; tab < tabs.count(); ++tab) {
            if (auto* page = dynamic_cast<CMaterialGridPage*>(tabs.widget(tab))) {
                CDataGrid& grid = page->Grid();
                return std::pair{tab, PageEdit{[this, page, &grid] {
                                                   // The component is sought when the edit is made,
                                                   // against the names listed at that moment, so adding
                                                   // it is sure to lengthen the list.
                                                   CSimuMaterial* added =
                                                       ComponentNotIn(GridColumnText(grid, CMaterialGridPage::kName));
                                                   ASSERT_NE(added, nullptr);
                                                   // The picker's handler has to be waiting before the
                                                   // button is clicked, because the click returns only
                                                   // after the picker has closed.
                                                   PickMaterialWhenAsked(*added);
                                                   ::Click(page->AddButton());
                                               },
                                               [&grid] { return GridColumnText(grid, CMaterialGridPage::kName); }}};
            }
            if (auto* page = dynamic_cast<CMaterialCoefficientPage*>(tabs.widget(tab))) {
                QListWidget& list = page->MaterialList();
                // Serves twice: it gives the names to avoid when a component is added, and it is
                // itself the page's shown state.
                const auto listed = [&list] {
                    QStringList names;
                    for (int row = 0; row < list.count(); ++row)
                        names << list.item(row)->text();
                    return names.join('|');
                };
                return std::pair{tab, PageEdit{[this, page, listed] {
                                                   CSimuMaterial* added = ComponentNotIn(listed());
                                                   ASSERT_NE(added, nullptr);
                                                   PickMaterialWhenAsked(*added);
                                                   ::Click(page->AddButton());
                                               },
                                               listed}};
            }
        }
        for (int tab = 0; tab < tabs.count(); ++tab) {
            if (auto* page = dynamic_cast<CTabConnPointPositionConfgDlg*>(tabs.widget(tab))) {
                CDataGrid& grid = page->Grid();
                // The names and the rule are copied into the edit, which then needs nothing of the
                // dialog but its grid.
                const std::vector<CString> offered = dialog.Settings().connPointPositionNames;
                const CConnPointRoleRule rule = dialog.Settings().connPointRoles;
                return std::pair{tab, PageEdit{[&grid, offered, rule] { RenamePoints(grid, offered, rule); },
                                               [&grid] { return GridColumnText(grid, ConnPointGrid::kPosition); }}};
            }
        }
        // No tab holds a page that can be edited; the caller reports this as a failure.
        return std::nullopt;
    }

};

// Runs in two stages, property dialog and then settings dialog. Each stage takes the saved bytes
// as a baseline, makes the change and cancels it, makes it again and confirms it, then reopens the
// project and looks for the change. The second stage is left out for devices whose parameter
// command does not open the settings dialog.
TEST_P(DeviceDialogsTest, CancelLeavesTheSavedProjectAsItWasAndOkSavesTheChangeThatReopens)
{
    const UINT kitType = GetParam();
    CFODrawShape* placed = Drop(kitType, CPoint(400, 300));
    ASSERT_NE(placed, nullptr);
    CSimuConnDevice* device = dynamic_cast<CPMDDeviceShape*>(placed)->GetDevice();
    ASSERT_NE(device, nullptr);
    const ModelPicture* picture = PictureOf(kitType);
    // Runs before the first baseline is saved, so that whatever the preparation changes is part of
    // the bytes compared and is not taken for an effect of a dialog.
    if (picture && picture->prepare)
        picture->prepare(*device);
    const DWORD id = device->GetID();

    // The property dialog.
    bool configurable = false;
    // The keys depend on the scheme of the picture, so they are looked up and not fixed. A shape
    // that is not an equipment shape is configured with no key held.
    const Qt::KeyboardModifiers configureKeys = DblClickKeysFor(placed, PMDDblClickAction::Configure, &configurable);
    ASSERT_TRUE(configurable);
    CSimuProperty* property = EditedProperty(*device);
    ASSERT_NE(property, nullptr) << "no writable number";
    // Name and value are kept as copies. The name is what finds the property again after the
    // reopening, when this pointer is no longer used.
    const CString name = property->GetName();
    const CString before = property->GetValue();
    const QString typed = ChangedValueText(*property);
    const QByteArray untouched = SavedBytes();
    DoubleClickDriving(id, configureKeys, [&](QDialog* open) { EditProperty(open, name, typed, false); });
    // Cancelling is checked twice, on the property in memory and on the saved file, as a change
    // could reach one without the other.
    EXPECT_EQ(property->GetValue(), before);
    EXPECT_TRUE(SavedBytes() == untouched) << "cancelled in the property dialog";
    DoubleClickDriving(id, configureKeys, [&](QDialog* open) { EditProperty(open, name, typed, true); });
    EXPECT_TRUE(SavedBytes() != untouched) << "confirmed in the property dialog";
    ReopenProject();
    device = Engine()->GetSimuDeviceByID(id);
    ASSERT_NE(device, nullptr);
    const auto& reread = device->GetPropertySet();
    // The reopened device has its own property objects, so the edited one is found by its name.
    const auto same = std::find_if(reread.begin(), reread.end(),
                                   [&](CSimuProperty* candidate) { return candidate->GetName() == name; });
    ASSERT_NE(same, reread.end());
    EXPECT_EQ(ToQString((*same)->GetValue()).toStdString(), typed.toStdString()) << name;

    // The settings dialog, where the parameter command opens it.
    bool parameters = false;
    // The picture is looked up again by the device's ID, because the pointer from the drop belongs
    // to the project before it was reopened.
    const Qt::KeyboardModifiers parameterKeys =
        DblClickKeysFor(ShapeOf(id), PMDDblClickAction::Parameters, &parameters);
    // An equipment model's entry in the picture table names its parameter dialog. Flow devices
    // have no entry, and among them only the multistage compressor is taken to open the settings.
    const bool settingsDialog = picture ? picture->parameters == ParameterDialog::Settings
                                        : kitType == kMultistageCompressorKitType;
    if (!parameters || !settingsDialog)
        return;
    // A new baseline is needed, since the project now contains the change confirmed in the
    // property dialog.
    const QByteArray saved = SavedBytes();
    QString shownBefore;
    QString shownEdited;
    bool showOnly = false;
    // Builds the handler for one run of the dialog. The flag is captured by value because it is a
    // parameter of this outer function and is gone when the handler runs; the test's own variables
    // are captured by reference, so the results can be read after the dialog has closed.
    const auto editSettings = [&](bool confirm) {
        return [&, confirm](QDialog* open) {
            auto* dialog = dynamic_cast<CSimuDeviceSettingDlg*>(open);
            if (!dialog) {
                ADD_FAILURE() << "the settings dialog did not open";
                if (open)
                    open->reject();
                return;
            }
            // A device that keeps nothing of its settings only shows them.
            showOnly = dialog->Settings().showOnly;
            if (showOnly) {
                EXPECT_TRUE(dialog->ShowOnlyNotice().isVisible());
                ::Click(dialog->OkButton());
                return;
            }
            auto edit = EditOn(*dialog);
            if (!edit) {
                ADD_FAILURE() << "no page to edit";
                dialog->reject();
                return;
            }
            // The page is brought to the front before the edit, as clicks and typing need visible
            // widgets.
            ClickTab(dialog->TabControl(), edit->first);
            // The order matters: the state before, the edit, the state after, and only then the
            // button that closes the dialog and ends the use of its widgets.
            shownBefore = edit->second.shown();
            edit->second.make();
            shownEdited = edit->second.shown();
            ::Click(confirm ? dialog->OkButton() : dialog->CancelButton());
        };
    };
    DoubleClickDriving(id, parameterKeys, editSettings(false));
    if (showOnly) {
        EXPECT_TRUE(SavedBytes() == saved) << "the settings are only shown";
        return;
    }
    // Without this check an edit that did nothing would let the cancel check below pass for the
    // wrong reason.
    EXPECT_NE(shownEdited.toStdString(), shownBefore.toStdString()) << "the edit shows on the page";
    EXPECT_TRUE(SavedBytes() == saved) << "cancelled in the settings dialog";
    // The cancelled edit left the device unchanged, so this run starts from the same settings and
    // overwrites both shown texts with its own.
    DoubleClickDriving(id, parameterKeys, editSettings(true));
    const QString confirmed = shownEdited;
    EXPECT_TRUE(SavedBytes() != saved) << "confirmed in the settings dialog";
    ReopenProject();
    QString reopened;
    // EditOn is used here only to find the page and read its state; the edit is not made and the
    // dialog is cancelled. If no page is found, the text stays empty and the comparison below
    // fails.
    DoubleClickDriving(id, parameterKeys, [&](QDialog* open) {
        auto* dialog = dynamic_cast<CSimuDeviceSettingDlg*>(open);
        if (!dialog) {
            ADD_FAILURE() << "the settings dialog did not open again";
            if (open)
                open->reject();
            return;
        }
        if (auto edit = EditOn(*dialog))
            reopened = edit->second.shown();
        ::Click(dialog->CancelButton());
    });
    EXPECT_EQ(reopened.toStdString(), confirmed.toStdString());
}

// The kit type's number becomes the last part of the test's name, for example 1364. GoogleTest
// refuses duplicate names within a suite, so a kit type may stand only once in the two tables
// together.
INSTANTIATE_TEST_SUITE_P(ToolBox, DeviceDialogsTest, testing::ValuesIn(ToolBoxDeviceKitTypes()),
                         [](const testing::TestParamInfo<UINT>& info) { return std::to_string(info.param); });

// Every device the shipped tool box offers is one of the kit types above.
TEST_F(PMDViewTest, TheDialogRoundTripCoversEveryDeviceOfTheToolBox)
{
    const std::vector<UINT> covered = ToolBoxDeviceKitTypes();
    for (int page = 0; page < PageBox()->GetPageCount(); ++page) {
        for (const CFOToolBoxItem& item : PageBox()->GetPageItems(page)) {
            CRect box(100, 100, 100, 100);
            // Each item is really placed, because only the resulting shape tells whether it
            // carries a device. Items that give no bound device need no round trip and are not
            // looked up.
            auto* bound = dynamic_cast<CPMDDeviceShape*>(
                Model()->AddShapeByType(item.m_nType, box, item.m_strCaption, &item));
            if (bound && bound->GetDevice()) {
                EXPECT_NE(std::find(covered.begin(), covered.end(), item.m_nType), covered.end()) << item.m_nType;
            }
        }
    }
}

} // namespace
