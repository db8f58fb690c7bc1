/*
 * Tests the rule diagram editor from the user's side: nodes and links are drawn with the mouse,
 * settings go in through the real dialogs, and results are read from the model, the message list,
 * the archive bytes and the pixels. Tests based on the fixture share its running application and
 * module, while the two node tests need only the data model. Where the look matters, the ink on
 * the canvas and on a printed page is measured against the same text drawn alone. Such
 * measurements come after the selection is dropped and the canvas refreshed.
 */
#include "tests/scoring/ui/RuleDiagramEditorFixture.h"

#include "tests/scoring/ui/ActionInput.h"
#include "tests/support/qt/UserInput.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/qt/InkOutside.h"
#include "tests/support/qt/PrintedDiagram.h"
#include "tests/support/qt/Screenshot.h"
#include "tests/workbench/NextModalDialog.h"

#include "platform/afx/ArchiveException.h"
#include "platform/diagramkit/FOClipboard.h"
#include "platform/diagramkit/FOPCanvasCore.h"
#include "scoring/LogicConnectorFunction.h"
#include "scoring/OperationNormalRule.h"
#include "scoring/ScoringState.h"
#include "scoring/ui/AdapterConfigDlg.h"
#include "scoring/ui/OpeartionRuleSetDlg.h"
#include "scoring/ui/OperationStepShapes.h"
#include "scoring/ui/OperationStateDlg.h"
#include "scoring/ui/RuleDiagramTypes.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QUndoStack>

namespace {

// The result is a logical point, which the fixture's Click and DoubleClick convert to widget
// coordinates themselves.
CPoint Centre(const CFODrawShape* shape)
{
    return shape->GetSnapRect().CenterPoint();
}

// Returns the live rule of the shape, not a copy, so a change made here is seen by the dialogs and
// the run, and its address can serve as its identity. The shape must be a step: the reference cast
// throws std::bad_cast for a gate or a connector.
COperationRule& RuleOf(CFODrawShape* step)
{
    return *dynamic_cast<COperationStepShape&>(*step).GetRule();
}

// Counts exact matches of the whole text, so other messages shown in the same test do not disturb
// the result.
int CountOf(const ScriptedPrompts& prompts, const char* text)
{
    int count = 0;
    for (const ScriptedPrompts::Shown& shown : prompts.Messages())
        count += shown.text == text ? 1 : 0;
    return count;
}

} // namespace

TEST_F(RuleDiagramEditorTest, TheToolBoxDrawsStepsGatesAndConnectorsJoinedOnlyFromOutputsToInputs)
{
    // The boxes are wide enough to be used as drawn, and they do not overlap, so each later drag
    // starts and ends on the port it is meant for.
    CFODrawShape* first = Drop(kBasicalOperationType, {100, 100}, {220, 160});
    CFODrawShape* gate = Drop(kLogicAndType, {300, 100}, {360, 160});
    CFODrawShape* second = Drop(kBasicalOperationType, {440, 100}, {560, 160});
    CFODrawShape* sink = Drop(kLogicSinkType, {100, 260}, {180, 290});
    CFODrawShape* source = Drop(kLogicSourceType, {300, 260}, {380, 290});
    CFODrawShape* ordered = Drop(kOperationActionSortType, {440, 240}, {560, 300});
    for (CFODrawShape* node : {first, gate, second, sink, source, ordered})
        ASSERT_NE(node, nullptr);
    EXPECT_EQ(gate->GetType(), kLogicAndType);
    EXPECT_EQ(first->GetSnapRect(), CRect(100, 100, 220, 160));

    // In PortOf, direction 0 is an input and 1 an output. The last argument picks between the
    // inputs of a gate, counted from 0.
    ASSERT_NE(DrawLink(PortOf(first, 1), PortOf(gate, 0, 0)), nullptr);
    ASSERT_NE(DrawLink(PortOf(gate, 1), PortOf(second, 0)), nullptr);
    ASSERT_NE(DrawLink(PortOf(second, 1), PortOf(sink, 0)), nullptr);
    ASSERT_NE(DrawLink(PortOf(source, 1), PortOf(ordered, 0)), nullptr);
    // Ending on an output or starting on an input: refused, one message each.
    EXPECT_EQ(DrawLink(PortOf(ordered, 1), PortOf(first, 1)), nullptr);
    EXPECT_EQ(DrawLink(PortOf(gate, 0, 1), PortOf(ordered, 0)), nullptr);
    // The two refused drags give two messages and leave the four good links as they were.
    EXPECT_EQ(CountOf(m_prompts, "连接线方向错误！"), 2);
    EXPECT_EQ(Links().size(), 4u);
    EXPECT_TRUE(Doc()->IsModified());

    // The run binds the six nodes in shape order; the three steps are the
    // first phase's operation rules.
    Scoring().scorePhases.emplace_back();
    // The phase has to exist before this call, because the rules are looked for in scorePhases[0]
    // afterwards.
    ASSERT_EQ(m_module->DoInitialize(), TRUE);
    EXPECT_EQ(m_module->GetModuleList().size(), 6u);
    // Addresses are compared, so the phase must refer to the rules inside the shapes. The order is
    // that of drawing: the ordered step comes last because it was dropped last, and the gate and
    // connectors add no rule.
    EXPECT_EQ(Scoring().scorePhases[0].operationRules,
              (std::vector<COperationRule*>{&RuleOf(first), &RuleOf(second), &RuleOf(ordered)}));
}

