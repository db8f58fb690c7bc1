// Equipment labelled in place on the process diagram: the caption typed
// under a picture is one undoable step, kept in the project file, and
// separate from the device's tag (位号).

#include "tests/support/qt/PrintedDiagram.h"
#include "tests/support/qt/PrintedPdf.h"
#include "tests/support/qt/Screenshot.h"
#include "tests/support/qt/WidgetTexts.h"
#include "tests/workbench/NextModalDialog.h"
#include "tests/workbench/diagram/PMDViewFixture.h"

#include "engine/core/SimuConnDevice.h"
#include "platform/diagramkit/FOCaptionEditor.h"
#include "platform/ui/PrintCommandIds.h"
#include "platform/ui/ShowCommands.h"
#include "workbench/diagram/PMDDeviceShape.h"
#include "workbench/diagram/PMDPortShape.h"
#include "workbench/diagram/shapes/PMDPictureShape.h"

#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

namespace {

class PMDCaptionTest : public PMDViewTest {
protected:
    // Double-clicks the caption strip along the bottom of the picture and
    // types the lines (Shift+Enter between them, Enter at the end).
    void Label(CFODrawShape* picture, const QStringList& lines)
    {
        const CRect box = picture->GetSnapRect();
        DoubleClick(CPoint(box.CenterPoint().x, box.bottom - 3));
        CFOCaptionEditor* editor = View()->GetCaptionEditor();
        ASSERT_NE(editor, nullptr);
        for (qsizetype n = 0; n < lines.size(); ++n) {
            if (n > 0)
                QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
            TypeText(*editor, lines[n]);
        }
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(View()->GetCaptionEditor(), nullptr);
    }
    // Clicks the tool-box item of the kit type, then drags its box out on
    // the canvas; the shape placed, or null.
    CFODrawShape* DropBox(UINT kitType, const CRect& box)
    {
        Frame()->OnCmdMsg(ID_MODELER_SHOW_TOOLBOX, nullptr);
        if (!ClickToolBoxItem(*PageBox(), kitType))
            return nullptr;
        const int before = Model()->GetShapeCount();
        Drag(box.TopLeft(), box.BottomRight());
        return Model()->GetShapeCount() == before + 1 ? Model()->GetShapeAt(before) : nullptr;
    }
    CFODrawShape* FindByType(UINT kitType) const
    {
        for (CFODrawShape* shape : Model()->GetFormObjects()) {
            if (shape->GetType() == kitType)
                return shape;
        }
        return nullptr;
    }
};

// The ink inside a shape's caption strip, clear of its frame, on a picture
// where the logical point (0, 0) lies at origin and a unit is scale pixels.
double InkInStrip(CFODrawShape& shape, const QImage& picture, const QPoint& origin, int scale)
{
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    CDC dc(&painter);
    CRect strip = shape.GetCaptionBox(&dc);
    strip.DeflateRect(2, 2);
    return InkIn(picture, QRect(origin + QPoint(strip.left, strip.top) * scale, QSize(strip.Width(), strip.Height()) * scale));
}

TEST_F(PMDCaptionTest, ACaptionWiderThanItsPictureWrapsAndShowsWholeOnScreenAndPaper)
{
    // Pumps placed by a click (40 x 40), each caption beside one without
    // its last character: the wider one shows more, its "A" on a line of
    // its own.
    const QStringList whole[] = {{"进料泵A"}, {"P-101", "进料泵A"}};
    const QStringList cut[] = {{"进料泵"}, {"P-101", "进料泵"}};
    std::vector<std::pair<CFODrawShape*, CFODrawShape*>> pumps;
    for (int n = 0; n < 2; ++n) {
        pumps.emplace_back(Drop(1304, CPoint(100 + 200 * n, 200)), Drop(1304, CPoint(200 + 200 * n, 200)));
        ASSERT_TRUE(pumps.back().first && pumps.back().second);
        Label(pumps.back().first, whole[n]);
        Label(pumps.back().second, cut[n]);
    }
    View()->DeselectAll();
    EXPECT_TRUE(SaveScreenshotWhenAsked(*Surface(), "wrapped-captions.png"));
    const QImage screen = Surface()->grab().toImage();
    const QImage paper = PrintedPdfPage(*View(), ToQString(PathOf("标签.pdf")), 4);
    ASSERT_FALSE(paper.isNull());
    if (const std::optional<QString> shot = ScreenshotPath("printed-wrapped-captions.png")) {
        EXPECT_TRUE(paper.copy(60 * 4, 160 * 4, 400 * 4, 100 * 4).save(*shot));
    }
    for (const auto& [wider, shorter] : pumps) {
        // An "A" leaves the ink of some eight black pixels a unit.
        const double onScreen = InkInStrip(*wider, screen, At(CPoint(0, 0)), 1) - InkInStrip(*shorter, screen, At(CPoint(0, 0)), 1);
        EXPECT_GT(onScreen, 8.0) << ToQString(wider->GetObjectCaption()).toStdString() << " on the screen";
        const double onPaper = (InkInStrip(*wider, paper, {}, 4) - InkInStrip(*shorter, paper, {}, 4)) / 16;
        EXPECT_GT(onPaper, 8.0) << ToQString(wider->GetObjectCaption()).toStdString() << " on paper";
    }
}

TEST_F(PMDCaptionTest, ProcessPortsPrintTheirFlowDirection)
{
    CFODrawShape* source = Drop(615, CPoint(100, 200));
    CFODrawShape* pump = Drop(1304, CPoint(300, 200));
    ASSERT_TRUE(source && pump);
    View()->DeselectAll();
    const QImage paper = PrintedPdfPage(*View(), ToQString(PathOf("流向.pdf")), 4);
    ASSERT_FALSE(paper.isNull());
    if (const std::optional<QString> shot = ScreenshotPath("printed-flow-directions.png")) {
        EXPECT_TRUE(paper.copy(50 * 4, 160 * 4, 300 * 4, 80 * 4).save(*shot));
    }
    int outlets = 0;
    int inlets = 0;
    for (CFODrawShape* shape : {source, pump}) {
        for (int n = 0; n < shape->GetPortsCount(); ++n) {
            auto* port = dynamic_cast<CPMDPortShape*>(shape->GetPortAt(n));
            ASSERT_NE(port, nullptr);
            const CPoint spot = port->GetSpotPoint();
            const int r = port->GetPortWidth() / 3;
            const double mark = InkIn(paper, QRect((spot.x - r) * 4, (spot.y - r) * 4, 2 * r * 4, 2 * r * 4)) / 16;
            // An outlet's dot fills most of its square, an inlet's circle
            // leaves a ring.
            const bool outlet = port->GetFlowDirection() == CPMDPortShape::kOutlet;
            (outlet ? outlets : inlets) += 1;
            EXPECT_GT(mark, outlet ? 0.6 * 4 * r * r : 1.5 * r) << spot.x << "," << spot.y;
        }
    }
    EXPECT_GT(outlets, 0);
    EXPECT_GT(inlets, 0);
}

TEST_F(PMDCaptionTest, ACaptionTypedUnderAPumpIsUndoneRedoneSavedAndReopened)
{
    CFODrawShape* pump = Drop(1304, CPoint(300, 200));
    ASSERT_NE(pump, nullptr);
    EXPECT_EQ(pump->GetObjectCaption(), "");
    const CString tag = dynamic_cast<CPMDDeviceShape*>(pump)->GetDevice()->GetCaption();

    Label(pump, {"P-101", "进料泵"});
    EXPECT_EQ(pump->GetObjectCaption(), "P-101\n进料泵");
    // The device keeps its own tag: caption and 位号 are set apart.
    EXPECT_EQ(dynamic_cast<CPMDDeviceShape*>(pump)->GetDevice()->GetCaption(), tag);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pump->GetObjectCaption(), "");
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pump->GetObjectCaption(), "P-101\n进料泵");
    // The strip grows to two lines under a picture of the same box.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    CDC dc(&painter);
    const CRect strip = pump->GetCaptionBox(&dc);
    EXPECT_EQ(strip.bottom, pump->GetSnapRect().bottom);
    EXPECT_GT(strip.Height(), 2 * 12);

    ReopenProject();
    CFODrawShape* reopened = FindByType(1304);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetObjectCaption(), "P-101\n进料泵");
}

