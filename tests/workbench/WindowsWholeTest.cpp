// Every window shows its title and its contents whole on the smallest
// screen the workbench is laid out for (1280 × 800): every message box and
// every dialog class is wide enough for its title bar (the title in the bold
// face a window manager draws it in, beside the icon and three buttons); the
// stand-alone trend window holds its graph; a DCS page's console keeps its
// buttons on it with the page's tool box shown; a trend window's title
// carries the mark; the file dialog names a folder's type in Chinese; every
// number field of every dialog class, and of every page of every sheet,
// shows the longest number it can hold whole and within every frame that
// holds it, the dialog still on that screen, and what a dialog placed
// against its right edge (a title strip) still reaches it once the fields
// made room.

#include "tests/workbench/EveryDiagramFixture.h"
#include "tests/workbench/EveryDialogClass.h"
#include "tests/workbench/NextModalDialog.h"
#include "tests/support/qt/Screenshot.h"

#include "controllogic/ui/Corvane.h"
#include "dcs/HaldrinState.h"
#include "dcs/ui/SimuDCSChildFrame.h"
#include "dcs/ui/TextImgButton.h"
#include "engine/dialogs/HenryTree.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/dialogs/TabHenryConfgDlg.h"
#include "platform/diagramkit/FODataModel.h"
#include "platform/diagramkit/FODrawView.h"
#include "platform/diagramkit/QtBridge.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtPromptHandler.h"
#include "platform/ui/QtText.h"
#include "trend/ui/GraphFrame.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/ISECalculateDlg.h"
#include "trend/ui/LurvaneView.h"
#include "trend/ui/Strovik.h"
#include "workbench/CommandIds.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <optional>
#include <string>

