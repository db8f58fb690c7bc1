#include "workbench/experiment/ScoreSubmission.h"

#include "workbench/experiment/ExperimentPlatformClient.h"

#include "tests/support/ScriptedPrompts.h"
#include "tests/workbench/experiment/PlatformTestServers.h"
#include "tests/workbench/experiment/TestClock.h"
#include "tests/workbench/experiment/TypedLogin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

class FakeScoring : public CScoreResultSource {
public:
    explicit FakeScoring(CString sheetPath, bool finished = true) : m_sheetPath(std::move(sheetPath)), m_finished(finished) {}

    // Records the call before answering, so a showing that ends unfinished is counted too.
    bool ShowFinalResult(const CString& entrant, int exportAtOnce) override
    {
        shown.push_back({entrant, exportAtOnce});
        return m_finished;
    }
    CString GetExcelFilePath() override { return m_sheetPath; }
    double GetMonitorResult() override { return result; }

    // Left open to the tests, so that the score can change between two submissions from the same
    // source.
    double result = 92.0;

    std::vector<std::pair<CString, int>> shown;

private:
    CString m_sheetPath;
    bool m_finished;
};

class ScoreSubmissionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // One pair only: were it refused, the next prompt would count as a cancel and Login would
        // fail instead of asking on.
        TypedLogin form{{"demo", "demo123"}};
        ASSERT_TRUE(client.Login(form));
        std::ofstream(sheet, std::ios::binary) << "sheet bytes";
    }
    void TearDown() override { std::filesystem::remove(sheet); }

    // Must stay declared before client: members are initialised in this order, and client's
    // initialiser asks platform for its settings.
    StandinPlatform platform;
    ScriptedPrompts prompts;
    CExperimentPlatformClient client{platform.Settings()};
    std::filesystem::path sheet = std::filesystem::temp_directory_path() / "velmora-score-submission.xlsx";
};

} // namespace

TEST_F(ScoreSubmissionTest, TwoSubmissionsInARowUploadOnce)
{
    FakeScoring scoring(sheet.string().c_str());
    EXPECT_TRUE(ShowAndSubmitScore(client, scoring));
    EXPECT_TRUE(ShowAndSubmitScore(client, scoring));

    EXPECT_EQ(platform.Server().Uploads().size(), 1u);
    EXPECT_EQ(platform.Server().Results().size(), 1u);
    // The result is shown both times; the sheet is exported only for the
    // first, not yet uploaded, submission.
    ASSERT_EQ(scoring.shown.size(), 2u);
    EXPECT_EQ(scoring.shown[0], std::make_pair(CString("演示学员"), 1));
    EXPECT_EQ(scoring.shown[1], std::make_pair(CString("演示学员"), 0));
}

TEST_F(ScoreSubmissionTest, AnUnfinishedExerciseOrAMissingSheetUploadsNothing)
{
    FakeScoring declined(sheet.string().c_str(), false);
    EXPECT_FALSE(ShowAndSubmitScore(client, declined));

    // This source reports a finished exercise, so here it is the unreadable sheet alone that stops
    // the submission.
    FakeScoring missingSheet("/nonexistent/score.xlsx");
    EXPECT_FALSE(ShowAndSubmitScore(client, missingSheet));
    EXPECT_EQ(prompts.Messages().back().text, "上传文件失败！！\n\nerror：创建文件失败（无法读取 /nonexistent/score.xlsx）");

    EXPECT_TRUE(platform.Server().Uploads().empty());
    EXPECT_TRUE(platform.Server().Results().empty());
}

TEST(ScoreSubmission, ARetryPostsTheScoreAndMomentOfTheUploadedSheetAndSaysSo)
{
    CPlatformStandin::Options options;
    options.failingResultPosts = 1;
    StandinPlatform platform(options);
    // Logged in, the sheet up and its result refused 3 min later, the retry
    // after 5 min.
    const std::int64_t sheetTime = kLoginTime + 3 * 60000 + 20000;
    const std::int64_t retryTime = kLoginTime + 5 * 60000 + 40000;
    // One reading for each step: the login, the first submission, the retry. A further reading
    // would repeat retryTime.
    CExperimentPlatformClient client(platform.Settings(), ClockFrom({kLoginTime, sheetTime, retryTime}));
    ScriptedPrompts prompts;
    TypedLogin form{{"demo", "demo123"}};
    ASSERT_TRUE(client.Login(form));
    const std::filesystem::path sheet = std::filesystem::temp_directory_path() / "velmora-score-retry.xlsx";
    std::ofstream(sheet, std::ios::binary) << "sheet bytes";

    FakeScoring scoring(sheet.string().c_str());
    scoring.result = 18.0;
    EXPECT_FALSE(ShowAndSubmitScore(client, scoring));
    ASSERT_TRUE(platform.Server().Results().empty());

    // The result shows 20 now; the sheet on the platform says 18.
    scoring.result = 20.0;
    // Counted after the refused attempt, so that its messages stay out of the comparison below.
    const std::size_t messagesBefore = prompts.Messages().size();
    EXPECT_TRUE(ShowAndSubmitScore(client, scoring));
    std::filesystem::remove(sheet);
    ASSERT_EQ(platform.Server().Results().size(), 1u);
    const std::string record = platform.Server().Results()[0];
    EXPECT_NE(record.find("\"score\":18.0,"), std::string::npos) << record;
    EXPECT_NE(record.find("\"endDate\":" + std::to_string(sheetTime) + ".0,"), std::string::npos) << record;
    // From the login to the sheet it is 200000 ms, 3 whole minutes; to the retry it would be
    // 340000 ms and give 5. The 3 therefore shows that the sheet's moment was used.
    EXPECT_NE(record.find("\"timeUsed\":3,"), std::string::npos) << record;
    ASSERT_EQ(prompts.Messages().size(), messagesBefore + 2);
    EXPECT_EQ(prompts.Messages()[messagesBefore].text, "评分表已在先前上传，本次提交的是该评分表的成绩：18.00");
    EXPECT_EQ(prompts.Messages().back().text, "上传成绩成功！");
}