TEST_F(PMDCaptionTest, CtrlSWhileACaptionIsTypedSavesTheTextAsOneStep)
{
    CFODrawShape* pump = Drop(1304, CPoint(300, 200));
    ASSERT_NE(pump, nullptr);
    ASSERT_EQ(Project()->Save(), 1);
    const int steps = UndoSteps();
    const CRect box = pump->GetSnapRect();
    DoubleClick(CPoint(box.CenterPoint().x, box.bottom - 3));
    CFOCaptionEditor* editor = View()->GetCaptionEditor();
    ASSERT_NE(editor, nullptr);
    TypeText(*editor, "P-101");
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);

    EXPECT_EQ(View()->GetCaptionEditor(), nullptr);
    EXPECT_EQ(pump->GetObjectCaption(), "P-101");
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_FALSE(Project()->IsModified());
    EXPECT_FALSE(Frame()->windowTitle().contains('*')) << Frame()->windowTitle().toStdString();
    const CString path = Project()->GetDocument()->GetPathName();
    ASSERT_TRUE(m_app.CloseProject());
    ASSERT_NE(m_app.OpenDocumentFile(path), nullptr);
    ASSERT_NE(FindByType(1304), nullptr);
    EXPECT_EQ(FindByType(1304)->GetObjectCaption(), "P-101");
}