namespace {

// Coefficients as long as numbers get, for hydrogen (8) in water (3).
constexpr UINT kHydrogenSolute = 8;
constexpr UINT kWaterSolvent = 3;
const HenryRegressionCoefs kLongCoefficients{6.81575822110954e-28, -2.2250738585072014e-308, 1.7976931348623157e308,
                                             -1.2345678901234567e-200, -273.12345678901234, 1.2345678901234567e+300};

// Every computing block with a sheet of its own.
constexpr UINT kComputingBlockTypes[] = {702,  703,  1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1101, 1102,
                                         1103, 1104, 1105, 1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208};

// The smallest screen the windows are laid out for.
constexpr QSize kSmallestScreen(1280, 800);
// At the least, a title bar's icon and its three buttons.
constexpr int kTitleBarButtons = 100;

// What of the window is cut ("" when nothing is).
std::string CutOf(QWidget& window)
{
    std::string cut;
    QFont bold = window.font();
    bold.setBold(true);
    const int title = QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + kTitleBarButtons;
    if (!window.windowFlags().testFlag(Qt::FramelessWindowHint) && window.width() < title)
        cut += "title \"" + window.windowTitle().toStdString() + "\" needs " + std::to_string(title) + " of " +
               std::to_string(window.width()) + "; ";
    return cut;
}

// The longest text a number takes in a field (DecimalText's widest).
const QString kLongestNumber = ToQString(DecimalText(-2.2250738585072014e-308));

// What the field, given the text, leaves of it unshown ("" when it shows
// the text whole); the field keeps its own text.
std::string CutOfText(QLineEdit& field, const QString& text)
{
    const QString held = field.text();
    // The field scrolls its text to the cursor as it paints.
    const auto cursorAt = [&field](int position) {
        field.setCursorPosition(position);
        field.repaint();
        return field.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    field.setText(text);
    const int start = cursorAt(0);
    const int shown = cursorAt(static_cast<int>(text.size())) - start;
    const int needed = field.fontMetrics().horizontalAdvance(text);
    field.setText(held);
    if (shown >= needed - 1)
        return "";
    return "\"" + text.toStdString() + "\" shows " + std::to_string(shown) + " of " + std::to_string(needed);
}

// Where a holder of the field (a frame, a page, up to the window) cuts it
// off at its edge ("" when none does).
std::string CutByItsHolders(const QWidget& field, const QWidget& window)
{
    for (const QWidget* holder = field.parentWidget(); holder != nullptr; holder = holder->parentWidget()) {
        const QRect inHolder(field.mapTo(holder, QPoint(0, 0)), field.size());
        if (!holder->rect().contains(inHolder))
        {
            const auto* frame = qobject_cast<const QGroupBox*>(holder);
            return "cut by " + std::string(holder->metaObject()->className()) +
                   (frame ? " \"" + frame->title().toStdString() + "\"" : std::string()) + " (" +
                   std::to_string(inHolder.left()) + ".." + std::to_string(inHolder.right()) + " of " +
                   std::to_string(holder->width()) + " px)";
        }
        if (holder == &window)
            break;
    }
    return "";
}

// The number fields of a shown window that cut the longest number they can
// hold, and the window's size where it passes the screen ("" when all is
// whole). A field holding a number is a number field, as is every
// CNumberEdit.
std::string NumbersCutIn(QWidget& window)
{
    std::string cut;
    int index = 0;
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        auto* number = dynamic_cast<CNumberEdit*>(field);
        if (!field->isVisible() || (!number && !ParseNumber(ToCString(field->text()))))
            continue;
        ++index;
        std::string fieldCut = CutOfText(*field, number ? number->LongestText() : kLongestNumber);
        fieldCut += CutByItsHolders(*field, window);
        if (!fieldCut.empty())
            cut += "number field " + std::to_string(index) + ": " + fieldCut + "; ";
    }
    // Frames side by side stay apart once the fields in them have grown.
    for (QGroupBox* frame : window.findChildren<QGroupBox*>()) {
        for (QGroupBox* other : window.findChildren<QGroupBox*>()) {
            const QRect a = frame->geometry();
            const QRect b = other->geometry();
            if (frame < other && frame->parent() == other->parent() && a.intersects(b) && !a.contains(b) &&
                !b.contains(a))
                cut += "frames \"" + frame->title().toStdString() + "\" and \"" + other->title().toStdString() +
                       "\" overlap; ";
        }
    }
    const QSize size = window.frameGeometry().size();
    if (size.width() > kSmallestScreen.width() || size.height() > kSmallestScreen.height())
        cut += "window " + std::to_string(size.width()) + " x " + std::to_string(size.height()) + "; ";
    return cut;
}

// The controls a dialog that places them itself put against its right
// edge (a title strip), before it is shown.
std::vector<QWidget*> AgainstTheRightEdge(QWidget& dialog)
{
    std::vector<QWidget*> strips;
    if (dialog.layout() != nullptr)
        return strips;
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child->geometry().right() >= dialog.width() - 1)
            strips.push_back(child);
    }
    return strips;
}

// Those of the controls that no longer reach the shown dialog's right edge
// ("" when all do).
std::string ShortOfTheRightEdge(const QWidget& shown, const std::vector<QWidget*>& strips)
{
    std::string cut;
    for (const QWidget* strip : strips) {
        if (const int shortBy = shown.width() - 1 - strip->geometry().right(); shortBy > 0)
            cut += std::string(strip->metaObject()->className()) + " against the right edge stops " +
                   std::to_string(shortBy) + " px short of it; ";
    }
    return cut;
}

// Every page of a sheet made current in turn by its tab, with what
// NumbersCutIn finds in the sheet while the page shows ("" when all is
// whole).
std::string PagesCutIn(QWidget& sheet)
{
    auto* tabs = sheet.findChild<QTabBar*>();
    if (tabs == nullptr || tabs->count() == 0)
        return "no pages";
    std::string cut;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        const std::string pageCut = tabs->currentIndex() == tab ? NumbersCutIn(sheet) : "not shown; ";
        if (!pageCut.empty())
            cut += "page \"" + tabs->tabText(tab).toStdString() + "\": " + pageCut;
    }
    return cut;
}

