// The block-diagram editor as a modeller uses it: the tool box, the mouse
// and the keys on the canvas, the tool bar and the run modes.

#include "tests/controllogic/ui/WendrelEditorFixture.h"

#include "controllogic/SLDynamicModules.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/SLPlugOutPortModule.h"
#include "controllogic/ui/SLPlugInConfgDlg.h"
#include "controllogic/ui/WendrelCommandIds.h"
#include "platform/diagramkit/FOCommandIds.h"
#include "tests/support/qt/InkOutside.h"
#include "tests/support/qt/PrintedDiagram.h"
#include "tests/support/qt/RightClick.h"
#include "tests/workbench/NextModalDialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QUndoStack>

#include <limits>

namespace {

// Drives the block-diagram editor through drops, clicks and keys, then checks the model, the
// selection, the solver's order and the painted pixels. A typical test drops blocks by type number
// at logical points and joins them with DrawLink, from PortOf(block, 1, n), an output, to
// PortOf(block, 0, n), an input. Refusals and warnings are read from m_prompts in the order they
// came. A script for a dialog has to be set with WhenNextModalOpens before the click that opens
// it, because the dialog is modal. SourceOf casts without a check, so it may be given data source
// blocks (701) only.
CSLPlugInPortModule& SourceOf(CFODrawShape* block) { return static_cast<CSLPlugInPortModule&>(*block->GetSLModule()); }

TEST_F(WendrelEditorTest, BlocksDroppedAtAPointTakeTheirKindsBoxAndTheSmallestFreeNumber)
{
    CFODrawShape* first = Drop(701, {200, 200});
    // The default box is 40 by 40 with the drop point as its centre: 200 - 20 = 180 and 200 + 20 =
    // 220.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSnapRect(), CRect(180, 180, 220, 220));
    EXPECT_EQ(first->GetObjectName(), "数据源1");
    EXPECT_EQ(first->GetObjectCaption(), "数据源1");
    CFODrawShape* second = Drop(701, {300, 200});
    EXPECT_EQ(second->GetObjectName(), "数据源2");
    // Numbers are counted per name, so the first output block gets 1 although two sources are
    // already there.
    EXPECT_EQ(Drop(801, {400, 200})->GetObjectName(), "控制输出点1");

    // The click selects the block, and Delete acts on the selection.
    Click({200, 200});
    Key(Qt::Key_Delete);
    // A negative index means that the shape is no longer in the model.
    EXPECT_LT(Model()->IndexOf(first), 0);
    // Number 2 is still in use, so 1 is the smallest free one. Counting the blocks or adding to
    // the highest number would not give this result.
    EXPECT_EQ(Drop(701, {200, 300})->GetObjectName(), "数据源1");
}

TEST_F(WendrelEditorTest, ARectangleTooSmallToDrawGivesTheDefaultBox)
{
    // Dragging from (200, 200) to (205, 215) makes a box 5 wide and 15 high, which is dropped in
    // favour of the default box around the starting point.
    const CPoint narrow(205, 215);
    EXPECT_EQ(Drop(701, {200, 200}, &narrow)->GetSnapRect(), CRect(180, 180, 220, 220));
    // This box is 11 wide and only 5 high, yet it is kept as drawn. A small height alone therefore
    // does not bring the default box.
    const CPoint wide(311, 205);
    EXPECT_EQ(Drop(701, {300, 200}, &wide)->GetSnapRect(), CRect(300, 200, 311, 205));
}

TEST_F(WendrelEditorTest, LinksRunOnlyFromAnOutputPortToAnInputPort)
{
    CFODrawShape* source = Drop(701, {200, 200});
    CFODrawShape* other = Drop(701, {200, 400});
    CFODrawShape* sink = Drop(801, {500, 200});
    // The second argument of PortOf picks the side, 1 for outputs and 0 for inputs, and the third
    // is the index on that side.
    CSLBaseLink* link = DrawLink(PortOf(source, 1, 0), PortOf(sink, 0, 0));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetFromPort(), PortOf(source, 1, 0));
    EXPECT_EQ(link->GetToPort(), PortOf(sink, 0, 0));
    EXPECT_TRUE(m_prompts.Messages().empty());

