// Every kind of number field the program has, typed into key by key as a
// user does: inside its range, at its ends, past them, far past them and
// with text that is no number. A field takes what was typed, clamps it
// where that is its job, or refuses it with a message naming its own range;
// a field that refuses keys says so. No typed number becomes another in
// silence.

#include "WorkbenchFixture.h"

#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/ui/CtrlFacerOpener.h"
#include "controllogic/ui/CtrlFacerView.h"
#include "controllogic/ui/HelpInputTextBox.h"
#include "dcs/ui/OperationDlg.h"
#include "dcs/ui/OperationShape.h"
#include "dcs/ui/SetDoubleValueDlg.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuObjectType.h"
#include "engine/core/SimuProperty.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"
#include "engine/dialogs/TabInitialLiquidMaterialConfgDlg.h"
#include "platform/diagramkit/FOPageSetupDialog.h"
#include "platform/afx/Archive.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/IPAddressCtrl.h"
#include "plclink/ui/IECommConfigDlg.h"
#include "tests/support/qt/UserInput.h"

#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// What a field does with a number outside its range.
enum class PastTheRange {
    Refused,      // the entry is refused with a message naming the range
    Clamped,      // the number is brought to the nearer end
    KeyRefused,   // the key that would leave the range is refused with a tip
};

// One field open before the user.
struct OpenField {
    // Types the text key by key and returns what the field then shows.
    std::function<QString(const QString&)> type;
    // What ends the entry: 应用, OK or Return.
    std::function<void()> commit;
    // The number the program holds.
    std::function<double()> taken;
    // The widgets and objects the field lives in.
    std::shared_ptr<void> keep;
};

struct FieldKind {
    const char* what;
    double lowest;
    double highest;
    bool whole;
    PastTheRange past;
    // How its messages or tips name the range.
    const char* rangeText;
    // The texts tried besides the range's own ends.
    std::vector<const char*> texts;
    std::function<OpenField()> open;
};

QString TypedInto(QLineEdit& edit, const QString& text)
{
    QToolTip::hideText();
    TypeInto(edit, text);
    return edit.text();
}

// The page of a tank's initial contents: the level beside its spin arrows.
OpenField InitialLevel()
{
    auto contents = std::make_shared<InitialLiquidContents>();
    contents->level = 35.0;
    auto page = std::make_shared<CTabInitialLiquidMaterialConfgDlg>(*contents);
    page->show();
    return {[page](const QString& text) { return TypedInto(page->LevelField(), text); },
            [page] { page->Apply(); }, [contents] { return contents->level; },
            std::make_shared<std::pair<decltype(contents), decltype(page)>>(contents, page)};
}

// A diagram's page set-up: the margin beside its spin arrows.
OpenField PageMargin()
{
    auto dialog = std::make_shared<CFOPageSetupDialog>(CSize(794, 1123), 20);
    dialog->show();
    return {[dialog](const QString& text) { return TypedInto(dialog->MarginField(), text); },
            [dialog] { dialog->accept(); }, [dialog] { return double(dialog->GetMargin()); }, dialog};
}

// The first byte of the PLC's IP address in the link's dialog, taken by
// its OK.
OpenField AddressByte()
{
    CPlcLinkConfig config;
    config.m_strIP = "127.0.0.1";
    auto dialog = std::make_shared<CIECommConfigDlg>(config, CPlcLinkSettings{});
    dialog->show();
    QLineEdit* first = &dialog->AddressCtrl().Field(0);
    return {[first](const QString& text) { return TypedInto(*first, text); }, [dialog] { dialog->accept(); },
            [dialog] { return ToQString(dialog->GetConfig().m_strIP).section('.', 0, 0).toDouble(); }, dialog};
}

