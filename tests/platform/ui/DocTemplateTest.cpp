/*
 * Drives a document template through opening, closing and title lookup. OpenNote goes through the
 * fixture's note template, which builds a document, a child frame and a view tied to each other.
 * Closing runs through the frame's OnClose or the application's CloseAllDocuments, and
 * ScriptedPrompts supplies the answers to questions. Destroyed windows go by deferred deletion, so
 * the tests flush it before checking that no child frame is left.
 */
#include "UiTestFixture.h"

#include "tests/support/ScriptedPrompts.h"

#include "platform/afx/PromptService.h"
#include "platform/ui/QtText.h"

TEST_F(UiTest, OpeningAnUntitledDocumentMakesItsFrameAndView)
{
    CNoteDoc* document = OpenNote();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetDocTemplate(), m_notes);
    EXPECT_EQ(document->GetTitle(), "Note1");

    ASSERT_EQ(document->GetViews().size(), 1u);
    auto* view = dynamic_cast<CNoteView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_initialUpdates, 1);
    EXPECT_EQ(view->GetDocument(), document);

    ASSERT_EQ(MainFrame()->GetChildFrames().size(), 1u);
    CMDIChildWnd* frame = MainFrame()->GetChildFrames().front();
    EXPECT_EQ(view->GetParentFrame(), frame);
    EXPECT_EQ(MainFrame()->MDIGetActive(), frame);
    EXPECT_EQ(MainFrame()->GetActiveView(), view);
    EXPECT_EQ(frame->GetWindowText(), "Note1");

    document->SetTitle("趋势曲线1");
    EXPECT_EQ(frame->GetWindowText(), "趋势曲线1");
    // Renaming the first document does not free its number, so the next untitled one is Note2, not
    // Note1 again.
    EXPECT_EQ(OpenNote()->GetTitle(), "Note2");
}

TEST_F(UiTest, ClosingTheLastFrameClosesTheDocument)
{
    CNoteDoc* document = OpenNote();
    ASSERT_NE(document, nullptr);
    MainFrame()->GetChildFrames().front()->OnClose();
    EXPECT_TRUE(m_notes->GetDocuments().empty());
    // The document has already left the template's list, while its frame still waits for the
    // deferred deletion.
    DeleteDestroyedWindows();
    EXPECT_TRUE(MainFrame()->GetChildFrames().empty());
}

TEST_F(UiTest, ClosingAModifiedDocumentAsksAndCancelKeepsIt)
{
    CNoteDoc* document = OpenNote();
    document->SetModifiedFlag();
    CMDIChildWnd* frame = MainFrame()->GetChildFrames().front();
    {
        // The answer must be queued before OnClose, which asks while it runs.
        ScriptedPrompts prompts({IDCANCEL});
        frame->OnClose();
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].type & MB_TYPEMASK, MB_YESNOCANCEL);
        EXPECT_EQ(m_notes->GetDocuments().size(), 1u);
    }
    ScriptedPrompts prompts({IDNO});
    // The cancel left the frame alive, so the same pointer can be closed again; IDNO drops the
    // change.
    frame->OnClose();
    EXPECT_TRUE(m_notes->GetDocuments().empty());
}

TEST_F(UiTest, CloseAllDocumentsClosesEveryWindowWithoutAsking)
{
    // One modified and one unmodified document, so a question would show up if the modified one
    // still asked.
    OpenNote()->SetModifiedFlag();
    OpenNote();
    ScriptedPrompts prompts;
    m_app.CloseAllDocuments(false);
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_TRUE(m_notes->GetDocuments().empty());
    DeleteDestroyedWindows();
    EXPECT_TRUE(MainFrame()->GetChildFrames().empty());
}

TEST_F(UiTest, ATemplateWithoutClassesKeepsItsPlaceAndOpensNothing)
{
    CMultiDocTemplate* reserved =
        m_app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(128, nullptr, nullptr, nullptr));
    EXPECT_EQ(m_app.GetDocTemplateCount(), 2);
    EXPECT_EQ(m_app.GetDocTemplate(0), m_notes);
    EXPECT_EQ(m_app.GetDocTemplate(1), reserved);
    // An index equal to the count gives null.
    EXPECT_EQ(m_app.GetDocTemplate(2), nullptr);
    EXPECT_FALSE(reserved->CanCreateDocuments());
    EXPECT_EQ(reserved->OpenDocumentFile(nullptr), nullptr);
    EXPECT_TRUE(MainFrame()->GetChildFrames().empty());
}

TEST_F(UiTest, DocStringFieldsFollowTheirPositions)
{
    // The text splits at its line breaks: field 0 (the window title) is empty, 1 is "Velmora", 3
    // and 4 are empty, 5 and 6 are "Velmora.Document". An empty field makes GetDocString return
    // false.
    CMultiDocTemplate carrier(129, nullptr, nullptr, nullptr,
                              "\nVelmora\nVelmora\n\n\nVelmora.Document\nVelmora.Document");
    CString field;
    EXPECT_FALSE(carrier.GetDocString(field, CMultiDocTemplate::windowTitle));
    EXPECT_TRUE(carrier.GetDocString(field, CMultiDocTemplate::docName));
    EXPECT_EQ(field, "Velmora");
    EXPECT_FALSE(carrier.GetDocString(field, CMultiDocTemplate::filterExt));
    EXPECT_TRUE(carrier.GetDocString(field, CMultiDocTemplate::regFileTypeName));
    EXPECT_EQ(field, "Velmora.Document");
}
