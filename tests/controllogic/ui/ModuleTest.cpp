// The control-logic module: its document, its part of the project file and
// the modified state the workbench asks for.

#include "tests/controllogic/ui/WendrelEditorFixture.h"

#include "controllogic/BaseWendrel.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/ui/SLPlugInConfgDlg.h"
#include "platform/afx/ArchiveException.h"
#include "platform/ui/FrameWnd.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/workbench/NextModalDialog.h"

#include <QPushButton>

#include <functional>

namespace {

// Treats the module as the workbench does: edits it, saves it, reads it back and asks whether it
// is modified. Stored writes the module to bytes, and equal bytes stand for equal content. An edit
// raises the modified state, while OnSaved and a successful load clear it. The solver's order is
// kept apart from that state: a change of blocks or links empties it whether or not the project
// was saved.
std::vector<BYTE> Stored(CCorvane& module)
{
    return StoreBytes([&](CArchive& ar) { module.Serialize(ar); });
}

TEST_F(WendrelEditorTest, ANewModuleHasOneDiagramTitledForTheProjectWithTheModulesSolver)
{
    ASSERT_EQ(m_module->GetDocuments().size(), 1u);
    EXPECT_EQ(Doc()->GetTitle(), "控制器组态");
    EXPECT_EQ(Doc()->GetWendrelEngine(), m_module->GetSolver());
    EXPECT_EQ(m_module->IsWindowVisible(), 1);
    EXPECT_DOUBLE_EQ(CCorvane::GetCalulateStepH(), 1.0);
    m_module->ShowWindow(0);
    EXPECT_EQ(m_module->IsWindowVisible(), 0);
}

TEST_F(WendrelEditorTest, SavingClearsTheModifiedStateUntilTheNextEdit)
{
    EXPECT_EQ(m_module->GetModified(), 0);
    Drop(701, {200, 200});
    EXPECT_EQ(m_module->GetModified(), 1);
    m_module->OnSaved();
    EXPECT_EQ(m_module->GetModified(), 0);
    // A dropped block stays selected, so Delete removes it without a click, and that counts as an
    // edit.
    Key(Qt::Key_Delete);
    EXPECT_EQ(m_module->GetModified(), 1);
}

TEST_F(WendrelEditorTest, TheDiagramPartReadsBackWhatWasWrittenAndADamagedOneChangesNothing)
{
    m_center.AddItem(7, 1.0, "FI101");
    CFODrawShape* source = Drop(701, {200, 200});
    // The item ID gives the bytes a block setting to carry besides the shapes and the link.
    static_cast<CSLPlugInPortModule*>(source->GetSLModule())->SetItemID(7);
    CFODrawShape* sink = Drop(801, {500, 200});
    DrawLink(PortOf(source, 1, 0), PortOf(sink, 0, 0));
    const std::vector<BYTE> bytes = Stored(*m_module);

    CCorvane reader;
    reader.OnCreate();
    EXPECT_NO_THROW(LoadBytes(bytes, [&](CArchive& ar) { reader.Serialize(ar); }));  // no documents: nothing read
    // A module without documents also writes nothing, not even an empty header.
    EXPECT_TRUE(Stored(reader).empty());

    Key(Qt::Key_Delete);
    Key(Qt::Key_Delete);
    LoadBytes(bytes, [&](CArchive& ar) { m_module->Serialize(ar); });
    // The load replaces the diagram instead of adding to it: two blocks and one link, whatever the
    // Delete keys before it removed.
    EXPECT_EQ(Model()->GetShapeCount(), 3);
    EXPECT_EQ(Stored(*m_module), bytes);
    EXPECT_EQ(m_module->GetModified(), 0);
    EXPECT_TRUE(Model()->IsDesignMode());

    // The data is cut at a third and just before its last byte; 300 bytes would give 100 and 299.
    // The second cut matters most, because an error at the very end must still leave the old
    // diagram whole.
    for (const std::size_t cut : {bytes.size() / 3, bytes.size() - 1}) {
        const std::vector<BYTE> damaged(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(LoadBytes(damaged, [&](CArchive& ar) { m_module->Serialize(ar); }), CArchiveException);
        EXPECT_EQ(Stored(*m_module), bytes);
    }
    // After the failed loads the diagram must still run, with both of its blocks in the order.
    StartRun();
    EXPECT_EQ(m_module->GetSolver()->GetCalcOrder().size(), 2u);
}

TEST_F(WendrelEditorTest, TheOrderIsRebuiltAfterEveryChangeOfBlocksOrLinksSavedOrNot)
{
    CFODrawShape* source = Drop(701, {200, 200});
    CFODrawShape* sink = Drop(801, {500, 200});
    StartRun();
    StopRun();
    // Stopping keeps the order, and blocks without a link are part of it.
    EXPECT_EQ(m_module->GetSolver()->GetCalcOrder().size(), 2u);
    DrawLink(PortOf(source, 1, 0), PortOf(sink, 0, 0));
    // Drawing a link empties the order at once; it is built again by the next run.
    EXPECT_TRUE(m_module->GetSolver()->GetCalcOrder().empty());
    m_module->OnSaved();
    Click({500, 212});
    Key(Qt::Key_Delete);
    // Saving right before the run clears the modified state. A rebuild that relied on that state
    // would keep an order naming the deleted sink.
    m_module->OnSaved();
    StartRun();
    EXPECT_EQ(m_module->GetSolver()->GetCalcOrder(), std::vector<CSLBaseModule*>{source->GetSLModule()});
}

TEST_F(WendrelEditorTest, TheFrameTitleIsMarkedExactlyWhileTheDiagramHoldsAChange)
{
    m_center.AddItem(7, 12.5, "FI101");
    m_center.SetPickedItem(7);
    // The settings of the source block at (200, 200) taken with OK, its item
    // picked first or not.
    const auto TakeSourceSettings = [this](bool pick) {
        // The flag is captured by value because the script runs later, when the dialog opens.
        WhenNextModalOpens<CSLPlugInConfgDlg>([pick](CSLPlugInConfgDlg& dialog) {
            if (pick)
                QTest::mouseClick(&dialog.BrowseButton(), Qt::LeftButton);
            QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
        });
        DoubleClick({200, 200});
        // Pending events are handled first, so the title is read after the dialog's effects have
        // settled.
        QCoreApplication::processEvents();
    };
    ASSERT_EQ(Doc()->GetFrames().size(), 1u);
    CFrameWnd& frame = *Doc()->GetFrames().front();
    struct Step {
        const char* what;
        std::function<void()> make;
        const char* title;
    };
    // The steps build on each other and must keep their order. Undoing the placing removes the
    // mark because the diagram is back where it was opened, and OK without a changed setting does
    // not set it.
    const Step steps[] = {
        {"opened", [] {}, "控制器组态"},
        {"a block placed", [&] { Drop(701, {200, 200}); }, "控制器组态 *"},
        {"the placing undone", [&] { Model()->Undo(); }, "控制器组态"},
        {"placed again", [&] { Drop(701, {200, 200}); }, "控制器组态 *"},
        {"saved", [&] { m_module->OnSaved(); }, "控制器组态"},
        {"a block's settings changed", [&] { TakeSourceSettings(true); }, "控制器组态 *"},
        {"saved again", [&] { m_module->OnSaved(); }, "控制器组态"},
        {"its settings taken unchanged", [&] { TakeSourceSettings(false); }, "控制器组态"},
    };
    for (const Step& step : steps) {
        step.make();
        EXPECT_EQ(frame.GetWindowText(), step.title) << step.what;
    }
}

} // namespace