// A composition in per cent in a grid cell that stores the fraction.
OpenField CompositionCell()
{
    auto grid = std::make_shared<CDataGrid>();
    grid->SetCols(2);
    grid->SetRows(2);
    grid->SetFixedRows(1);
    grid->SetColFormat(1, "#0.00%");
    grid->SetTextMatrix(0, 1, "摩尔比(%)");
    grid->SetTextMatrix(1, 1, "0.25");
    grid->SetEditable(GridEditable::KeyboardMouse);
    grid->resize(400, 200);
    grid->show();
    grid->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(grid.get()));
    auto editor = std::make_shared<QLineEdit*>(nullptr);
    return {[grid, editor](const QString& text) {
                QWidget* opened = OpenCellEditor(*grid, 1, 1);
                *editor = opened ? qobject_cast<QLineEdit*>(opened) : nullptr;
                return *editor ? TypedInto(**editor, text) : QString();
            },
            [editor] {
                if (*editor)
                    CommitWithReturn(*editor);
            },
            [grid] { return 100.0 * ParseDecimal(grid->GetTextMatrix(1, 1)).value_or(std::nan("")); },
            grid};
}

// A valve's flow capacity in the property dialog of its device.
OpenField ValveCapacity(CMarvoltSimuEngine& engine)
{
    CSimuConnDevice* valve = engine.CreateSimuDeviceByTypeID(SIMUOBJECT_VALVE);
    engine.AddSimuDevice(valve);
    CSimuProperty* kv = nullptr;
    for (CSimuProperty* property : valve->GetPropertySet()) {
        if (property->GetName() == "流通能力Kv")
            kv = property;
    }
    EXPECT_NE(kv, nullptr);
    auto dialog = std::make_shared<CSimuObjectPropertyConfgDlg>(*valve);
    dialog->show();
    dialog->Tree().setCurrentItem(dialog->FindItem(kv));
    return {[dialog](const QString& text) { return TypedInto(dialog->ValueEdit(), text); },
            [dialog] { dialog->OnApply(); }, [kv] { return kv->GetData(); }, dialog};
}

// A PID controller's faceplate: its set point typed into the PV bar's box.
OpenField FaceplateSetPoint()
{
    auto pid = std::make_shared<CSLPIDCtrlModule>();
    pid->SetTag("FIC101");
    pid->SetSP(40.0);
    auto* view = dynamic_cast<CCtrlFacerView*>(OpenCtrlFacer(*pid));
    EXPECT_NE(view, nullptr);
    if (view) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
    }
    return {[view](const QString& text) {
                QTest::mouseDClick(view, Qt::LeftButton, {}, view->GetPVArea().center());
                return view->InputBox() ? TypedInto(*view->InputBox(), text) : QString();
            },
            [view] {
                QTest::keyClick(view->InputBox(), Qt::Key_Return);
                QCoreApplication::processEvents();
            },
            [pid] { return pid->GetSP(); }, pid};
}

// A DCS faceplate's number entry, here for a set point of 0..100, taken as
// its callers take it: within the limits it shows.
OpenField FaceplateEntry()
{
    auto dialog = std::make_shared<CSetDoubleValueDlg>();
    dialog->SetTitle("SP");
    dialog->m_dValue = 40.0;
    dialog->show();
    return {[dialog](const QString& text) { return TypedInto(dialog->ValueEdit(), text); },
            [dialog] { dialog->accept(); },
            [dialog] { return std::clamp(dialog->GetValue(), dialog->m_dLowLimit, dialog->m_dHighLimit); }, dialog};
}

// The DCS valve box's opening.
OpenField ValveOpening()
{
    auto shape = std::make_shared<COperationShape>();
    shape->m_dValue = 30.0;
    auto dialog = std::make_shared<COperationDlg>(QPoint(100, 100), shape.get());
    dialog->show();
    return {[dialog](const QString& text) { return TypedInto(dialog->OpeningEdit(), text); },
            [dialog] { dialog->accept(); }, [shape] { return shape->m_dValue; },
            std::make_shared<std::pair<decltype(dialog), decltype(shape)>>(dialog, shape)};
}

class NumberFieldsTest : public WorkbenchTest {};

