/*
 * Saves and loads notes through real files in a temporary folder that lasts as long as one test.
 * DoSave and OpenNote carry the text through CNoteDoc::Serialize, and the tests then check path,
 * title and modified mark. Failures must give one message and leave no half-made document or frame
 * behind.
 */
#include "UiTestFixture.h"

#include "tests/support/ScriptedPrompts.h"

#include "platform/ui/QtText.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    // The file closes when this local goes, so the bytes are on disk before a test opens the path.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so a check for non-empty bytes also proves that the
// file exists.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class DocumentFileTest : public UiTest {
protected:
    CString PathOf(const char* name) const { return ToCString(m_folder.filePath(QString::fromUtf8(name))); }
    QTemporaryDir m_folder;
};

TEST_F(DocumentFileTest, SavedDocumentOpensWithTheSameContents)
{
    CNoteDoc* document = OpenNote();
    document->m_text = "读写";
    document->SetModifiedFlag();
    const CString path = PathOf("note.bin");
    ASSERT_TRUE(document->DoSave(path));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(document->GetTitle(), "note.bin");

    CNoteDoc* reopened = OpenNote(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->m_text, "读写");
    EXPECT_EQ(reopened->GetPathName(), path);
    EXPECT_FALSE(reopened->IsModified());
}

TEST_F(DocumentFileTest, AFileThatCannotBeReadIsReportedOnceAndOpensNothing)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool failAfterText;
    };
    // The literals are split because a hex escape would swallow the letters a to f after it. The
    // explicit lengths keep the zero byte: "truncated" is 5 bytes, a length of 32 with only 4
    // bytes behind it. "rejected" holds a complete text of 2 bytes, so its failure comes from the
    // flag.
    const Case cases[] = {
        {"missing", QByteArray(), false},
        // A text length far beyond the bytes that follow.
        {"truncated", QByteArray("\x20\x00" "abc", 5), false},
        {"rejected", QByteArray("\x02" "ab", 3), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = PathOf(c.name);
        // The "missing" case has no bytes and therefore gets no file.
        if (!c.bytes.isEmpty())
            WriteBytes(ToQString(path), c.bytes);
        // The flag is static and so shared by every note; it is cleared right after the open, or
        // the later loads would throw too.
        CNoteDoc::s_failAfterText = c.failAfterText;
        ScriptedPrompts prompts;
        EXPECT_EQ(OpenNote(path), nullptr);
        CNoteDoc::s_failAfterText = false;
        EXPECT_EQ(prompts.Messages().size(), 1u);
        EXPECT_TRUE(m_notes->GetDocuments().empty());
        DeleteDestroyedWindows();
        EXPECT_TRUE(MainFrame()->GetChildFrames().empty());
    }
}

TEST_F(DocumentFileTest, AFailedSaveSaysSoAndKeepsTheModifiedMark)
{
    CNoteDoc* document = OpenNote();
    document->m_text = "text";
    document->SetModifiedFlag();
    ScriptedPrompts prompts;
    EXPECT_FALSE(document->DoSave(PathOf("no-such-folder/note.bin")));
    EXPECT_EQ(prompts.Messages().size(), 1u);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->GetPathName().IsEmpty());
}

TEST_F(DocumentFileTest, SavingACopyKeepsTheDocumentsPath)
{
    CNoteDoc* document = OpenNote();
    const CString path = PathOf("first.bin");
    ASSERT_TRUE(document->DoSave(path));
    document->m_text = "copy";
    // With false as second argument the file is written but the document stays tied to first.bin.
    ASSERT_TRUE(document->DoSave(PathOf("copy.bin"), false));
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_FALSE(ReadBytes(ToQString(PathOf("copy.bin"))).isEmpty());
}