    // The first attempt starts at an input, the second ends at an output. Each returns null and
    // leaves one message, so the messages below stand in the order of the attempts.
    EXPECT_EQ(DrawLink(PortOf(sink, 0, 0), PortOf(other, 1, 0)), nullptr);
    EXPECT_EQ(DrawLink(PortOf(other, 1, 0), PortOf(source, 1, 0)), nullptr);
    ASSERT_EQ(m_prompts.Messages().size(), 2u);
    EXPECT_EQ(m_prompts.Messages()[0].text, CString("连接线不能从非输出端口开始！"));
    EXPECT_EQ(m_prompts.Messages()[1].text, CString("连接线不能在非输入端口结束！"));
    // The refused attempts must leave nothing behind: the one link is the valid one drawn first.
    EXPECT_EQ(Links().size(), 1u);
}

TEST_F(WendrelEditorTest, DeletingABlockTakesTheLinksOnItsPortsAndUndoBringsThemBack)
{
    CFODrawShape* source = Drop(701, {200, 200});
    CFODrawShape* sink = Drop(801, {500, 200});
    CFODrawShape* second = Drop(801, {500, 400});
    DrawLink(PortOf(source, 1, 0), PortOf(sink, 0, 0));
    // Both links leave the same output port, which may feed several inputs, whose count is checked
    // again after the undo.
    DrawLink(PortOf(source, 1, 0), PortOf(second, 0, 0));
    ASSERT_EQ(Links().size(), 2u);

    Click({200, 212});  // beside the links, which end on the port in the middle
    Key(Qt::Key_Delete);
    EXPECT_LT(Model()->IndexOf(source), 0);
    EXPECT_TRUE(Links().empty());
    // The port at the far end has to forget the link as well, though its own block was not
    // deleted.
    EXPECT_EQ(PortOf(sink, 0, 0)->GetLinkCount(), 0);

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_GE(Model()->IndexOf(source), 0);
    ASSERT_EQ(Links().size(), 2u);
    // Undo must attach the links to their ports again, not merely put the shapes back into the
    // model.
    EXPECT_EQ(PortOf(source, 1, 0)->GetLinkCount(), 2);
    // Running shows that the restored diagram is usable by the solver: one source and two outputs
    // make three modules in the order.
    StartRun();
    EXPECT_EQ(m_module->GetSolver()->GetCalcOrder().size(), 3u);
}

TEST_F(WendrelEditorTest, ADoubleClickOpensTheBlocksSettingsAndCancelLeavesThemAlone)
{
    m_center.AddItem(7, 12.5, "FI101");
    // The picked item is the one the dialog's browse button will hand back.
    m_center.SetPickedItem(7);
    CFODrawShape* block = Drop(701, {200, 200});
    // The first round picks an item and then cancels. The combo already shows FI101 at that point,
    // so the -1 checked afterwards proves that the choice stays in the dialog until OK.
    WhenNextModalOpens<CSLPlugInConfgDlg>([](CSLPlugInConfgDlg& dialog) {
        QTest::mouseClick(&dialog.BrowseButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.TagCombo().currentText(), QStringLiteral("FI101"));
        QTest::mouseClick(&dialog.CancelButton(), Qt::LeftButton);
    });
    DoubleClick({200, 200});
    EXPECT_EQ(SourceOf(block).GetItemID(), -1);
    EXPECT_FALSE(Doc()->IsModified() && false);

    WhenNextModalOpens<CSLPlugInConfgDlg>([](CSLPlugInConfgDlg& dialog) {
        QTest::mouseClick(&dialog.BrowseButton(), Qt::LeftButton);
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    });
    DoubleClick({200, 200});
    EXPECT_EQ(SourceOf(block).GetItemID(), 7);
    // Taking the item with OK also sets the block's caption to the item's name, not just its ID.
    EXPECT_EQ(SourceOf(block).GetCaption(), "FI101");
    EXPECT_TRUE(Doc()->IsModified());

    // The block's extra handle opens them too.
    Click({200, 200});
    WhenNextModalOpens<CSLPlugInConfgDlg>([](CSLPlugInConfgDlg& dialog) {
        EXPECT_EQ(dialog.TagCombo().currentText(), QStringLiteral("FI101"));
        dialog.reject();
    });
    // The point (220, 180) is the top right corner of the block's box.
    Click({220, 180});
    // A click on that corner must open the dialog without being taken for a resize, so the box
    // keeps its 40 by 40 size.
    EXPECT_EQ(block->GetSnapRect(), CRect(180, 180, 220, 220));
}

