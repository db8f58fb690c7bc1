#pragma once

// A scoring rule diagram as a trainer draws it: an application whose 5th
// document template is the rule diagram, the scoring module with its diagram
// shown in a main frame, the real scoring dialogs over a scripted agent, and
// the mouse of a user on the canvas and the tool box.

#include "tests/support/ManualTimers.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/ScriptedScoreAgent.h"

#include "platform/diagramkit/QtBridge.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/WinApp.h"
#include "scoring/Draskel.h"
#include "scoring/ui/DraskelBoxBar.h"
#include "scoring/ui/DraskelDialogService.h"
#include "scoring/ui/DraskelDoc.h"
#include "scoring/ui/DraskelFrame.h"
#include "scoring/ui/DraskelView.h"
#include "scoring/ui/ExtDataModel.h"
#include "scoring/ui/OperationLinkShape.h"
#include "scoring/ui/OperationPortShape.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class RuleDiagramEditorTest : public testing::Test {
protected:
    RuleDiagramEditorTest();
    ~RuleDiagramEditorTest() override;

    CDraskelDoc* Doc() const { return dynamic_cast<CDraskelDoc*>(m_module->GetActiveDoc()); }
    draskel::CExtDataModel* Model() const { return Doc()->GetExtDataModel(); }
    CDraskelView* View() const { return dynamic_cast<CDraskelView*>(Doc()->GetFirstView()); }
    CDraskelFrame* DiagramFrame() const { return dynamic_cast<CDraskelFrame*>(View()->GetParentFrame()); }
    QWidget* Surface() const { return View()->GetCanvasViewport(); }
    QPoint At(const CPoint& logical) const { return ToQPoint(View()->FOLPtoDP(logical)); }

    void Click(const CPoint& logical) { QTest::mouseClick(Surface(), Qt::LeftButton, {}, At(logical)); }
    void DoubleClick(const CPoint& logical) { QTest::mouseDClick(Surface(), Qt::LeftButton, {}, At(logical)); }
    void Drag(const CPoint& from, const CPoint& to);

    // Clicks the tool-box item of the kit type, then drags a box on the
    // canvas (or clicks when both corners are one); the node placed, or
    // null.
    CFODrawShape* Drop(UINT kitType, const CPoint& from, const CPoint& to);
    CFODrawShape* Drop(UINT kitType, const CPoint& at) { return Drop(kitType, at, at); }
    static COperationPortShape* PortOf(CFODrawShape* node, int direction, int index = 0);
    // A drag from one port to the other; the new link, or null.
    COperationLinkShape* DrawLink(COperationPortShape* from, COperationPortShape* to);
    std::vector<COperationLinkShape*> Links() const;

    // Runs the action while every modal dialog that opens is handed to
    // handle (which may close it; what stays open is rejected); the titles
    // of the dialogs that opened.
    std::vector<std::string> ModalsDuring(const std::function<void()>& action,
                                          const std::function<void(QDialog&)>& handle = {});

    // The colour the canvas shows at a logical point.
    QColor ShownAt(const CPoint& logical) const;

    static void DeleteDestroyedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    ScriptedPrompts m_prompts;
    ManualTimers m_timers;
    CWinApp m_app{"DraskelTest"};
    ScriptedScoreAgent m_agent;
    CDraskelDialogService m_service;
    std::unique_ptr<CDraskel> m_module;
};
