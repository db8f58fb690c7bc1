/*
 * Opens a diagram document through a document template inside a real main window, then checks the
 * frame's tool box and what closing does. The main window must be shown and exposed before
 * visibility is asked for. Closing the frame only hides it, so the document is still listed until
 * CloseAllDocuments ends it.
 */
#include "workbench/diagram/PMDFrame.h"

#include "platform/diagramkit/FODoc.h"
#include "platform/diagramkit/FODrawView.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/WinApp.h"
#include "workbench/diagram/PMDPageBox.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(PMDFrame, StartsWithItsToolBoxDockedLeftAndHiddenAndClosingOnlyHidesIt)
{
    CWinApp app("PMDFrameTest");
    app.SetMainWnd(std::make_unique<CMDIFrameWnd>());
    CMultiDocTemplate* diagrams = app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(
        128, RUNTIME_CLASS(CFODoc), RUNTIME_CLASS(CPMDFrame), RUNTIME_CLASS(CFODrawView), ""));
    // A null path opens a new, empty document together with its frame and view.
    CDocument* document = diagrams->OpenDocumentFile(nullptr);
    ASSERT_NE(document, nullptr);
    auto* frame = dynamic_cast<CPMDFrame*>(document->GetFirstView()->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    app.GetMainWnd()->show();
    frame->ActivateFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.GetMainWnd()));

    CPMDPageBox* box = frame->GetPageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "功能组件");
    EXPECT_FALSE(frame->IsControlBarVisible(box));
    EXPECT_EQ(frame->GetClientWindow()->dockWidgetArea(box), Qt::LeftDockWidgetArea);
    EXPECT_EQ(box->allowedAreas(), Qt::LeftDockWidgetArea);
    frame->ShowControlBar(box, TRUE, FALSE);
    EXPECT_TRUE(frame->IsControlBarVisible(box));

    // The close box hides the frame; frame and document stay.
    frame->close();
    // Qt carries out deleteLater only when such events are delivered, and no event loop runs here.
    // Delivering them by hand would expose a close that schedules the frame for deletion instead
    // of hiding it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame->isHidden());
    EXPECT_EQ(diagrams->GetDocuments().size(), 1u);
    EXPECT_EQ(document->GetFirstView()->GetParentFrame(), frame);

    app.CloseAllDocuments(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(diagrams->GetDocuments().empty());
}

} // namespace