TEST_F(NumberFieldsTest, EveryKindOfNumberFieldTakesClampsOrRefusesNamingItsRangeAndNeverChangesANumberSilently)
{
    CVelmoraProject* project = NewProject("数字");
    ASSERT_NE(project->GetEngine(), nullptr);
    const FieldKind kinds[] = {
        {"spin field 液位百分比", 0.0, 100.0, false, PastTheRange::Refused, "0到100之间",
         {"50.5", "100.5", "150", "-1", "1e308", "abc", ""}, InitialLevel},
        {"whole spin field 页边距", 0.0, 200.0, true, PastTheRange::Refused, "0到200之间",
         {"120", "201", "-1", "2.5", "1e308", "abc", ""}, PageMargin},
        {"IP address byte", 0.0, 255.0, true, PastTheRange::KeyRefused, "0到255之间",
         {"192", "256", "300", "1e308", "-1", "abc", ""}, AddressByte},
        {"grid cell 摩尔比(%)", 0.0, 100.0, false, PastTheRange::Refused, "0到100之间",
         {"12.5", "100.5", "150", "-1", "1e308", "abc", ""}, CompositionCell},
        {"property item 流通能力Kv", 0.0, kMaxStoredMagnitude, false, PastTheRange::Refused, "0到1e+30之间",
         {"5000", "2e30", "-1", "1e308", "abc", ""}, [project] { return ValveCapacity(*project->GetEngine()); }},
        {"faceplate SP", 0.0, 100.0, false, PastTheRange::Clamped, "0到100之间",
         {"55.5", "150", "-1", "1e308", "abc", ""}, FaceplateSetPoint},
        {"DCS faceplate entry SP", 0.0, 100.0, false, PastTheRange::Clamped, "0到100之间",
         {"55.5", "150", "-1", "1e308", "abc", ""}, FaceplateEntry},
        {"DCS valve opening", 0.0, 100.0, true, PastTheRange::Refused, "0 到 100 之间",
         {"55", "101", "-1", "2.5", "1e308", "abc", ""}, ValveOpening},
    };
    for (const FieldKind& kind : kinds) {
        std::vector<std::string> texts = {DecimalText(kind.lowest).GetString(), DecimalText(kind.highest).GetString()};
        texts.insert(texts.end(), kind.texts.begin(), kind.texts.end());
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::string(kind.what) + " typed " + text);
            const OpenField field = kind.open();
            const double before = field.taken();
            const std::size_t shownBefore = Prompts().Messages().size();
            const QString shown = field.type(QString::fromStdString(text));
            field.commit();
            const std::optional<double> number = ParseNumber(text.c_str());
            const bool inRange = number && *number >= kind.lowest && *number <= kind.highest &&
                                 (!kind.whole || *number == std::trunc(*number));
            const std::size_t messages = Prompts().Messages().size() - shownBefore;
            const auto namesTheRange = [&] {
                return Prompts().Messages().back().text.Find(kind.rangeText) >= 0;
            };
            // A key-only field refuses a key with a tip; what it then
            // shows is taken, and an empty field is refused on OK.
            const bool keyRefused = kind.past == PastTheRange::KeyRefused && shown.toStdString() != text;
            if (keyRefused) {
                EXPECT_NE(QToolTip::text().toStdString().find(kind.rangeText), std::string::npos)
                    << "a refused key is told: " << QToolTip::text().toStdString();
            }
            if (inRange) {
                EXPECT_EQ(shown.toStdString(), text);
                EXPECT_EQ(field.taken(), *number);
                EXPECT_EQ(messages, 0u);
            } else if (keyRefused && !shown.isEmpty()) {
                EXPECT_EQ(field.taken(), shown.toDouble()) << "the field holds what it shows";
                EXPECT_EQ(messages, 0u);
            } else if (kind.past == PastTheRange::Clamped && number) {
                EXPECT_EQ(shown.toStdString(), text);
                EXPECT_EQ(field.taken(), std::clamp(*number, kind.lowest, kind.highest));
                EXPECT_EQ(messages, 0u);
            } else {
                if (!keyRefused) {
                    EXPECT_EQ(shown.toStdString(), text) << "no key was dropped";
                }
                EXPECT_EQ(field.taken(), before);
                EXPECT_EQ(messages, 1u);
                if (messages > 0) {
                    EXPECT_TRUE(namesTheRange()) << Prompts().Messages().back().text.GetString();
                }
            }
        }
    }
}

} // namespace