// The window with its frame as the screen shows it, for docs/screenshots
// when they are asked for.
void SaveWithItsFrameWhenAsked(QWidget& window, const char* fileName)
{
    EXPECT_TRUE(SaveFrameWhenAsked(window, fileName)) << fileName;
}

class WindowsWholeTest : public EveryDiagramTest {
protected:
    void SetUp() override
    {
        EveryDiagramTest::SetUp();
        Frame()->resize(kSmallestScreen);
    }
    // What check finds cut in the next modal dialog once it is shown,
    // which is then closed.
    static void CheckWhenShown(std::string& cut, const char* screenshot = nullptr,
                               std::function<std::string(QWidget&)> check = CutOf)
    {
        QTimer::singleShot(0, [&cut, screenshot, check] {
            QWidget* shown = QApplication::activeModalWidget();
            if (shown == nullptr || !QTest::qWaitForWindowExposed(shown)) {
                cut = "not shown";
                return;
            }
            cut = check(*shown);
            if (screenshot != nullptr)
                SaveWithItsFrameWhenAsked(*shown, screenshot);
            if (auto* dialog = qobject_cast<QDialog*>(shown))
                dialog->done(QDialog::Rejected);
        });
    }
};

TEST_F(WindowsWholeTest, EveryDialogClassShowsItsTitle)
{
    CreateProjectWithEveryDiagram("每个窗口");
    const EveryDialogClass every(*Project(), Frame(), m_folder.path());
    for (const DialogClass& dialogClass : every.Classes()) {
        SCOPED_TRACE(dialogClass.name);
        const std::unique_ptr<QDialog> dialog = dialogClass.make(Frame());
        std::string cut;
        CheckWhenShown(cut);
        dialogClass.run(*dialog);
        EXPECT_EQ(cut, "");
    }
}

TEST_F(WindowsWholeTest, EveryNumberFieldOfEveryDialogClassShowsTheLongestNumberWhole)
{
    CreateProjectWithEveryDiagram("每个数字");
    const EveryDialogClass every(*Project(), Frame(), m_folder.path());
    for (const DialogClass& dialogClass : every.Classes()) {
        SCOPED_TRACE(dialogClass.name);
        const std::unique_ptr<QDialog> dialog = dialogClass.make(Frame());
        const std::vector<QWidget*> strips = AgainstTheRightEdge(*dialog);
        std::string cut;
        CheckWhenShown(cut, nullptr, [&strips](QWidget& shown) {
            return NumbersCutIn(shown) + ShortOfTheRightEdge(shown, strips);
        });
        dialogClass.run(*dialog);
        EXPECT_EQ(cut, "");
    }
}

