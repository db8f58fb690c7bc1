/*
 * Drives the grid widget from three sides: the calls a program makes, the Qt model and view
 * beneath them, and simulated clicks, keys and editor commits. The program's row numbers count the
 * fixed header row, while the model's rows leave it out, so the tests go through ViewIndex
 * whenever they look at the Qt side. What a test writes through the grid is read back both as
 * stored text and as what the view shows, since formats, percent editing, merging and hiding make
 * the two differ. Signals are collected by Record, and the tests that type with real keys need the
 * cell's editor to take the keyboard focus.
 */
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridItemModel.h"
#include "platform/ui/QtText.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/qt/GridCellInk.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <list>
#include <sstream>

namespace {

// A grid with a header row over three columns and three data rows.
class DataGridTest : public testing::Test {
protected:
    // Row 0 holds the captions, and AddItem splits each text at its tabs, so "a", "b" and "c" land
    // in rows 1, 2 and 3. The grid is shown because later tests read visibility, cell positions
    // and focus from the live widget.
    DataGridTest()
    {
        m_grid.SetCols(3);
        m_grid.SetTextMatrix(0, 0, "名称");
        m_grid.SetTextMatrix(0, 1, "值");
        m_grid.SetTextMatrix(0, 2, "流向");
        for (const char* item : {"a\t0.25\tIN", "b\t0.5\tOUT", "c\t1\tIN"})
            m_grid.AddItem(item);
        m_grid.resize(400, 300);
        m_grid.show();
    }

    // Turns a program's row into the model's index. With one fixed row, grid row 1 is model row 0;
    // with none, the two numbers agree.
    QModelIndex ViewIndex(int row, int col) const { return m_grid.GridModel().CellIndex(row, col); }

    // The editor the view opens on a cell, or null when it refuses.
    template <class Editor>
    Editor* OpenEditorOf(int row, int col)
    {
        // The cell is made current before editing starts, and the outcome is read from the widget
        // the view keeps on that cell: with no widget there, the edit was refused.
        const QModelIndex index = ViewIndex(row, col);
        m_grid.setCurrentIndex(index);
        m_grid.edit(index);
        QWidget* editor = m_grid.indexWidget(index);
        if (!editor)
            return nullptr;
        if (auto* asked = dynamic_cast<Editor*>(editor))
            return asked;
        // The editor may be a container around the widget asked for, as with a cell button that
        // sits beside a line edit. Null here means that an editor opened but holds no widget of
        // this type.
        return editor->findChild<Editor*>();
    }

    // Stands in for the user finishing an edit, by emitting the delegate's own signals. The commit
    // has to come first: it makes the view copy the editor's value into the model, and closing
    // then takes the editor away.
    void CommitEditor(QWidget* editor)
    {
        emit m_grid.itemDelegate()->commitData(editor);
        emit m_grid.itemDelegate()->closeEditor(editor);
    }

    // Records the cells a signal of the grid reports.
    template <class Signal>
    std::vector<std::pair<int, int>>& Record(Signal signal)
    {
        // The connection keeps writing to this entry after the call returns, so a test can take
        // the reference first, act on the grid and then compare.
        auto& cells = m_recorded.emplace_back();
        QObject::connect(&m_grid, signal, [&cells](int row, int col) { cells.emplace_back(row, col); });
        return cells;
    }