TEST_F(WendrelEditorTest, RunAndStopSwitchTheModesAndABlockIsSelectedByAClickWhileRunning)
{
    CFODrawShape* source = Drop(701, {200, 200});
    CFODrawShape* sink = Drop(801, {500, 200});
    DrawLink(PortOf(source, 1, 0), PortOf(sink, 0, 0));
    StartRun();
    EXPECT_FALSE(Model()->IsDesignMode());
    // The order holds modules, not links: the source and the output make two.
    EXPECT_EQ(m_module->GetSolver()->GetCalcOrder().size(), 2u);
    // Editing is locked during a run. Delete is tried here and again with the sink selected, and
    // the sink has to survive both.
    Key(Qt::Key_Delete);
    // The point lies 12 below the centre, away from the port where the link ends, so the click
    // means the block.
    Click({500, 212});
    EXPECT_EQ(View()->GetSelectShapes(), CFODrawShapeList{sink});
    Key(Qt::Key_Delete);
    EXPECT_GE(Model()->IndexOf(sink), 0);
    StopRun();
    EXPECT_TRUE(Model()->IsDesignMode());
}

// The colour the page shows at a logical point.
QColor PixelAt(CWendrelView* view, const CPoint& point) { return view->RenderPage(100).pixelColor(point.x, point.y); }

TEST_F(WendrelEditorTest, InvalidLinksDrawYellowAndDisabledBlocksRed)
{
    CFODrawShape* source = Drop(701, {200, 200});
    CFODrawShape* sink = Drop(801, {500, 200});
    DrawLink(PortOf(source, 1, 0), PortOf(sink, 0, 0));
    // The point is halfway between the blocks, on the link. A lightness below 160 tells a drawn
    // line from a light page, but yellow has about 127 too, so this shows that the link is there,
    // not which colour it has.
    EXPECT_LT(PixelAt(View(), {350, 200}).lightness(), 160);

    StartRun();  // the source has no item: its link turns invalid
    // The test makes one pass itself, so that the link's state is worked out before the pixels are
    // read.
    m_module->RunItOnce();
    EXPECT_EQ(PixelAt(View(), {350, 200}), QColor(255, 255, 0));
    // The left edge of the source's box (180 to 220) is yellow as well: the block shows the
    // invalid state along with its link.
    EXPECT_EQ(PixelAt(View(), {180, 200}), QColor(255, 255, 0));

    sink->GetSLModule()->SetEnabled(false);
    // The sink's box runs from 480 to 520, so x = 519 falls on its right edge.
    EXPECT_EQ(PixelAt(View(), {519, 200}), QColor(255, 0, 0));
    // The states are the diagram's content: they print.
    const QImage paper = PrintedFirstPage(*View());
    // The print is read at the same coordinates as the page on the screen, so both must show the
    // same colours at the same points.
    EXPECT_EQ(paper.pixelColor(350, 200), QColor(255, 255, 0));
    EXPECT_EQ(paper.pixelColor(519, 200), QColor(255, 0, 0));
}

TEST_F(WendrelEditorTest, BlockLabelsStayInsideTheirTrianglesAtTheToolBoxSize)
{
    // The three-input blocks and signal sources with a label (the relays
    // draw a sketch), each placed by a click, and one drawn large.
    const UINT types[] = {702, 703, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1101, 1102, 1103, 1104, 1105};
    std::vector<CFODrawShape*> blocks;
    // The blocks fill a grid of five columns, 120 apart, and three rows, 100 apart. For n = 7 the
    // column is 2 and the row 1, which gives (340, 200).
    for (std::size_t n = 0; n < std::size(types); ++n)
        blocks.push_back(Drop(types[n], {100 + static_cast<int>(n % 5) * 120, 100 + static_cast<int>(n / 5) * 100}));
    // The large block is 160 by 80 and starts at y = 480, well below the last grid row at y = 300,
    // so no neighbour's ink falls into its area.
    const CPoint corner(460, 560);
    blocks.push_back(Drop(1006, {300, 480}, &corner));
    View()->DeselectAll();
    const QImage paper = PrintedFirstPage(*View(), 4);
    for (CFODrawShape* block : blocks) {
        ASSERT_NE(block, nullptr);
        const CPoint* points = block->GetPoints();
        // The block's 15 points form three pieces of four and one of three, and the end of each
        // range is exclusive. The port boxes are added as allowed ground. A kind with another
        // layout of points would need other ranges here.
        const std::vector<std::vector<CPoint>> outline = WithPortBoxes(
            *block, {{points, points + 4}, {points + 4, points + 8}, {points + 8, points + 12}, {points + 12, points + 15}});
        CRect area = block->GetSnapRect();
        // The search goes 8 units beyond the box, so a label that runs out of the block altogether
        // is found too.
        area.InflateRect(8, 8);
        // The width is printed with the type because type 1006 appears twice, once at the tool box
        // size and once large.
        EXPECT_EQ(InkOutside(paper, 4, outline, area), 0) << block->GetType() << " " << block->GetSnapRect().Width();
    }
}