TEST(RuleDiagramNodeTest, ASmallOrEmptyBoxBecomesTheSquareAroundItsCorner)
{
    // The square reaches 15 units to each side of the corner: (50, 60) gives 35 to 65 across and
    // 45 to 75 down. A box 10 wide is replaced even at 19 high, while one 11 wide is kept at only
    // 5 high, so it is the width that these cases pin down.
    const struct {
        CRect drawn;
        CRect placed;
    } cases[] = {
        {{50, 60, 50, 60}, {35, 45, 65, 75}},        // a click
        {{50, 60, 60, 79}, {35, 45, 65, 75}},        // 10 wide, 19 high
        {{50, 60, 61, 65}, {50, 60, 61, 65}},        // 11 x 5 is used
        {{200, 100, 80, 40}, {80, 40, 200, 100}},    // drawn backwards
    };
    for (const auto& c : cases)
        EXPECT_EQ(draskel::CExtDataModel::NodeBox(c.drawn), c.placed) << c.drawn.left << ", " << c.drawn.right;
}

TEST(RuleDiagramNodeTest, EveryNodeKeepsItsOutlineAndPortsInItsBox)
{
    // The parallel node is the odd one: its outline stops at x = 130, although the box drawn runs
    // on to 220. Its outputs therefore sit at 130, which is why the expected right edge is listed
    // for each kind.
    const struct {
        UINT type;
        int ports;
        int rightmost; // the outline's largest x
    } kinds[] = {
        {kBasicalOperationType, 2, 220}, {kParallelType, 3, 130},    {kLogicAndType, 3, 220},
        {kLogicOrType, 3, 220},          {kOperationActionSortType, 2, 220}, {kLogicSourceType, 1, 220},
        {kLogicSinkType, 1, 220},
    };
    draskel::CExtDataModel model;
    const CRect drawn(100, 100, 220, 160);
    for (const auto& kind : kinds) {
        // Each kind gets a fresh copy of the box, so drawn stays unchanged as the reference for
        // the checks below.
        CRect box = drawn;
        CFODrawShape* node = model.AddShapeByType(kind.type, box);
        ASSERT_NE(node, nullptr) << kind.type;
        // Starts at the left edge and is pushed right by the outline points, so it ends as the
        // outline's real right side, not that of the box.
        int rightmost = drawn.left;
        for (int n = 0; n < node->GetPointCount(); ++n) {
            const CPoint point = node->GetPoints()[n];
            EXPECT_TRUE(point.x >= drawn.left && point.x <= drawn.right && point.y >= drawn.top &&
                        point.y <= drawn.bottom)
                << kind.type << " point " << n;
            rightmost = std::max(rightmost, static_cast<int>(point.x));
        }
        EXPECT_EQ(rightmost, kind.rightmost) << kind.type;
        // Inputs on the left edge, outputs on the right edge of the outline.
        ASSERT_EQ(node->GetPortsCount(), kind.ports) << kind.type;
        for (int n = 0; n < node->GetPortsCount(); ++n) {
            const auto* port = dynamic_cast<COperationPortShape*>(node->GetPortAt(n));
            ASSERT_NE(port, nullptr);
            // For the parallel node this asks for inputs at x = 100 and outputs at x = 130. For
            // the other kinds with an output it is 220.
            EXPECT_EQ(port->GetSpotPoint().x, port->GetDirection() == 0 ? drawn.left : rightmost)
                << kind.type << " port " << n;
        }
    }
}