    CDataGrid m_grid;
    // A list, because the connections and the tests hold references to its entries. A vector could
    // move them when a second Record call makes it grow.
    std::list<std::vector<std::pair<int, int>>> m_recorded;
};

using Cells = std::vector<std::pair<int, int>>;

// The grid counts four rows and the model three, because the fixed row is served as header data.
// Without fixed rows the header hides and the caption row turns into model row 0.
TEST_F(DataGridTest, TheFirstFixedRowIsTheColumnHeader)
{
    EXPECT_EQ(m_grid.GetRows(), 4);
    EXPECT_EQ(m_grid.model()->rowCount(), 3);
    EXPECT_EQ(m_grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("值"));
    EXPECT_FALSE(m_grid.horizontalHeader()->isHidden());
    EXPECT_EQ(ViewIndex(1, 0).data().toString(), QStringLiteral("a"));

    m_grid.SetFixedRows(0);
    EXPECT_TRUE(m_grid.horizontalHeader()->isHidden());
    EXPECT_EQ(m_grid.model()->rowCount(), 4);
    EXPECT_EQ(ViewIndex(0, 0).data().toString(), QStringLiteral("名称"));
}

TEST_F(DataGridTest, CurrentRowIsNoneUntilChosenAndFollowsInsertsAndRemovals)
{
    // A plain Qt item view makes a cell current when the Tab key brings it the focus. The event is
    // sent directly to show that the grid leaves the current row at -1.
    QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&m_grid, &tabbedIn);
    EXPECT_EQ(m_grid.GetRow(), -1) << "taking the focus chooses no row";

    m_grid.SetRow(0);
    EXPECT_EQ(m_grid.GetRow(), -1) << "the header row cannot be current";
    m_grid.SetRow(2);
    EXPECT_EQ(m_grid.GetRow(), 2);
    // The new row goes in before row 1, so the current row "b" moves from 2 to 3; removing row 1
    // brings it back to 2. The current row stays with its content and not with its number.
    m_grid.AddItem("new", 1);
    EXPECT_EQ(m_grid.GetRow(), 3);
    EXPECT_EQ(m_grid.GetTextMatrix(3, 0), "b");
    m_grid.RemoveItem(1);
    EXPECT_EQ(m_grid.GetRow(), 2);
    m_grid.SetRow(-1);
    EXPECT_EQ(m_grid.GetRow(), -1);
}

// In list box mode a row can be selected and cleared without becoming current: row 3 changes twice
// while row 1 stays current throughout.
TEST_F(DataGridTest, RowSelectionIsIndependentOfTheCurrentRow)
{
    m_grid.SetSelectionMode(GridSelection::ListBox);
    m_grid.SetRow(1);
    m_grid.SetIsSelected(3, true);
    EXPECT_TRUE(m_grid.GetIsSelected(3));
    m_grid.SetIsSelected(3, false);
    EXPECT_FALSE(m_grid.GetIsSelected(3));
    EXPECT_EQ(m_grid.GetRow(), 1);
}

// A twip is 1/1440 of an inch, so a width of 1440 must come out as exactly one logical inch in
// pixels, for instance 96 pixels at 96 dpi.
TEST_F(DataGridTest, ColumnWidthsAreTwips)
{
    m_grid.SetColWidth(0, 1440);
    EXPECT_EQ(m_grid.columnWidth(0), m_grid.logicalDpiX());
    EXPECT_EQ(m_grid.GetColWidth(0), 1440);
    m_grid.SetCols(4);
    EXPECT_EQ(m_grid.columnWidth(0), m_grid.logicalDpiX()) << "adding a column keeps the widths";
}

TEST_F(DataGridTest, HiddenColumnsAndRowsKeepTheirValuesAndStayHidden)
{
    m_grid.SetColHidden(1, true);
    m_grid.SetRowHidden(2, true);
    EXPECT_TRUE(m_grid.isColumnHidden(1));
    EXPECT_EQ(m_grid.GetTextMatrix(1, 1), "0.25");
    // The insertion pushes the hidden row from 2 to 3. The view has to hide the row's new place
    // and show the old one, or the wrong row would vanish.
    m_grid.AddItem("above", 1);
    EXPECT_TRUE(m_grid.GetRowHidden(3));
    EXPECT_TRUE(m_grid.isRowHidden(ViewIndex(3, 0).row()));
    EXPECT_FALSE(m_grid.isRowHidden(ViewIndex(2, 0).row()));
    m_grid.SetFixedCols(0); // resets the view: the layout comes back from the grid
    EXPECT_TRUE(m_grid.isColumnHidden(1));
    EXPECT_TRUE(m_grid.isRowHidden(ViewIndex(3, 0).row()));
}