// Every page of every sheet the modeller opens: "综合设置" with each page
// raised alone (its narrowest), with the absorption tower's pages and with
// all of them; the sheet "属性" of every computing block; the trend
// window's "Properties".
TEST_F(WindowsWholeTest, EveryPageOfEverySheetShowsItsLongestNumbersWholeAtItsOpeningSize)
{
    NewProjectSettings settings = DcsSettings("每页数字");
    for (const ProjectModule module : {ProjectModule::Modeler, ProjectModule::ControlLogic, ProjectModule::Trends})
        settings.modules.Set(module);
    ASSERT_TRUE(m_app.CreateProject(settings));
    using Flag = bool CSimuDeviceSettings::*;
    using S = CSimuDeviceSettings;
    const Flag everyPage[] = {&S::m_bEvaporationPara, &S::m_bHenry,           &S::m_bExtraction,
                              &S::m_bSeparation,      &S::m_bNonCondenMaterial, &S::m_bConnPointPosition,
                              &S::m_bTowerSet,        &S::m_bInitialGasMaterial, &S::m_bInitialLiquidMaterial};
    struct Raised {
        std::string what;
        std::vector<Flag> pages;
        const char* screenshot = nullptr;
    };
    std::vector<Raised> raised;
    for (const Flag page : everyPage)
        raised.push_back({"one page", {page}});
    raised.push_back(
        {"the absorption tower's", {&S::m_bHenry, &S::m_bSeparation}, "absorption-page-numbers-whole.png"});
    raised.push_back({"every page", {std::begin(everyPage), std::end(everyPage)}});
    for (const Raised& sheet : raised) {
        CSimuDeviceSettings pages;
        for (const Flag page : sheet.pages)
            pages.*page = true;
        // One section with hydrogen in water, its coefficients long.
        pages.henrySections = {{{kHydrogenSolute, {{kWaterSolvent, kLongCoefficients}}}}};
        CSimuDeviceSettingDlg dialog(pages, Frame());
        std::string cut;
        CheckWhenShown(cut, sheet.screenshot, [&sheet](QWidget& shown) {
            const std::string pagesCut = PagesCutIn(shown);
            if (sheet.screenshot != nullptr) {
                // The absorption page as it opens, the pair chosen.
                auto& tabs = static_cast<CSimuDeviceSettingDlg&>(shown).TabControl();
                tabs.setCurrentIndex(0);
                CHenryTree& pairs = dynamic_cast<CTabHenryConfgDlg&>(*tabs.currentWidget()).Tree();
                pairs.setCurrentItem(pairs.Root()->child(0)->child(0));
            }
            return pagesCut;
        });
        dialog.DoModal();
        EXPECT_EQ(cut, "") << "综合设置 with " << sheet.what << " " << dialog.TabControl().tabText(0).toStdString();
    }

    CFODrawView& logic =
        dynamic_cast<CFODrawView&>(*Project()->GetControlLogic()->GetActiveDoc()->GetFirstView());
    logic.GetParentFrame()->ActivateFrame();
    for (const UINT block : kComputingBlockTypes) {
        CRect box(200, 200, 260, 260);
        CFODrawShape* shape = logic.GetCurrentModel()->AddShapeByType(block, box);
        ASSERT_NE(shape, nullptr) << block;
        std::string cut;
        CheckWhenShown(cut, nullptr, PagesCutIn);
        QTest::mouseDClick(logic.GetCanvasViewport(), Qt::LeftButton, {},
                           ToQPoint(logic.FOLPtoDP(shape->GetSnapRect().CenterPoint())));
        EXPECT_EQ(cut, "") << "the sheet of block " << block;
        logic.GetCurrentModel()->RemoveShape(shape);
    }

    ASSERT_TRUE(Frame()->OnCommand(ID_TRENDS_CONFIG));
    CGraphFrame& trend = *Project()->GetTrends()->GetTrendViewList().front()->GetGraph()->GetFrame();
    std::string cut;
    CheckWhenShown(cut, nullptr, PagesCutIn);
    QTest::mouseClick(trend.GetToolBar()->widgetForAction(trend.GetToolAction(CGraphFrame::ID_PROPERTIES)),
                      Qt::LeftButton);
    EXPECT_EQ(cut, "") << "the trend window's sheet";
}

TEST_F(WindowsWholeTest, TheIseDialogShowsALongFigureWhole)
{
    CISECalculateDlg dialog({1, 2}, "LI101", Frame());
    std::string cut;
    QTimer::singleShot(0, [&] {
        QLineEdit& ise = dialog.Field(7001);
        const QString figure = QStringLiteral("6.81575822110954e-28");
        cut = CutOfText(ise, figure);
        ise.setText(figure);
        ise.setCursorPosition(0);
        SaveWithItsFrameWhenAsked(dialog, "ise-long-number-whole.png");
        dialog.done(QDialog::Accepted);
    });
    dialog.DoModal();
    EXPECT_EQ(cut, "");
}

TEST_F(WindowsWholeTest, EveryMessageBoxShowsItsTitle)
{
    CQtPromptHandler onScreen;
    AfxSetPromptHandler(&onScreen);
    for (const UINT type : {UINT(MB_OK), UINT(MB_OK | MB_ICONWARNING), UINT(MB_YESNO | MB_ICONQUESTION)}) {
        std::string cut;
        CheckWhenShown(cut, type == MB_OK ? "message-box-title-whole.png" : nullptr);
        AfxMessageBox("评分未完成！", type);
        EXPECT_EQ(cut, "") << type;
    }
    AfxSetPromptHandler(&Prompts());
}