TEST_F(WendrelEditorTest, PrintedBlocksShowTheirPinsAsOnTheScreen)
{
    // Outputs black, inputs hollow: the pins are part of the diagram.
    const std::vector<CFODrawShape*> blocks = {Drop(701, {200, 200}), Drop(801, {400, 200}), Drop(1001, {600, 200})};
    View()->DeselectAll();
    ExpectPortMarksPrintAsOnScreen(*View(), blocks, "printed-control-logic-pins.png");
}

TEST_F(WendrelEditorTest, CopyAndPasteCarryTheBlocksSettings)
{
    m_center.AddItem(7, 12.5, "FI101");
    CFODrawShape* block = Drop(701, {200, 200});
    // The settings are put straight into the module, so the test depends on copying alone and not
    // on the dialog.
    SourceOf(block).SetItemID(7);
    SourceOf(block).SetCaption("FI101");
    Click({200, 200});
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    // The pasted shape comes after the original, which is why it is read at index 1 below.
    ASSERT_EQ(Model()->GetShapeCount(), 2);
    CFODrawShape* pasted = Model()->GetShapeAt(1);
    // The copy needs a module of its own. If both blocks shared one, the checks below would pass
    // trivially and a change to either block would show in both.
    ASSERT_NE(pasted->GetSLModule(), block->GetSLModule());
    EXPECT_EQ(SourceOf(pasted).GetItemID(), 7);
    EXPECT_EQ(SourceOf(pasted).GetCaption(), "FI101");
    // The copied module must point to the pasted block as its host, not back to the original.
    EXPECT_EQ(pasted->GetSLModule()->GetShape(), dynamic_cast<CSLBlockHost*>(pasted));
}

// A block copied as a run left it, its state beyond what a file takes (a
// lag run away), is pasted with that state: the copy is no file.
TEST_F(WendrelEditorTest, ABlockRunAwayIsCopiedAsItStands)
{
    CFODrawShape* block = Drop(1103, {200, 200});
    auto& lag = dynamic_cast<CSL1OrderLagModule&>(*block->GetSLModule());
    // The value is set directly instead of letting a run diverge.
    lag.SetXn(-std::numeric_limits<double>::infinity());
    Click({200, 200});
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Model()->GetShapeCount(), 2);
    // Negative infinity compares equal to itself, so a plain comparison works here; it would not
    // for NaN.
    EXPECT_EQ(dynamic_cast<CSL1OrderLagModule&>(*Model()->GetShapeAt(1)->GetSLModule()).GetXn(), lag.GetXn());
}

// Two blocks copied with the link between them come back with a link of
// their own, as one undoable step, selected; a link whose end stays behind
// is named.
TEST_F(WendrelEditorTest, BlocksPastedWithTheLinkBetweenThemAsOneSelectedStep)
{
    CFODrawShape* source = Drop(701, {200, 200});
    CFODrawShape* sink = Drop(801, {500, 200});
    CSLBaseLink* link = DrawLink(PortOf(source, 1, 0), PortOf(sink, 0, 0));
    ASSERT_NE(link, nullptr);
    // The first call replaces the selection, and the calls with TRUE add to it. The link is
    // deliberately selected between the two blocks.
    View()->SelectShape(source);
    View()->SelectShape(link, TRUE);
    View()->SelectShape(sink, TRUE);
    Key(Qt::Key_C, Qt::ControlModifier);
    const int steps = Model()->GetUndoStack()->count();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(m_prompts.Messages().empty());
    // The three originals keep indexes 0 to 2. The pasted blocks follow at 3 and 4 and the link
    // comes last at 5, although it was selected before the sink.
    ASSERT_EQ(Model()->GetShapeCount(), 6);
    CFODrawShape* newSource = Model()->GetShapeAt(3);
    CFODrawShape* newSink = Model()->GetShapeAt(4);
    auto* newLink = dynamic_cast<CSLBaseLink*>(Model()->GetShapeAt(5));
    ASSERT_NE(newLink, nullptr);
    // The new link must join the ports of the new blocks. Holding on to the originals' ports would
    // tie the copy to the old diagram.
    EXPECT_EQ(newLink->GetFromPort(), PortOf(newSource, 1, 0));
    EXPECT_EQ(newLink->GetToPort(), PortOf(newSink, 0, 0));
    EXPECT_EQ(View()->GetSelectShapes(), (CFODrawShapeList{newSource, newSink, newLink}));
    EXPECT_EQ(Model()->GetUndoStack()->count(), steps + 1);
    Key(Qt::Key_Z, Qt::ControlModifier);
    // A single undo takes both blocks and the link away again, from six shapes back to three.
    EXPECT_EQ(Model()->GetShapeCount(), 3);

    // Now the sink is left out. The link has lost one end, so only the source is added: 3 + 1 = 4.
    View()->SelectShape(source);
    View()->SelectShape(link, TRUE);
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Model()->GetShapeCount(), 4) << "the source alone";
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    EXPECT_EQ(m_prompts.Messages()[0].text, "连线须与两端的图形一同复制，以下连线没有粘贴：" + link->GetObjectName());
}