// The format "#%" turns the stored 0.25 into "25%" for display only; the program still reads the
// text "0.25" and the value 0.25.
TEST_F(DataGridTest, AFormatChangesOnlyWhatIsShown)
{
    m_grid.SetColFormat(1, "#%");
    EXPECT_EQ(ViewIndex(1, 1).data().toString(), QStringLiteral("25%"));
    EXPECT_EQ(m_grid.GetTextMatrix(1, 1), "0.25");
    EXPECT_DOUBLE_EQ(m_grid.GetValueMatrix(1, 1), 0.25);
    m_grid.SetFixedCols(2);
    EXPECT_EQ(ViewIndex(1, 1).data().toString(), QStringLiteral("25%")) << "a fixed column keeps its format";
    // The header takes no part in the column's format: "0.5" stays "0.5" there, where a data cell
    // of the same column would show "50%".
    m_grid.SetTextMatrix(0, 1, "0.5");
    EXPECT_EQ(m_grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("0.5")) << "headers are text";
}

// Three writes give one report. The second stores the text already there, and the third names row
// 9, outside the four rows. The edit signal stays silent, as it belongs to edits made in a cell's
// editor.
TEST_F(DataGridTest, ProgramWritesReportTheChangedCell)
{
    const Cells& changed = Record(&CDataGrid::cellChanged);
    const Cells& edited = Record(&CDataGrid::afterEdit);
    m_grid.SetTextMatrix(2, 1, "7");
    m_grid.SetTextMatrix(2, 1, "7");
    m_grid.SetTextMatrix(9, 1, "7");
    EXPECT_EQ(changed, (Cells{{2, 1}}));
    EXPECT_TRUE(edited.empty());
}

TEST_F(DataGridTest, EditingFollowsTheEditableModeFixedCellsAndTheProgramsVeto)
{
    EXPECT_EQ(OpenEditorOf<QLineEdit>(1, 1), nullptr) << "editing is off by default";

    m_grid.SetEditable(GridEditable::KeyboardMouse);
    m_grid.SetFixedCols(1);
    EXPECT_EQ(OpenEditorOf<QLineEdit>(1, 0), nullptr) << "fixed column";

    // The handler refuses just cell (2, 1), so the same connection can stay in place while the
    // edit of (1, 1) below goes through.
    bool refuse = true;
    QObject::connect(&m_grid, &CDataGrid::beforeEdit, [&refuse](int row, int col, bool* cancel) {
        *cancel = refuse && row == 2 && col == 1;
    });
    EXPECT_EQ(OpenEditorOf<QLineEdit>(2, 1), nullptr) << "refused by the program";

    const Cells& edited = Record(&CDataGrid::afterEdit);
    auto* editor = OpenEditorOf<QLineEdit>(1, 1);
    ASSERT_NE(editor, nullptr);
    editor->setText("42");
    // Nothing is stored by setText on the editor alone; the commit writes "42" to the cell and
    // raises the edit signal once, with the program's row number.
    CommitEditor(editor);
    EXPECT_EQ(m_grid.GetTextMatrix(1, 1), "42");
    EXPECT_EQ(edited, (Cells{{1, 1}}));
}

TEST_F(DataGridTest, AComboListColumnEditsWithADropDownOfItsItems)
{
    m_grid.SetEditable(GridEditable::KeyboardMouse);
    // The list has no leading bar, so the drop-down accepts its items and no free typing. It opens
    // on the cell's present text, "IN", and the item chosen by index is stored as its text.
    m_grid.SetColComboList(2, "IN|OUT");
    auto* combo = OpenEditorOf<QComboBox>(1, 2);
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("IN"));
    combo->setCurrentIndex(1);
    CommitEditor(combo);
    EXPECT_EQ(m_grid.GetTextMatrix(1, 2), "OUT");
}