TEST_F(RuleDiagramEditorTest, GateWordsStayInsideTheirTrianglesAtTheToolBoxSize)
{
    // The first two gates are placed by a click and so get the 30 by 30 square, the tightest room
    // for the word. The third is drawn at 120 by 90 for comparison.
    const std::vector<CFODrawShape*> gates = {Drop(kLogicAndType, {200, 200}), Drop(kLogicOrType, {300, 200}),
                                              Drop(kLogicAndType, {400, 200}, {520, 290})};
    View()->DeselectAll();
    const QImage paper = PrintedFirstPage(*View(), 4);
    for (CFODrawShape* gate : gates) {
        ASSERT_NE(gate, nullptr);
        // The searched area reaches 8 units past the box, so a word that spills just over the edge
        // is found as well.
        CRect area = gate->GetSnapRect();
        area.InflateRect(8, 8);
        // Ink is allowed inside the gate's outline and its port boxes. Anything else within the
        // area counts as a spill.
        EXPECT_EQ(InkOutside(paper, 4, WithPortBoxes(*gate, {gate->GetPointArray()}), area), 0)
            << gate->GetType() << " " << gate->GetSnapRect().Width();
    }
}

TEST_F(RuleDiagramEditorTest, PrintedRulesShowTheirPortsAsOnTheScreen)
{
    // One node of each family is drawn: a plain step, a gate, a connector and an ordered step.
    const std::vector<CFODrawShape*> nodes = {
        Drop(kBasicalOperationType, {100, 100}, {220, 160}), Drop(kLogicAndType, {300, 100}, {360, 160}),
        Drop(kLogicSinkType, {440, 115}, {520, 145}), Drop(kOperationActionSortType, {600, 100}, {720, 160})};
    View()->DeselectAll();
    ExpectPortMarksPrintAsOnScreen(*View(), nodes, "printed-rule-ports.png");
}