TEST_F(PMDCaptionTest, EveryWayOfClosingOrReplacingTheProjectKeepsACaptionBeingTyped)
{
    ASSERT_NE(Drop(1304, CPoint(300, 200)), nullptr);
    ASSERT_EQ(Project()->Save(), 1);
    const CString path = Project()->GetDocument()->GetPathName();
    struct Way {
        const char* what;
        std::function<void()> close;
    };
    // The main window's own close last: it leaves the window closed. Alt+F4
    // reaches it as the title bar's close does, through the window system.
    const Way ways[] = {
        {"关闭工程", [this] { Frame()->OnCommand(ID_PROJECT_CLOSE); }},
        {"打开工程", [this, &path] { m_app.OpenDocumentFile(path); }},
        {"新建工程", [this] { m_app.CreateProject(Settings("另一个")); }},
        {"关闭主窗口", [this] { EXPECT_TRUE(Frame()->close()); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        if (Project()->GetDocument()->GetPathName() != path) {
            ASSERT_NE(m_app.OpenDocumentFile(path), nullptr);
        }
        Project()->GetModeler()->DoConfig();
        Frame()->OnCommand(ID_ENTER_DESIGN_MODE);
        CFODrawShape* pump = FindByType(1304);
        ASSERT_NE(pump, nullptr);
        const QString caption = QStringLiteral("P-101 ") + QString::fromUtf8(way.what);
        // F2 on the selected pump: the caption of an earlier way wraps into a
        // strip over most of the picture, where a double-click configures
        // the pump.
        Click(pump->GetSnapRect().CenterPoint());
        Key(Qt::Key_F2);
        CFOCaptionEditor* editor = View()->GetCaptionEditor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        TypeText(*editor, caption);

        const std::size_t asked = Prompts().Messages().size();
        Prompts().Answer(IDYES);
        way.close();
        ASSERT_EQ(Prompts().Messages().size(), asked + 1);
        EXPECT_GE(Prompts().Messages().back().text.Find("有未保存的修改"), 0);
        if (Project() == nullptr || Project()->GetDocument()->GetPathName() != path) {
            ASSERT_NE(m_app.OpenDocumentFile(path), nullptr);
        }
        ASSERT_NE(FindByType(1304), nullptr);
        EXPECT_EQ(ToQString(FindByType(1304)->GetObjectCaption()), caption);
    }
}

TEST_F(PMDCaptionTest, ALabelledFeedLineAsTheModellerSeesIt)
{
    Frame()->resize(1400, 900);
    DiagramFrame()->ShowWindow(SW_SHOWMAXIMIZED);
    Model()->SetPrintOrientation(2);
    CFODrawShape* source = Drop(615, CPoint(60, 240));
    CFODrawShape* valve = DropBox(1321, {220, 200, 320, 300});
    CFODrawShape* pump = DropBox(1304, {420, 190, 540, 310});
    CFODrawShape* tank = DropBox(1316, {680, 80, 820, 330});
    ASSERT_TRUE(source && valve && pump && tank);
    DrawPipe(PortOf(source, -1), PortOf(valve, 1));
    DrawPipe(PortOf(valve, -1), PortOf(pump, 1));
    DrawPipe(PortOf(pump, -1), PortOf(tank, 1));
    Label(valve, {"FV-101"});
    Label(pump, {"P-101", "进料泵"});
    Label(tank, {"V-101 原料罐"});
    EXPECT_EQ(tank->GetObjectCaption(), "V-101 原料罐");
    View()->DeselectAll();
    EXPECT_TRUE(SaveScreenshotWhenAsked(*DiagramFrame(), "labelled-diagram.png"));

    // The labels print: the preview shows the one page with them.
    int pages = 0;
    WhenNextModalOpens<QPrintPreviewDialog>([&pages](QPrintPreviewDialog& dialog) {
        dialog.resize(1000, 760);
        QTest::qWait(50);
        pages = dialog.findChild<QPrintPreviewWidget*>()->pageCount();
        EXPECT_TRUE(SaveScreenshotWhenAsked(dialog, "print-preview.png"));
        dialog.reject();
    });
    Frame()->UpdateCommandUI();
    Frame()->FindCommandAction(ID_FILE_PRINT_PREVIEW)->trigger();
    EXPECT_EQ(pages, 1);

    // On paper: the labels and pipes, but with a pump selected neither the
    // points' marks nor the handles.
    Click(pump->GetSnapRect().CenterPoint());
    ASSERT_EQ(View()->GetSelectShapes(), CFODrawShapeList{pump});
    const QString path = ToQString(PathOf("流程图.pdf"));
    // The main window is the active one again after the preview.
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    Surface()->setFocus();
    Frame()->UpdateCommandUI();
    PrintToFileWhenDialogOpens(path);
    QTest::keyClick(Surface(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(ReadPrintedPdf(path).text.contains("进料泵"));
    const QImage paper = RenderPrintedPage(path, 96);
    ASSERT_FALSE(paper.isNull());
    if (const std::optional<QString> screenshot = ScreenshotPath("printed-diagram.png")) {
        EXPECT_TRUE(paper.save(*screenshot));
    }
}

} // namespace
