#pragma once

// A control-logic diagram as a modeller edits it: an application whose 3rd
// document template is the block diagram and whose 8th the faceplates, the
// control-logic module with its document shown in a main frame, a data
// center of test items, and the mouse and keys of a user on the diagram's
// canvas.

#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/ui/Corvane.h"
#include "controllogic/ui/ExtDataModel.h"
#include "controllogic/ui/SLBaseLink.h"
#include "controllogic/ui/TemplatePageBox.h"
#include "controllogic/ui/WendrelChildFrame.h"
#include "controllogic/ui/WendrelDoc.h"
#include "controllogic/ui/WendrelPortShape.h"
#include "controllogic/ui/WendrelView.h"
#include "platform/diagramkit/QtBridge.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/WinApp.h"
#include "tests/controllogic/WendrelTestDiagram.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

class WendrelEditorTest : public ::testing::Test {
protected:
    WendrelEditorTest();
    ~WendrelEditorTest() override;

    CWendrelDoc* Doc() const { return m_module->GetActiveDoc(); }
    corvane::CExtDataModel* Model() const { return Doc()->GetExtDataModel(); }
    CWendrelView* View() const { return dynamic_cast<CWendrelView*>(Doc()->GetFirstView()); }
    CWendrelChildFrame* DiagramFrame() const { return dynamic_cast<CWendrelChildFrame*>(View()->GetParentFrame()); }
    QWidget* Surface() const { return View()->GetCanvasViewport(); }
    QPoint At(const CPoint& logical) const { return ToQPoint(View()->FOLPtoDP(logical)); }

    void Click(const CPoint& logical, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(Surface(), Qt::LeftButton, keys, At(logical));
    }
    void DoubleClick(const CPoint& logical, Qt::KeyboardModifiers keys = {});
    void Drag(const CPoint& from, const CPoint& to);
    void Key(int key, Qt::KeyboardModifiers keys = {}) { QTest::keyClick(Surface(), Qt::Key(key), keys); }
    // The tool-bar button of the command.
    void Press(UINT command);

    // Clicks the tool-box item of the kit type, then clicks (or drags to
    // the second point) on the canvas; the block placed, or null.
    CFODrawShape* Drop(UINT kitType, const CPoint& at, const CPoint* dragTo = nullptr);
    // The port of the block with that direction and number.
    static CWendrelPortShape* PortOf(CFODrawShape* block, int direction, int index);
    // "基本连接线", then a drag from one port to the other; the new link or
    // null.
    CSLBaseLink* DrawLink(CWendrelPortShape* from, CWendrelPortShape* to);
    std::vector<CSLBaseLink*> Links() const;

    // Run start and stop as the workbench does them.
    void StartRun() { m_module->DoInitialize(); }
    void StopRun() { m_module->End(); }

    static void DeleteDestroyedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    ScriptedPrompts m_prompts;
    CWinApp m_app{"WendrelTest"};
    TestDataCenter m_center;
    std::unique_ptr<CCorvane> m_module;
};

// The PID module behind a PID block's shape.
inline CSLPIDCtrlModule& PIDOf(CFODrawShape* block) { return static_cast<CSLPIDCtrlModule&>(*block->GetSLModule()); }

// Empties the field and types the text key by key.
inline void TypeInto(QLineEdit& edit, const char* text)
{
    edit.clear();
    QTest::keyClicks(&edit, QString::fromUtf8(text));
}
