/*
 * Builds a live rule diagram editor for each test and drives it as a user with a mouse would. The
 * constructor raises the main frame, fills the template list, installs the dialog service and has
 * the module open its diagram. The drawing helpers turn logical points into widget points, send
 * mouse events to the canvas, and find what was created by comparing the model before and after.
 * Teardown runs in the reverse direction, so windows are gone before the dialog service is
 * withdrawn.
 */
#include "tests/scoring/ui/RuleDiagramEditorFixture.h"

#include "tests/support/qt/ToolBoxClicks.h"

#include "scoring/ScoringState.h"

#include <QImage>

namespace {

// The rule diagrams' place in the application's template list.
constexpr int kRuleDiagramTemplate = 4;
constexpr int kTemplateCount = 8;

} // namespace

RuleDiagramEditorTest::RuleDiagramEditorTest()
{
    m_app.SetMainWnd(std::make_unique<CMDIFrameWnd>());
    // Position 4, the fifth place, gets the real document, frame and view classes. The other seven
    // entries have null classes and only hold their places, so that the index stays right.
    for (int position = 0; position < kTemplateCount; ++position) {
        if (position == kRuleDiagramTemplate)
            m_app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(128, RUNTIME_CLASS(CDraskelDoc),
                                                                     RUNTIME_CLASS(CDraskelFrame),
                                                                     RUNTIME_CLASS(CDraskelView)));
        else
            m_app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(128, nullptr, nullptr, nullptr));
    }
    m_app.GetMainWnd()->resize(1200, 900);
    m_app.GetMainWnd()->show();
    CDraskelDialogs::Install(&m_service);
    m_module = std::make_unique<CDraskel>();
    m_module->SetDataAgent(&m_agent);
    EXPECT_EQ(m_module->CreateConfigView(), TRUE);
    m_module->DoOperationConfig();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_app.GetMainWnd()));
    View()->GetParentFrame()->ShowWindow(3);
}

RuleDiagramEditorTest::~RuleDiagramEditorTest()
{
    // The module goes first, then the documents. The deferred deletes are flushed while the dialog
    // service is still installed.
    m_module.reset();
    m_app.CloseAllDocuments(true);
    DeleteDestroyedWindows();
    CDraskelDialogs::Install(nullptr);
}

void RuleDiagramEditorTest::Drag(const CPoint& from, const CPoint& to)
{
    QTest::mousePress(Surface(), Qt::LeftButton, {}, At(from));
    // A stop halfway makes the gesture a real drag: from (100, 100) to (220, 160) it passes (160,
    // 130).
    QTest::mouseMove(Surface(), At(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2)));
    QTest::mouseMove(Surface(), At(to));
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, At(to));
}

CFODrawShape* RuleDiagramEditorTest::Drop(UINT kitType, const CPoint& from, const CPoint& to)
{
    if (!ClickToolBoxItem(*DiagramFrame()->GetBoxBar(), kitType)) {
        ADD_FAILURE() << "no tool-box item of type " << kitType;
        return nullptr;
    }
    const int before = Model()->GetShapeCount();
    if (from == to)
        Click(from);
    else
        Drag(from, to);
    // The old count is the index of the newly added shape. If the count did not grow by exactly
    // one, the result is null.
    return Model()->GetShapeCount() == before + 1 ? Model()->GetShapeAt(before) : nullptr;
}

COperationPortShape* RuleDiagramEditorTest::PortOf(CFODrawShape* node, int direction, int index)
{
    for (int n = 0; node && n < node->GetPortsCount(); ++n) {
        auto* port = dynamic_cast<COperationPortShape*>(node->GetPortAt(n));
        if (port && port->GetDirection() == direction && port->GetIndex() == index)
            return port;
    }
    return nullptr;
}

COperationLinkShape* RuleDiagramEditorTest::DrawLink(COperationPortShape* from, COperationPortShape* to)
{
    const std::size_t before = Links().size();
    Drag(from->GetSpotPoint(), to->GetSpotPoint());
    const std::vector<COperationLinkShape*> after = Links();
    return after.size() == before + 1 ? after.back() : nullptr;
}

std::vector<COperationLinkShape*> RuleDiagramEditorTest::Links() const
{
    std::vector<COperationLinkShape*> links;
    for (CFODrawShape* shape : Model()->GetFormObjects()) {
        if (auto* link = dynamic_cast<COperationLinkShape*>(shape))
            links.push_back(link);
    }
    return links;
}

std::vector<std::string> RuleDiagramEditorTest::ModalsDuring(const std::function<void()>& action,
                                                             const std::function<void(QDialog&)>& handle)
{
    std::vector<std::string> opened;
    // A zero-interval timer also fires inside the nested event loop of a modal dialog, so the
    // watcher can act while action() is still blocked in it.
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        opened.push_back(dialog->windowTitle().toStdString());
        if (handle)
            handle(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    watcher.start();
    action();
    QCoreApplication::processEvents();
    watcher.stop();
    return opened;
}

QColor RuleDiagramEditorTest::ShownAt(const CPoint& logical) const
{
    View()->OnUpdateIndicators();
    QCoreApplication::processEvents();
    // The grabbed image is in device pixels: at a ratio of 2, widget point (212, 152) is read at
    // (424, 304).
    return Surface()->grab().toImage().pixelColor(At(logical) * Surface()->devicePixelRatio());
}