TEST_F(DataGridTest, ACellButtonKeepsTheTypedTextAndTellsTheProgram)
{
    m_grid.SetEditable(GridEditable::KeyboardMouse);
    m_grid.SetColComboList(0, "...");
    const Cells& clicked = Record(&CDataGrid::cellButtonClicked);
    auto* button = OpenEditorOf<QToolButton>(3, 0);
    ASSERT_NE(button, nullptr);
    // The line edit is a sibling of the button, reached through their common parent. The click
    // itself must save what was typed, as no commit follows, so that a program answering the
    // signal finds "typed" in the cell.
    button->parentWidget()->findChild<QLineEdit*>()->setText("typed");
    button->click();
    EXPECT_EQ(clicked, (Cells{{3, 0}}));
    EXPECT_EQ(m_grid.GetTextMatrix(3, 0), "typed");
}

// The cell starts with "0.25", which counts as checked, and "0" as unchecked. Checking through the
// model is refused while editing is off; once it is on, the cell stores "1".
TEST_F(DataGridTest, ACheckBoxColumnStoresOneOrZero)
{
    m_grid.SetColCheckBox(1, true);
    EXPECT_EQ(ViewIndex(1, 1).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    m_grid.SetTextMatrix(1, 1, "0");
    EXPECT_EQ(ViewIndex(1, 1).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(m_grid.model()->setData(ViewIndex(1, 1), Qt::Checked, Qt::CheckStateRole))
        << "not while editing is off";
    m_grid.SetEditable(GridEditable::KeyboardMouse);
    EXPECT_TRUE(m_grid.model()->setData(ViewIndex(1, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(m_grid.GetTextMatrix(1, 1), "1");
}

TEST_F(DataGridTest, WideningShowsEveryTextInFullLeavesMergedRowsOutAndNeverNarrows)
{
    const QFontMetrics metrics(m_grid.font());
    const QString longText = QStringLiteral("TIC-101反应器温度大于50.00;PI-102小于等于0.80;");
    // 400 twips are about 27 pixels at 96 dpi, too narrow for the long texts, so there is
    // something to widen.
    for (int col = 0; col < 3; ++col)
        m_grid.SetColWidth(col, 400);
    m_grid.SetTextMatrix(2, 1, ToCString(longText));
    // Merged across the three columns: it may overflow into its neighbours.
    m_grid.SetTextMatrix(3, 0, "很长很长很长很长很长很长很长很长的合并行");
    m_grid.SetTextMatrix(3, 1, m_grid.GetTextMatrix(3, 0));
    m_grid.SetTextMatrix(3, 2, m_grid.GetTextMatrix(3, 0));
    m_grid.SetMergeCells(true);
    m_grid.SetMergeRow(3, true);
    // Far wider than this column's short texts need, to show that widening raises a width and does
    // not lower it.
    m_grid.SetColWidth(2, 3000);

    m_grid.WidenToContents(0, 2);
    EXPECT_GT(m_grid.columnWidth(1), metrics.horizontalAdvance(longText));
    // The upper bound shows that the merged row's text was not measured for column 0, and the next
    // check that the caption was. Measuring merged texts would stretch each column they cover to
    // the full length.
    EXPECT_LT(m_grid.columnWidth(0), metrics.horizontalAdvance(ToQString(m_grid.GetTextMatrix(3, 0))));
    EXPECT_GE(m_grid.columnWidth(0), metrics.horizontalAdvance(QStringLiteral("名称")));
    EXPECT_EQ(m_grid.GetColWidth(2), 3000) << "a wide column keeps its width";
    EXPECT_GE(m_grid.GetFullWidth(), m_grid.columnWidth(0) + m_grid.columnWidth(1) + m_grid.columnWidth(2));
}

TEST_F(DataGridTest, RowsFitTheirCellOfTheMostLines)
{
    const int single = m_grid.rowHeight(0);
    m_grid.SetTextMatrix(2, 1, "第一行\n第二行\n第三行");
    m_grid.FitRowsToContents();
    // Grid row 2 is view row 1. Its three lines need the height of a single-line row plus two more
    // line spacings, while the rows around it keep the single height.
    EXPECT_EQ(m_grid.rowHeight(1), single + 2 * QFontMetrics(m_grid.font()).lineSpacing());
    EXPECT_EQ(m_grid.rowHeight(0), single);
    EXPECT_EQ(m_grid.rowHeight(2), single);
}

TEST_F(DataGridTest, CellColoursAndMergedCellsReachTheView)
{
    // The arguments are the first row and column, then the last ones, so rows 1 and 2 are coloured
    // over all three columns. 65280 is 0x00FF00, full green with no red or blue.
    m_grid.SetCellBackColor(1, 0, 2, 2, 65280);
    EXPECT_EQ(ViewIndex(2, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
    m_grid.SetCellBackColor(2, 0, 2, 2, 0);
    EXPECT_FALSE(ViewIndex(2, 2).data(Qt::BackgroundRole).isValid()) << "0 restores the grid's colour";
    EXPECT_TRUE(ViewIndex(1, 2).data(Qt::BackgroundRole).isValid());

    // Row 2 held "OUT"; with "IN" there, rows 1 to 3 hold equal texts and form one span of three.
    // Setting row 3 to "OUT" must shorten the span to two without a further call.
    m_grid.SetTextMatrix(2, 2, "IN");
    m_grid.SetMergeCells(true);
    m_grid.SetMergeCol(2, true);
    EXPECT_EQ(m_grid.rowSpan(ViewIndex(1, 2).row(), 2), 3);
    m_grid.SetTextMatrix(3, 2, "OUT");
    EXPECT_EQ(m_grid.rowSpan(ViewIndex(1, 2).row(), 2), 2) << "spans follow the texts";
}

TEST_F(DataGridTest, SaveGridWritesEveryCellAsTabText)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("grid.txt").toStdString();
    ASSERT_TRUE(m_grid.SaveGrid(path));
    // Opened as binary so that the line ends are compared byte for byte. The file begins with the
    // UTF-8 byte order mark, has the header row first and ends each row, the last too, with
    // "\r\n".
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "\xEF\xBB\xBF名称\t值\t流向\r\na\t0.25\tIN\r\nb\t0.5\tOUT\r\nc\t1\tIN\r\n");
    // The folder "missing" does not exist, so the file cannot be opened, and the failure comes
    // back as the result.
    EXPECT_FALSE(m_grid.SaveGrid(folder.filePath("missing/grid.txt").toStdString()));
}

} // namespace

namespace {

// Clicks a cell that is not current, opens its editor with F2 and gives
// back the editor's text; then replaces it by typing and ends the edit with
// Enter.
QString TypeIntoCell(CDataGrid& grid, int row, int col, const QString& typed)
{
    const QModelIndex index = grid.GridModel().CellIndex(row, col);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    QTest::keyClick(&grid, Qt::Key_F2);
    // The editor is found as the widget with the focus, so the grid's window must be active before
    // this is called. If no line edit has the focus, the marker text comes back and fails the
    // caller's comparison.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor)
        return QStringLiteral("<no editor>");
    const QString shown = editor->text();
    // Selecting all and deleting comes before the typing, so an empty typed text leaves the editor
    // empty instead of keeping the old value.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    return shown;
}

TEST_F(DataGridTest, WidenedColumnsAndFittedRowsKeepUpWithRowsAndTextsThatComeLater)
{
    // Both calls are made once, before any change. The rows and texts that follow must be fitted
    // by the grid itself, without asking again.
    m_grid.WidenToContents(0, 2);
    m_grid.FitRowsToContents();
    const int single = m_grid.rowHeight(0);
    const int line = QFontMetrics(m_grid.font()).lineSpacing();
    struct Change {
        const char* what;
        std::function<void()> make;
        int row;
        int lines;
    };
    // The changes build on each other, and each row number is the one after its change. Four rows
    // become five, then six, so SetRows(7) adds row 6; row 3 in the third change is the old row 2,
    // pushed down by the insertion at 1.
    const Change changes[] = {
        {"a row appended", [&] { m_grid.AddItem("E101-管程出口温度\t500000.00\tIN"); }, 4, 1},
        {"a row inserted", [&] { m_grid.AddItem("d\t1\t一氧化碳出口流量", 1); }, 1, 1},
        {"a text set", [&] { m_grid.SetTextMatrix(3, 1, "0.25;0.5;0.75;1.0;1.25"); }, 3, 1},
        {"rows grown, then filled", [&] {
             m_grid.SetRows(7);
             m_grid.SetTextMatrix(6, 0, "第一行很长的名称\n第二行");
         }, 6, 2},
    };
    for (const Change& change : changes) {
        change.make();
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(CutCells(m_grid, col), std::vector<std::string>{}) << change.what << ", column " << col;
        // The view's rows start below the header, hence the minus one. A single line keeps the
        // plain height, and the two-line text adds one line spacing.
        EXPECT_EQ(m_grid.rowHeight(change.row - 1), single + (change.lines - 1) * line) << change.what;
    }
}

TEST_F(DataGridTest, ACutTextShowsWholeInItsToolTipAndAWholeOneShowsNone)
{
    const QString longText = QStringLiteral("E101-管程出口温度");
    // 500 twips are about 33 pixels at 96 dpi, enough for "b" but not for the long name.
    m_grid.SetColWidth(0, 500);
    m_grid.SetTextMatrix(1, 0, ToCString(longText));
    QApplication::processEvents();
    // Whole texts first: a tip once shown fades out only on a timer.
    const auto tipAt = [&](int row, int col) {
        const QRect cell = m_grid.visualRect(ViewIndex(row, col));
        // The event is sent by hand in place of waiting for the mouse to rest. It carries the
        // position in the viewport, which picks the cell, and the same point on the screen.
        QHelpEvent help(QEvent::ToolTip, cell.center(), m_grid.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(m_grid.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipAt(2, 0), QString()) << "\"b\" shows whole";
    EXPECT_EQ(tipAt(1, 1), QString()) << "\"0.25\" shows whole";
    EXPECT_EQ(tipAt(1, 0), longText);
}

} // namespace

TEST_F(DataGridTest, ACellShownInPercentIsEditedInPercent)
{
    m_grid.SetColFormat(1, "#0.00%");
    m_grid.SetTextMatrix(0, 1, "摩尔比(%)");
    m_grid.SetEditable(GridEditable::KeyboardMouse);
    m_grid.activateWindow();
    // The focus goes to a cell's editor only in an active window, and TypeIntoCell finds the
    // editor by the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_grid));

    const char* const notANumber = "“摩尔比(%)”的“abc”不是数字，请输入0到100之间的数字！";
    // A typed number means percent with or without the sign, so "12.5%" is stored as "0.125". Both
    // ends of the range, 0 and 100, are accepted. "1e308" is a number, so it is reported as out of
    // range and not as unreadable.
    const struct {
        const char* typed;
        const char* stored; // the cell's text afterwards
        const char* message;
    } cases[] = {
        {"50", "0.5", nullptr},
        {"12.5%", "0.125", nullptr},
        {"100", "1", nullptr},
        {"0", "0", nullptr},
        {"150", "0.25", "“摩尔比(%)”的“150”超出范围，请输入0到100之间的数字！"},
        {"-1", "0.25", "“摩尔比(%)”的“-1”超出范围，请输入0到100之间的数字！"},
        {"1e308", "0.25", "“摩尔比(%)”的“1e308”超出范围，请输入0到100之间的数字！"},
        {"abc", "0.25", notANumber},
        {"", "0.25", "“摩尔比(%)”为空，请输入0到100之间的数字！"},
    };
    // Nine cases and four more rows make 13: the header, one row for each case and three for the
    // checks after the loop.
    m_grid.SetRows(static_cast<int>(std::size(cases)) + 4);
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ++row;
        // Each case starts from 0.25, so the editor must open on "25", and a refused entry shows
        // as "0.25" still being stored.
        m_grid.SetTextMatrix(row, 1, "0.25");
        ScriptedPrompts prompts;
        EXPECT_EQ(TypeIntoCell(m_grid, row, 1, QString::fromUtf8(c.typed)), QStringLiteral("25"));
        EXPECT_EQ(m_grid.GetTextMatrix(row, 1), c.stored);
        if (c.message) {
            ASSERT_EQ(prompts.Messages().size(), 1u);
            EXPECT_EQ(prompts.Messages()[0].text, c.message);
            // The cell's editor is open again on what was typed, for the
            // user to correct; Escape gives the edit up.
            ASSERT_TRUE(QTest::qWaitFor([&] { return m_grid.indexWidget(ViewIndex(row, 1)) != nullptr; }, 1000))
                << "no editor open again";
            auto* editor = qobject_cast<QLineEdit*>(m_grid.indexWidget(ViewIndex(row, 1)));
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->text(), QString::fromUtf8(c.typed));
            // The refused text comes back wholly selected, so the next key typed replaces it.
            EXPECT_EQ(editor->selectedText(), QString::fromUtf8(c.typed));
            QTest::keyClick(editor, Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_EQ(m_grid.GetTextMatrix(row, 1), c.stored);
            // Giving up with Escape must not check the text a second time, so the count of
            // messages stays at one.
            EXPECT_EQ(prompts.Messages().size(), 1u);
        } else {
            EXPECT_TRUE(prompts.Messages().empty());
        }
        EXPECT_EQ(m_grid.indexWidget(ViewIndex(row, 1)), nullptr);
    }
    EXPECT_EQ(ViewIndex(1, 1).data().toString(), QStringLiteral("50.00%"));

    // A value left as it was shown keeps its own digits.
    m_grid.SetTextMatrix(++row, 1, "0.07");
    ScriptedPrompts prompts;
    // In floating point 0.07 * 100 gives 7.000000000000001, yet the editor must show "7", and
    // confirming it must leave "0.07" as it was.
    EXPECT_EQ(TypeIntoCell(m_grid, row, 1, QStringLiteral("7")), QStringLiteral("7"));
    EXPECT_EQ(m_grid.GetTextMatrix(row, 1), "0.07");

    // "#%" is a percent format too; a column without '%' stores what is typed.
    m_grid.SetColFormat(1, "#%");
    m_grid.SetTextMatrix(++row, 1, "1");
    // The stored 1 is edited as 100, and 40 goes back as 0.4. Under "#0.00" below, the editor
    // opens on the stored "0.4" and takes 100 as it is, with no scaling.
    EXPECT_EQ(TypeIntoCell(m_grid, row, 1, QStringLiteral("40")), QStringLiteral("100"));
    EXPECT_EQ(m_grid.GetTextMatrix(row, 1), "0.4");
    m_grid.SetColFormat(1, "#0.00");
    m_grid.SetTextMatrix(++row, 1, "0.4");
    EXPECT_EQ(TypeIntoCell(m_grid, row, 1, QStringLiteral("100")), QStringLiteral("0.4"));
    EXPECT_EQ(m_grid.GetTextMatrix(row, 1), "100");
    EXPECT_TRUE(prompts.Messages().empty());
}