TEST_F(RuleDiagramEditorTest, DoubleClickOpensTheDialogsOfStepsAndConnectorsOnly)
{
    CFODrawShape* step = Drop(kBasicalOperationType, {100, 100}, {220, 160});
    CFODrawShape* gate = Drop(kLogicAndType, {300, 100}, {360, 160});
    CFODrawShape* sink = Drop(kLogicSinkType, {100, 260}, {180, 290});
    ASSERT_TRUE(step && gate && sink);
    // Drawing the nodes has already changed the document. Clearing the flag lets the checks below
    // show what the dialogs alone do to it.
    Doc()->SetModifiedFlag(false);

    EXPECT_TRUE(ModalsDuring([&] { DoubleClick(Centre(gate)); }).empty());

    // This handler only looks and leaves the dialog open, so ModalsDuring rejects it. That is the
    // cancelled case, after which the document must still count as unmodified.
    const auto connector = [](QDialog& dialog) {
        auto* adapter = dynamic_cast<CAdapterConfigDlg*>(&dialog);
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(adapter->DirectionText().text(), "TO");
        EXPECT_EQ(adapter->Group().title(), "SINK");
    };
    EXPECT_EQ(ModalsDuring([&] { DoubleClick(Centre(sink)); }, connector), std::vector<std::string>{"转接符配置"});
    EXPECT_FALSE(Doc()->IsModified());

    // The button is pressed with ::Click, the helper for widgets. Without the leading colons the
    // name would find the fixture's own Click, which takes a point on the canvas.
    const auto setOrderScore = [](QDialog& dialog) {
        auto* settings = dynamic_cast<COpeartionRuleSetDlg*>(&dialog);
        ASSERT_NE(settings, nullptr);
        TypeIntoCell(settings->Grid(), 1, COpeartionRuleSetDlg::kOrderScoreCol, "5");
        ::Click(settings->OkButton());
    };
    EXPECT_EQ(ModalsDuring([&] { DoubleClick(Centre(step)); }, setOrderScore),
              std::vector<std::string>{"操作步骤设置"});
    EXPECT_DOUBLE_EQ(RuleOf(step).orderScore, 5.0);
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(RuleDiagramEditorTest, PasteTakesRuleDiagramShapesOnly)
{
    CFODrawShape* step = Drop(kBasicalOperationType, {100, 100}, {220, 160});
    ASSERT_NE(step, nullptr);
    // The clipboard is one shared object, so it is emptied to keep shapes copied elsewhere out of
    // the first paste.
    CFOClipboard::Get().Clear();
    View()->OnFOPEditPaste();
    EXPECT_EQ(Model()->GetShapeCount(), 1);

    // The click selects the step, and the copy takes what is selected.
    Click(Centre(step));
    View()->OnFOPEditCopy();
    View()->OnFOPEditPaste();
    ASSERT_EQ(Model()->GetShapeCount(), 2);
    CFODrawShape* pasted = Model()->GetShapeAt(1);
    ASSERT_NE(dynamic_cast<CBasicalOperationShape*>(pasted), nullptr);
    // The pasted step must have a rule of its own. With a shared one, editing the copy would
    // change the original too.
    EXPECT_NE(&RuleOf(pasted), &RuleOf(step));
    EXPECT_EQ(pasted->GetPortsCount(), 2);

    // Another diagram's shapes on the kit's clipboard are refused, all of
    // them, with a word.
    CFODataModel otherModel;
    CFOPCanvasCore otherCanvas;
    otherCanvas.SetCurrentModel(&otherModel);
    CRect box(10, 10, 50, 50);
    otherCanvas.SelectShape(otherModel.AddShapeByType(FO_COMP_ELLIPSE, box));
    // A shape of a kind no rule diagram has (a pump's type).
    CFODrawShape* stranger = otherModel.AddShapeByType(FO_COMP_RECTANGLE, box);
    stranger->SetType(1304);
    // TRUE adds the shape to the selection instead of replacing it, so the ellipse and the
    // stranger are copied together.
    otherCanvas.SelectShape(stranger, TRUE);
    otherCanvas.OnFOPEditCopy();
    View()->OnFOPEditPaste();
    // Two shapes were on the clipboard, yet none arrives and the message comes once: the paste is
    // refused as a whole and not shape by shape.
    EXPECT_EQ(Model()->GetShapeCount(), 2);
    EXPECT_EQ(CountOf(m_prompts, "复制的图形中有不属于这种图的图形（来自另一种图），没有粘贴。"), 1);
}

TEST_F(RuleDiagramEditorTest, DuringARunStepsShowWaitingInProgressAndCompleteAndTheProgressListFollows)
{
    CFODrawShape* first = Drop(kBasicalOperationType, {100, 100}, {220, 160});
    CFODrawShape* second = Drop(kBasicalOperationType, {300, 100}, {420, 160});
    ASSERT_TRUE(first && second);
    ASSERT_NE(DrawLink(PortOf(first, 1), PortOf(second, 0)), nullptr);
    // The first step waits for the valve to open at the fourth sample.
    const int valve = m_agent.AddTag("FV-101", {}, [](int n) { return n >= 3 ? 60.0 : 0.0; });
    RuleOf(first).actions.push_back({kActionOpen, "FV-101", valve, 0.0, false});
    ScorePhase& phase = Scoring().scorePhases.emplace_back();
    phase.name = "开车";
    phase.minutes = 1;

    ASSERT_EQ(m_module->DoInitialize(), TRUE);
    m_agent.newSample = 0;
    m_module->Begin();
    // Begin takes the diagram out of design mode, and End at the bottom of the test puts it back.
    EXPECT_FALSE(Model()->IsDesignMode());
    m_module->ShowOperationState();
    COperationStateDlg* progress = m_service.GetOperationStateDlg();
    ASSERT_NE(progress, nullptr);

    // Each point lies 8 units in from the lower right corner of its step, for example (220 - 8,
    // 160 - 8). There the background colour shows, clear of the frame and the caption.
    const CPoint inFirst(212, 152);
    const CPoint inSecond(412, 152);
    const QColor white(255, 255, 255), green(0, 255, 0), grey(169, 169, 169);
    EXPECT_EQ(ShownAt(inFirst), white);
    EXPECT_EQ(ShownAt(inSecond), white);
    // Runs passes until the rule reaches the state, at most 20, so a rule that gets stuck fails
    // the test instead of hanging it. If the state is already reached, no pass is run. The ASSERT
    // leaves only this lambda, and the caller goes on.
    const auto stepUntil = [&](const COperationRule& rule, int state) {
        for (int step = 0; step < 20 && rule.state != state; ++step) {
            m_module->RunItOnce();
            m_agent.newSample = 1;
            m_timers.Step();
        }
        ASSERT_EQ(rule.state, state);
    };
    // Reads the colour from the grid's model instead of the screen, so the row need not be
    // visible.
    const auto progressRowGreen = [&](int row) {
        return progress->Grid().GridModel().CellIndex(row, 1).data(Qt::BackgroundRole).value<QColor>() == green;
    };

    // The order of the waits follows the link: the first step has to be complete before the second
    // is awaited in progress.
    stepUntil(RuleOf(first), kRuleInProgress);
    EXPECT_EQ(ShownAt(inFirst), green);
    EXPECT_EQ(ShownAt(inSecond), white);
    EXPECT_TRUE(progressRowGreen(1));
    stepUntil(RuleOf(first), kRuleComplete);
    EXPECT_EQ(ShownAt(inFirst), grey);
    stepUntil(RuleOf(second), kRuleInProgress);
    EXPECT_EQ(ShownAt(inSecond), green);
    EXPECT_TRUE(progressRowGreen(2));
    // The highlight has to move on, not spread: row 1 loses its green when row 2 gains it.
    EXPECT_FALSE(progressRowGreen(1));
    stepUntil(RuleOf(second), kRuleComplete);
    EXPECT_EQ(ShownAt(inSecond), grey);

    m_module->End();
    EXPECT_TRUE(Model()->IsDesignMode());
}

TEST_F(RuleDiagramEditorTest, ALongActionTextWrapsWithinItsStep)
{
    CFODrawShape* step = Drop(kBasicalOperationType, {100, 100}, {220, 160});
    ASSERT_NE(step, nullptr);
    OperationAction opening{kActionOpen, "FV201-阀门开度", -1, 25.0, true};
    RuleOf(step).actions.push_back(opening);
    // Called for its effect only: it brings the canvas up to date before the grab, and the colour
    // is not used.
    ShownAt(Centre(step));
    const QImage shown = Surface()->grab().toImage();
    // Text pixels in a band of the step's box.
    const auto inked = [&](int top, int bottom, int left, int right) {
        // Takes one sample per logical unit and counts it as text when its lightness is below 128,
        // half of the scale.
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += shown.pixelColor(At({x, y}) * Surface()->devicePixelRatio()).lightness() < 128 ? 1 : 0;
        return count;
    };
    // The step spans y = 100 to 160, so ink between 126 and 142 can only come from a caption that
    // went on below its first line.
    EXPECT_GT(inked(126, 142, 110, 210), 0) << "the text goes on on a second line";
    // The strip from x = 211 to 216 lies inside the frame at 220, so the frame itself is not
    // counted and any ink here would be text running too far.
    EXPECT_EQ(inked(110, 150, 211, 216), 0) << "and keeps off the right edge";
    EXPECT_TRUE(SaveScreenshotWhenAsked(*DiagramFrame(), "scoring-step-caption.png"));
}

// The ink of a text drawn alone in the steps' caption font, one unit a
// pixel.
double InkOfText(const CString& text)
{
    // The image is far larger than a caption, so nothing is clipped and the result is the full ink
    // to compare with.
    QImage alone(600, 200, QImage::Format_ARGB32);
    alone.fill(Qt::white);
    QPainter painter(&alone);
    CDC dc(&painter);
    CFont font;
    font.m_nHeight = 13;
    dc.SelectFont(font);
    dc.DrawText(text, CRect(0, 0, 600, 200), 0);
    // The painter is ended before the image is measured, so that the drawing is finished.
    painter.end();
    return InkIn(alone, alone.rect());
}

// The ink within a logical rectangle of the diagram as the canvas shows it
// and as it prints (one unit a pixel), and the printed page.
struct ShownInk {
    double screen;
    double paper;
    QImage paperImage;
};

// Printed pixels per logical unit in each direction, so one square unit covers 4 x 4 = 16 pixels
// on paper.
constexpr int kPaperScale = 4;

ShownInk InkShownOn(CFODrawView& view, const CRect& area, const QString& pdfPath)
{
    QWidget& surface = *view.GetCanvasViewport();
    const QImage screen = surface.grab().toImage();
    const QPoint corner = ToQPoint(view.FOLPtoDP(area.TopLeft())) * surface.devicePixelRatio();
    // The middle value is only a place for the paper ink, which can be worked out once the page
    // image is there.
    ShownInk ink{InkIn(screen, QRect(corner, QSize(area.Width(), area.Height()))), 0.0,
                 PrintedPdfPage(view, pdfPath, kPaperScale)};
    EXPECT_FALSE(ink.paperImage.isNull());
    // The rectangle is scaled up to page pixels and the sum scaled down by 16, so that 480 on the
    // page becomes 30 and compares directly with the screen.
    ink.paper = InkIn(ink.paperImage, QRect(area.left * kPaperScale, area.top * kPaperScale,
                                            area.Width() * kPaperScale, area.Height() * kPaperScale)) /
                (kPaperScale * kPaperScale);
    return ink;
}

// The printed node with a margin of 10 units, for docs/screenshots.
void SavePrintedWhenAsked(const QImage& paper, const CRect& box, const char* fileName)
{
    // Without a path for the file nothing is saved, and the test's result does not depend on it.
    if (const std::optional<QString> shot = ScreenshotPath(fileName)) {
        EXPECT_TRUE(paper.copy((box.left - 10) * kPaperScale, (box.top - 10) * kPaperScale,
                               (box.Width() + 20) * kPaperScale, (box.Height() + 20) * kPaperScale)
                        .save(*shot));
    }
}

TEST_F(RuleDiagramEditorTest, AStepPlacedByAClickGrowsToShowItsWholeTextOnScreenAndPaper)
{
    CFODrawShape* step = Drop(kBasicalOperationType, {200, 200});
    ASSERT_NE(step, nullptr);
    // A click at (200, 200) gives the square of 15 units to each side, which is too small for the
    // two actions entered next.
    EXPECT_EQ(step->GetSnapRect(), CRect(185, 185, 215, 215));
    const auto addTwoActions = [this](QDialog& dialog) {
        auto* settings = dynamic_cast<COpeartionRuleSetDlg*>(&dialog);
        ASSERT_NE(settings, nullptr);
        // The handler for the inner dialog is set before the cell button is clicked, because that
        // click opens the dialog and the code after it has to wait until the dialog is closed.
        WhenNextModalOpens<CActionConfigDlg>([this](CActionConfigDlg& actions) {
            AddAction(actions, m_agent, kActionAdjust, "FV-101", "50", "1");
            AddAction(actions, m_agent, kActionOpen, "XV-102开关", "", "1");
            ::Click(actions.OkButton());
        });
        ClickCellButton(settings->Grid(), 1, COpeartionRuleSetDlg::kActionsCol);
        ::Click(settings->OkButton());
    };
    ModalsDuring([&] { DoubleClick(Centre(step)); }, addTwoActions);
    const CString text = RuleOf(step).GetDisplayText();
    ASSERT_EQ(RuleOf(step).actions.size(), 2u) << text.str();
    // The box keeps its corner; the ports stay at the middles of its sides.
    const CRect box = step->GetSnapRect();
    EXPECT_EQ(box.TopLeft(), CPoint(185, 185));
    // The output port must have moved with the growing box: it is expected on the new right side
    // at half the new height.
    EXPECT_EQ(PortOf(step, 1)->GetSpotPoint(), CPoint(box.right, box.CenterPoint().y));

    // Inside its frame the step shows the ink of its whole text.
    const double whole = InkOfText(text);
    // Three units are cut off on each side to keep the frame's own ink out of the sum.
    CRect inside = box;
    inside.DeflateRect(3, 3);
    View()->DeselectAll();
    QTemporaryDir dir;
    ShownAt(Centre(step));
    const ShownInk shown = InkShownOn(*View(), inside, dir.filePath("步骤.pdf"));
    // The tolerance allows for differences in how glyphs are rendered, more so on paper. With a
    // whole of 500, the screen may give 400 to 600 and the page 350 to 650. A caption cut off by
    // its box would fall below that.
    EXPECT_NEAR(shown.screen, whole, 0.2 * whole) << "on the screen";
    EXPECT_NEAR(shown.paper, whole, 0.3 * whole) << "on paper";
    EXPECT_TRUE(SaveScreenshotWhenAsked(*Surface(), "scoring-step-grown.png"));
    SavePrintedWhenAsked(shown.paperImage, box, "printed-scoring-step-grown.png");
}

TEST_F(RuleDiagramEditorTest, TheDiagramsRecordReadsBackWhiteAndInDesignModeAndDamageRaises)
{
    CFODrawShape* first = Drop(kBasicalOperationType, {100, 100}, {220, 160});
    CFODrawShape* gate = Drop(kLogicOrType, {300, 100}, {360, 160});
    CFODrawShape* sink = Drop(kLogicSinkType, {100, 260}, {180, 290});
    ASSERT_TRUE(first && gate && sink);
    ASSERT_NE(DrawLink(PortOf(first, 1), PortOf(gate, 0, 1)), nullptr);
    ASSERT_NE(DrawLink(PortOf(gate, 1), PortOf(sink, 0)), nullptr);
    RuleOf(first).orderScore = 2.5;
    // Stored while running, read in design mode on a white page.
    Model()->SetDesignMode(FALSE);
    const std::vector<BYTE> running = StoreBytes([&](CArchive& ar) { Doc()->Serialize(ar); });
    CDraskelDoc read;
    // The grid and the dark page are set beforehand, so the checks after loading prove that
    // reading replaces them.
    read.GetModel()->ShowGrid(TRUE);
    read.GetModel()->SetPageBkColor(RGB(0, 0, 128));
    LoadBytes(running, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_TRUE(read.GetModel()->IsDesignMode());
    EXPECT_FALSE(read.GetModel()->IsShowGrid());
    EXPECT_EQ(read.GetModel()->GetPageBkColor(), RGB(255, 255, 255));
    Model()->SetDesignMode(TRUE);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { Doc()->Serialize(ar); });
    // Both documents are in design mode by now, so the loaded one must store exactly the bytes of
    // the original. A field lost or changed in reading would show up here.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { read.Serialize(ar); }), bytes);
    // The links reach the modules again: the network binds.
    const std::vector<OperationNetworkItem> items = read.GetNetworkItems();
    // Three nodes and two links make the five items. Items without a module are passed over in the
    // loop.
    ASSERT_EQ(items.size(), 5u);
    for (const OperationNetworkItem& item : items) {
        if (item.module) {
            EXPECT_TRUE(item.module->InitConnections()) << item.shapeName.str();
        }
    }

    // The record is cut at a quarter, at half and 5 bytes before its end, so the damage falls
    // early, midway and at the very last part. Each cut is read into a new document.
    for (const std::size_t cut : {bytes.size() / 4, bytes.size() / 2, bytes.size() - 5}) {
        const std::vector<BYTE> damaged(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        CDraskelDoc target;
        EXPECT_THROW(LoadBytes(damaged, [&](CArchive& ar) { target.Serialize(ar); }), CArchiveException) << cut;
    }
}

TEST_F(RuleDiagramEditorTest, AConnectorPlacedByAClickGrowsToShowItsWholeLabelOnScreenAndPaper)
{
    struct Case {
        UINT type;
        CPoint at;
        const char* drawn;
    };
    // The sink made first is 1, and the source after it pairs with it.
    const Case cases[] = {{kLogicSinkType, {200, 200}, "1(TO A1)"}, {kLogicSourceType, {200, 300}, "1(FROM A1)"}};
    // The order of the cases matters, as the source is paired with the sink left on the diagram by
    // the first round.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        CFODrawShape* connector = Drop(c.type, c.at);
        ASSERT_NE(connector, nullptr);
        const auto labelA1 = [](QDialog& dialog) {
            auto* adapter = dynamic_cast<CAdapterConfigDlg*>(&dialog);
            ASSERT_NE(adapter, nullptr);
            adapter->LabelEdit().setText("A1");
            ::Click(adapter->OkButton());
        };
        ModalsDuring([&] { DoubleClick(Centre(connector)); }, labelA1);
        auto& module = dynamic_cast<CLogicConnectorFunction&>(*dynamic_cast<COperationNodeShape&>(*connector).GetModule());
        ASSERT_EQ(module.GetDisplayText(), c.drawn);
        // The box keeps its corner and height; its port stays at the middle
        // of its side.
        const CRect box = connector->GetSnapRect();
        // Only the width may grow: the click at (200, 200) made a box with its corner at (185,
        // 185) and a height of 30, and both must survive the longer label.
        EXPECT_EQ(box.TopLeft(), c.at - CPoint(15, 15));
        EXPECT_EQ(box.Height(), 30);
        // A sink has just an input, on its left side, and a source just an output, on its right
        // side.
        const bool sink = c.type == kLogicSinkType;
        EXPECT_EQ((sink ? PortOf(connector, 0) : PortOf(connector, 1))->GetSpotPoint(),
                  CPoint(sink ? box.left : box.right, box.CenterPoint().y));

        // The label's ink: the node with its whole text less the node with
        // the index alone, on the screen and on paper.
        View()->DeselectAll();
        QTemporaryDir dir;
        ShownAt(Centre(connector));
        const ShownInk labelled = InkShownOn(*View(), box, dir.filePath("label.pdf"));
        // The label is blanked on the module directly, without the dialog, so the shape is told to
        // repaint. The same box is then measured again.
        module.SetLabel("");
        connector->Invalidate();
        ShownAt(Centre(connector));
        const ShownInk bare = InkShownOn(*View(), box, dir.filePath("bare.pdf"));
        // The label is put back for the next round and for the screenshot after the loop.
        module.SetLabel("A1");
        // Frame and ports appear in both measurements and cancel out. What remains is the text
        // beyond the index, hence the ink of \"1(TO A1)\" less that of \"1\".
        const double label = InkOfText(c.drawn) - InkOfText("1");
        EXPECT_NEAR(labelled.screen - bare.screen, label, 0.2 * label) << "on the screen";
        EXPECT_NEAR(labelled.paper - bare.paper, label, 0.3 * label) << "on paper";
        if (sink)
            SavePrintedWhenAsked(labelled.paperImage, box, "printed-scoring-connector-label.png");
    }
    // Only refreshes the canvas before the screenshot, and the colour is not used.
    ShownAt({0, 0});
    EXPECT_TRUE(SaveScreenshotWhenAsked(*DiagramFrame(), "scoring-connector-label.png"));
}

// A paste brings back what was copied: a step with its action and points,
// a sink with its index and label, and the link between them, as one
// undoable step.
TEST_F(RuleDiagramEditorTest, APasteCarriesStepsAndConnectorsWithTheirSettingsAndLinksAsOneUndoStep)
{
    CFODrawShape* step = Drop(kBasicalOperationType, {100, 100}, {220, 160});
    CFODrawShape* sink = Drop(kLogicSinkType, {300, 115}, {380, 145});
    ASSERT_TRUE(step && sink);
    RuleOf(step).actions.push_back({kActionAdjust, "FV101-阀门开度", -1, 25.0, true});
    RuleOf(step).actionScore = 10.0;
    auto& sinkModule = dynamic_cast<CLogicConnectorFunction&>(*dynamic_cast<COperationNodeShape&>(*sink).GetModule());
    sinkModule.SetLabel("A1");
    COperationLinkShape* link = DrawLink(PortOf(step, 1), PortOf(sink, 0));
    ASSERT_NE(link, nullptr);

    // The first call starts a new selection, and the two with TRUE add to it. The link has to be
    // selected too in order to be copied with its ends.
    View()->SelectShape(step);
    View()->SelectShape(sink, TRUE);
    View()->SelectShape(link, TRUE);
    View()->OnFOPEditCopy();
    const int shapes = Model()->GetShapeCount();
    const int steps = Model()->GetUndoStack()->count();
    View()->OnFOPEditPaste();
    ASSERT_EQ(Model()->GetShapeCount(), shapes + 3);
    EXPECT_EQ(Model()->GetUndoStack()->count(), steps + 1) << "one step";

    // The pasted shapes stand at the end of the model in the order step, sink, link, so the old
    // count is the index of the first.
    auto* newStep = dynamic_cast<CBasicalOperationShape*>(Model()->GetShapeAt(shapes));
    auto* newSink = dynamic_cast<COperationNodeShape*>(Model()->GetShapeAt(shapes + 1));
    auto* newLink = dynamic_cast<COperationLinkShape*>(Model()->GetShapeAt(shapes + 2));
    ASSERT_TRUE(newStep && newSink && newLink);
    ASSERT_NE(&RuleOf(newStep), &RuleOf(step));
    EXPECT_EQ(RuleOf(newStep).GetDisplayText(), "调节FV101-阀门开度25%;\n");
    EXPECT_EQ(RuleOf(newStep).actionScore, 10.0);
    const auto& newSinkModule = dynamic_cast<const CLogicConnectorFunction&>(*newSink->GetModule());
    EXPECT_EQ(newSinkModule.GetLabel(), "A1");
    // The index is carried over as it was, so the pasted sink has the same number as the one it
    // was copied from.
    EXPECT_EQ(newSinkModule.GetIndex(), sinkModule.GetIndex());
    // The new link must join the new nodes. If it still held the original ports, the copies would
    // be left unconnected.
    EXPECT_EQ(newLink->GetFromPort(), PortOf(newStep, 1));
    EXPECT_EQ(newLink->GetToPort(), PortOf(newSink, 0));
    EXPECT_EQ(Links().size(), 2u);

    // A single undo has to remove all three shapes and leave the original link, compared here by
    // its address.
    Model()->Undo();
    EXPECT_EQ(Model()->GetShapeCount(), shapes);
    EXPECT_EQ(Links(), std::vector<COperationLinkShape*>{link});
}