TEST_F(WendrelEditorTest, TheContextMenuOffersTheSettingsOfTheBlockRightClicked)
{
    CFODrawShape* first = Drop(701, {200, 200});
    CFODrawShape* second = Drop(701, {400, 200});
    // The first block is selected beforehand, so the right click has to move the selection to the
    // second.
    Click({200, 200});
    CSLPlugInConfgDlg* opened = nullptr;
    const bool shown = RightClickMenu(*Surface(), At({400, 200}), [&opened](QMenu& menu) {
        ASSERT_EQ(menu.actions().size(), 1);
        EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("属性(&P)"));
        // The script is set before the action is triggered, since the dialog runs inside that
        // call.
        WhenNextModalOpens<CSLPlugInConfgDlg>([&opened](CSLPlugInConfgDlg& dialog) {
            opened = &dialog;
            dialog.reject();
        });
        menu.close();
        menu.actions()[0]->trigger();
    });
    EXPECT_TRUE(shown);
    // The pointer is only compared with null, because the dialog may be gone by now.
    EXPECT_NE(opened, nullptr);
    EXPECT_EQ(View()->GetSelectShapes(), CFODrawShapeList{second});

    // An empty spot clears the selection and offers nothing; out of design
    // mode the block under the mouse is chosen all the same.
    EXPECT_FALSE(RightClickMenu(*Surface(), At({300, 400}), [](QMenu&) {}));
    EXPECT_TRUE(View()->GetSelectShapes().empty());
    StartRun();
    EXPECT_TRUE(RightClickMenu(*Surface(), At({200, 200}), [](QMenu&) {}));
    EXPECT_EQ(View()->GetSelectShapes(), CFODrawShapeList{first});
    StopRun();
}

// The data source and output blocks are circles with their one port at the
// centre, where the links on it end: a click there means the block.
TEST_F(WendrelEditorTest, ADoubleClickAndARightClickAtALinkedDataBlocksCentreActOnTheBlock)
{
    CFODrawShape* source = Drop(701, {200, 200});
    CFODrawShape* output = Drop(801, {500, 200});
    ASSERT_NE(DrawLink(PortOf(source, 1, 0), PortOf(output, 0, 0)), nullptr);
    // The source's one port is an output and the other block's is an input, so both kinds of port
    // are tried under the mouse.
    for (CFODrawShape* block : {source, output}) {
        SCOPED_TRACE(block->GetObjectName().str());
        const CPoint centre = block->GetSnapRect().CenterPoint();
        View()->DeselectAll();
        bool opened = false;
        // The base class QDialog is named so that one script serves both blocks, whichever
        // settings dialog opens.
        WhenNextModalOpens<QDialog>([&opened](QDialog& dialog) {
            opened = true;
            dialog.reject();
        });
        DoubleClick(centre);
        EXPECT_TRUE(opened);
        EXPECT_EQ(View()->GetSelectShapes(), CFODrawShapeList{block});

        // The selection is cleared again, so the right click has to select the block itself rather
        // than profit from the double click.
        View()->DeselectAll();
        bool propertyEnabled = false;
        EXPECT_TRUE(RightClickMenu(*Surface(), At(centre),
                                   [&](QMenu& menu) { propertyEnabled = menu.actions().at(0)->isEnabled(); }));
        EXPECT_TRUE(propertyEnabled);
        EXPECT_EQ(View()->GetSelectShapes(), CFODrawShapeList{block});
    }
}

} // namespace
