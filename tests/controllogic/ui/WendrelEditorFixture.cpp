/*
 * Sets up a running application around one block diagram and plays a user's mouse and keys on it.
 * The constructor registers the document templates, shows the main frame and lets the module make
 * its diagram; the destructor takes the module, the documents and the windows down in that order.
 * The mouse helpers take logical points, which At() turns into viewport positions. Drop and
 * DrawLink build on them and judge success by comparing the model before and after the gesture.
 */
#include "tests/controllogic/ui/WendrelEditorFixture.h"

#include "controllogic/ui/CtrlFacerChildFrame.h"
#include "controllogic/ui/CtrlFacerDoc.h"
#include "controllogic/ui/CtrlFacerView.h"
#include "controllogic/ui/WendrelCommandIds.h"
#include "controllogic/ui/WendrelTemplates.h"
#include "tests/support/qt/ToolBoxClicks.h"

#include <QAction>
#include <QToolBar>

WendrelEditorTest::WendrelEditorTest()
{
    m_app.SetMainWnd(std::make_unique<CMDIFrameWnd>());
    // A template is known by its position, which is its order of registration, so templates
    // without classes fill the places around the two real ones.
    for (int position = 0; position < 8; ++position) {
        if (position == kWendrelTemplatePosition)
            m_app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(128, RUNTIME_CLASS(CWendrelDoc),
                                                                     RUNTIME_CLASS(CWendrelChildFrame),
                                                                     RUNTIME_CLASS(CWendrelView)));
        else if (position == kCtrlFacerTemplatePosition)
            m_app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(144, RUNTIME_CLASS(CCtrlFacerDoc),
                                                                     RUNTIME_CLASS(CCtrlFacerChildFrame),
                                                                     RUNTIME_CLASS(CCtrlFacerView)));
        else
            m_app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(128, nullptr, nullptr, nullptr));
    }
    m_app.GetMainWnd()->resize(1200, 900);
    m_app.GetMainWnd()->show();
    // Doc(), Model(), View() and DiagramFrame() go through m_module, so none of them can be used
    // before it exists and has its document.
    m_module = std::make_unique<CCorvane>();
    CCorvane::SetHoldane(&m_center);
    m_module->OnCreate();
    m_module->CreateWendrelDaigram();
    m_module->DoConfig();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_app.GetMainWnd()));
    View()->GetParentFrame()->ShowWindow(3);
}

WendrelEditorTest::~WendrelEditorTest()
{
    m_module.reset();
    m_app.CloseAllDocuments(true);
    // Qt's deleteLater only posts an event; handling those events here keeps dead windows from
    // lingering into the next test.
    DeleteDestroyedWindows();
    // The pointer is static while m_center is destroyed right after this body, so it must be
    // cleared here.
    CCorvane::SetHoldane(nullptr);
}

void WendrelEditorTest::DoubleClick(const CPoint& logical, Qt::KeyboardModifiers keys)
{
    QTest::mouseDClick(Surface(), Qt::LeftButton, keys, At(logical));
}

void WendrelEditorTest::Drag(const CPoint& from, const CPoint& to)
{
    QTest::mousePress(Surface(), Qt::LeftButton, {}, At(from));
    // A stop halfway gives the canvas a move with the button held before the end point: a drag
    // from (100, 100) to (200, 140) passes (150, 120).
    QTest::mouseMove(Surface(), At(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2)));
    QTest::mouseMove(Surface(), At(to));
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, At(to));
}

void WendrelEditorTest::Press(UINT command)
{
    // Qt ignores clicks on a disabled button, so the states are brought up to date first.
    DiagramFrame()->UpdateToolBarButtons();
    QToolBar* bar = DiagramFrame()->GetToolBar();
    for (QAction* action : bar->actions()) {
        if (action->data().toUInt() != command) continue;
        QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
        return;
    }
    ADD_FAILURE() << "no tool-bar button of command " << command;
}

CFODrawShape* WendrelEditorTest::Drop(UINT kitType, const CPoint& at, const CPoint* dragTo)
{
    if (!ClickToolBoxItem(*DiagramFrame()->GetPageBox(), kitType)) {
        ADD_FAILURE() << "no tool-box item of type " << kitType;
        return nullptr;
    }
    // A new shape goes to the end of the model, so the old count is its index. Null comes back
    // unless exactly one shape was added.
    const int before = Model()->GetShapeCount();
    if (dragTo != nullptr) Drag(at, *dragTo);
    else Click(at);
    return Model()->GetShapeCount() == before + 1 ? Model()->GetShapeAt(before) : nullptr;
}

CWendrelPortShape* WendrelEditorTest::PortOf(CFODrawShape* block, int direction, int index)
{
    // A null block gives null, so the result of a failed Drop can be passed straight in.
    for (int n = 0; block != nullptr && n < block->GetPortsCount(); ++n) {
        auto* port = dynamic_cast<CWendrelPortShape*>(block->GetPortAt(n));
        if (port != nullptr && port->GetDirection() == direction && port->GetIndex() == index) return port;
    }
    return nullptr;
}

CSLBaseLink* WendrelEditorTest::DrawLink(CWendrelPortShape* from, CWendrelPortShape* to)
{
    const std::vector<CSLBaseLink*> before = Links();
    Press(ID_WENDREL_BASELINK);
    Drag(from->GetSpotPoint(), to->GetSpotPoint());
    const std::vector<CSLBaseLink*> after = Links();
    // Links() keeps model order, so the new link is the last one.
    return after.size() == before.size() + 1 ? after.back() : nullptr;
}

std::vector<CSLBaseLink*> WendrelEditorTest::Links() const
{
    std::vector<CSLBaseLink*> links;
    for (CFODrawShape* shape : Model()->GetFormObjects()) {
        if (auto* link = dynamic_cast<CSLBaseLink*>(shape)) links.push_back(link);
    }
    return links;
}