TEST_F(WindowsWholeTest, TheStandAloneTrendWindowHoldsItsGraph)
{
    CTrendBlock block;
    block.SetTrendBlockRect({0, 0, 900, 500});
    CTrendBlockWnd window(block, Frame());
    QRect graph;
    QRect inside;
    QTimer::singleShot(0, [&] {
        graph = window.GetGraph()->geometry();
        inside = window.rect();
        SaveWithItsFrameWhenAsked(window, "standalone-trend-window.png");
        window.reject();
    });
    window.DoModal();
    EXPECT_TRUE(inside.contains(graph)) << "graph " << graph.width() << " x " << graph.height() << " in "
                                        << inside.width() << " x " << inside.height();
}

TEST_F(WindowsWholeTest, ADcsPagesConsoleKeepsEveryButtonWithTheToolBoxShown)
{
    AddPage(1, 2);
    AddPage(2, 1);
    const int key = CHaldrinState::GetActiveFormViewId();
    Pages()->ShowPage(key);
    dynamic_cast<CSimuDCSChildFrame&>(*PageFrame(key)).ShowFileBar();
    QApplication::processEvents();
    const CViewSwitchConsole& console = *Console(key);
    ASSERT_TRUE(console.isVisible());
    for (const QAbstractButton* button : console.findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_LE(button->geometry().right(), console.width() - 1) << "of " << console.width();
    }
    SaveWithItsFrameWhenAsked(*Frame(), "dcs-console-with-toolbox.png");
}

TEST_F(WindowsWholeTest, ATrendWindowsTitleCarriesTheMarkWhileItsGraphHoldsAChange)
{
    NewProjectSettings settings = Settings("趋势窗口");
    settings.modules.Set(ProjectModule::Trends);
    ASSERT_TRUE(m_app.CreateProject(settings));
    ASSERT_TRUE(Frame()->OnCommand(ID_TRENDS_CONFIG));
    ASSERT_FALSE(Project()->GetTrends()->GetTrendViewList().empty());
    CLurvaneView& view = *Project()->GetTrends()->GetTrendViewList().front();
    const CString title = view.GetParentFrame()->GetWindowText();
    ASSERT_NE(title.Right(2), " *");

    view.OnGraphChangedByUser();
    EXPECT_EQ(view.GetParentFrame()->GetWindowText(), title + " *");
    SaveWithItsFrameWhenAsked(*Frame(), "trend-window-modified-title.png");
    ASSERT_EQ(Project()->Save(), 1);
    EXPECT_EQ(view.GetParentFrame()->GetWindowText(), title);
}

TEST_F(WindowsWholeTest, TheFileDialogNamesAFoldersTypeInChinese)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("子目录")));
    CQtPromptHandler onScreen;
    AfxSetPromptHandler(&onScreen);
    QString type;
    WhenNextModalOpens<QFileDialog>([&](QFileDialog& dialog) {
        dialog.setDirectory(m_folder.path());
        dialog.setViewMode(QFileDialog::Detail);
        auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QAbstractItemModel* files = details->model();
            const QModelIndexList found = files->match(files->index(0, 0, details->rootIndex()), Qt::DisplayRole,
                                                       QStringLiteral("子目录"), 1, Qt::MatchExactly);
            if (found.isEmpty())
                return false;
            type = files->index(found.front().row(), 2, found.front().parent()).data().toString();
            return true;
        }));
        SaveWithItsFrameWhenAsked(dialog, "file-dialog-folder-type.png");
        dialog.reject();
    });
    CFileChoice choice;
    AfxChooseFile(choice);
    AfxSetPromptHandler(&Prompts());
    EXPECT_EQ(type, QStringLiteral("文件夹"));
}

} // namespace
