#include "workbench/experiment/ExperimentPlatformClient.h"

#include "tests/support/ScriptedPrompts.h"
#include "tests/workbench/experiment/PlatformTestServers.h"
#include "tests/workbench/experiment/TypedLogin.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

namespace {

const std::int64_t kLoginTime = 1765684800123; // 2025-12-14 04:00:00.123 UTC

// A clock that gives the login time first, then the given later times.
CExperimentPlatformClient::Clock ClockFrom(std::vector<std::int64_t> times)
{
    auto next = std::make_shared<size_t>(0);
    return [times = std::move(times), next] { return times[std::min((*next)++, times.size() - 1)]; };
}

const char* const kRetryQuestion = "登录失败！是否重新登录？\n\nerror：";

std::filesystem::path WriteFile(const std::string& name, const std::string& content)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velmora-experiment-tests";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

} // namespace

TEST(ExperimentPlatformClient, TheSystemClockCountsMillisecondsSince1970InUtc)
{
    // Local time would be off by the zone's offset, whole quarter hours.
    const std::int64_t utcSeconds = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_NEAR(static_cast<double>(CExperimentPlatformClient::SystemMilliseconds()), utcSeconds * 1000.0, 60000.0);
}

TEST(ExperimentPlatformClient, LoginSucceedsWithTheDemoAccount)
{
    StandinPlatform platform;
    CExperimentPlatformClient client(platform.Settings(), ClockFrom({kLoginTime}));
    ScriptedPrompts prompts;
    TypedLogin form{{"demo", "demo123"}};

    EXPECT_TRUE(client.Login(form));
    EXPECT_EQ(client.GetUserName(), "demo");
    EXPECT_EQ(client.GetDisplayName(), "演示学员");
    EXPECT_EQ(client.GetStartDate(), kLoginTime);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "恭喜【演示学员】，登录成功！");
    EXPECT_EQ(prompts.Messages()[0].type, MB_OK);
}

TEST(ExperimentPlatformClient, EveryRefusalOfTheStandinAsksToRetry)
{
    StandinPlatform platform;
    const struct {
        const char* user;
        const char* password;
        const char* reason;
    } cases[] = {
        {"demo", "wrong", "密码（password）错误。"},
        {"nobody", "demo123", "用户名（username）错误。"},
        {"", "", "发送的参数缺失（username、password、nonce、cnonce）。"},
    };
    for (const auto& c : cases) {
        CExperimentPlatformClient client(platform.Settings());
        ScriptedPrompts prompts({IDNO});
        TypedLogin form{{c.user, c.password}};
        EXPECT_FALSE(client.Login(form)) << c.reason;
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, CString(kRetryQuestion) + c.reason);
        EXPECT_EQ(prompts.Messages()[0].caption, "提示");
        EXPECT_EQ(prompts.Messages()[0].type, MB_YESNO | MB_ICONQUESTION);
    }
}

TEST(ExperimentPlatformClient, RetryAfterARefusalShowsTheFormAgain)
{
    StandinPlatform platform;
    CExperimentPlatformClient client(platform.Settings());
    ScriptedPrompts prompts({IDYES});
    TypedLogin form{{"demo", "wrong"}, {"demo", "demo123"}};
    EXPECT_TRUE(client.Login(form));
    EXPECT_EQ(form.TimesShown(), 2);
    EXPECT_EQ(prompts.Messages().size(), 2u);
}

TEST(ExperimentPlatformClient, CancellingTheFormEndsTheLoginWithoutARequest)
{
    StandinPlatform platform;
    CExperimentPlatformClient client(platform.Settings());
    ScriptedPrompts prompts;
    TypedLogin form;
    EXPECT_FALSE(client.Login(form));
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(platform.Server().RequestCount(), 0);
}

TEST(ExperimentPlatformClient, OddRepliesAndHttpFailuresAreRefusalsWithTheirReason)
{
    const struct {
        int status;
        const char* body;
        const char* reason;
    } cases[] = {
        {200, "<html>gateway</html>", "未知错误"},
        {200, "{\"message\":\"账号已停用\"}", "账号已停用"},
        {200, "{\"code\":null}", "未知错误"},
        {200, "{\"code\":7,\"message\":\"x\"}", "系统错误或非法操作。"},
        {200, "{\"code\":\"5\"}", "用户名（username）错误。"},
        {200, "[0]", "未知错误"},
        {404, "{\"code\":0}", "页面不存在"},
        {500, "{\"code\":0}", "服务器返回错误状态（HTTP 500）"},
    };
    for (const auto& c : cases) {
        ScriptedReplyServer server(c.status, c.body);
        CExperimentPlatformClient client(TestSettings(server.Address()));
        ScriptedPrompts prompts({IDNO});
        TypedLogin form{{"demo", "demo123"}};
        EXPECT_FALSE(client.Login(form)) << c.body;
        ASSERT_EQ(prompts.Messages().size(), 1u) << c.body;
        EXPECT_EQ(prompts.Messages()[0].text, CString(kRetryQuestion) + c.reason) << c.body;
    }
}

TEST(ExperimentPlatformClient, AServerThatIsDownOrSilentDoesNotHangTheLogin)
{
    SilentServer silent;
    const struct {
        std::string address;
        const char* reason;
    } cases[] = {
        {DownAddress(), "连接HTTP服务器失败"},
        {silent.Address(), "发送请求失败"},
    };
    for (const auto& c : cases) {
        CExperimentPlatformClient client(TestSettings(c.address));
        ScriptedPrompts prompts({IDNO});
        TypedLogin form{{"demo", "demo123"}};
        EXPECT_FALSE(client.Login(form));
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, CString(kRetryQuestion) + c.reason);
    }
}

TEST(ExperimentPlatformClient, ThePasswordIsNeverPrinted)
{
    StandinPlatform platform;
    CExperimentPlatformClient client(platform.Settings());
    ScriptedPrompts prompts({IDYES});
    TypedLogin form{{"demo", "Secret-wrong-1"}, {"demo", "demo123"}};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(client.Login(form));
    const std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find(platform.Address()), std::string::npos);
    EXPECT_EQ(printed.find("Secret-wrong-1"), std::string::npos);
    EXPECT_EQ(printed.find("demo123"), std::string::npos);
}

TEST(ExperimentPlatformClient, UploadsTheSheetAndPostsTheResultRecordByteForByte)
{
    StandinPlatform platform;
    const std::int64_t endTime = kLoginTime + 125 * 60000 + 59999;
    CExperimentPlatformClient client(platform.Settings(), ClockFrom({kLoginTime, endTime}));
    ScriptedPrompts prompts;
    TypedLogin form{{"demo", "demo123"}};
    ASSERT_TRUE(client.Login(form));

    const std::string sheet("PK\3\4 score sheet \r\n--\0 bytes", 29);
    ASSERT_TRUE(client.UploadFile(WriteFile("score \"final\".xlsx", sheet).string().c_str()));
    ASSERT_EQ(platform.Server().Uploads().size(), 1u);
    EXPECT_EQ(platform.Server().Uploads()[0].fileName, "score final.xlsx");
    EXPECT_EQ(platform.Server().Uploads()[0].content, sheet);
    EXPECT_EQ(client.GetAttachmentId(), 1);

    ASSERT_TRUE(client.UploadResult(87.5));
    ASSERT_EQ(platform.Server().Results().size(), 1u);
    EXPECT_EQ(platform.Server().Results()[0],
              "{\"attachmentId\":1,\"childProjectTitle\":\"\",\"endDate\":1765692360122.0,\"issuerId\":\"100001\","
              "\"projectTitle\":\"Ostrevan\",\"score\":87.5,\"startDate\":1765684800123.0,\"status\":1,"
              "\"timeUsed\":125,\"username\":\"demo\"}\n");
    EXPECT_EQ(prompts.Messages().back().text, "上传成绩成功！");
}

TEST(ExperimentPlatformClient, TheResultRecordCountsAtLeastOneMinuteAndKeepsScoreDigits)
{
    ScriptedReplyServer server(200, "{\"code\":0,\"username\":\"u1\",\"name\":\"学员\"}");
    CExperimentPlatformClient client(TestSettings(server.Address()), ClockFrom({kLoginTime, kLoginTime + 59999}));
    ScriptedPrompts prompts;
    TypedLogin form{{"u1", "pw"}};
    ASSERT_TRUE(client.Login(form));
    EXPECT_TRUE(client.UploadResult(1.0 / 3));
    const std::string record = client.BuildResultJson();
    EXPECT_NE(record.find("\"timeUsed\":1,"), std::string::npos) << record;
    EXPECT_NE(record.find("\"score\":0.3333333333333333,"), std::string::npos) << record;
    EXPECT_NE(record.find("\"status\":1,"), std::string::npos) << record;
}

TEST(ExperimentPlatformClient, UploadRefusalsShowCodeAndMessage)
{
    const struct {
        const char* body;
        const char* fileMessage;
        const char* resultMessage;
    } cases[] = {
        {"{\"code\":1}", "上传文件失败！！\n\ncode：1\nmsg：系统错误", "上传成绩失败！！\n\ncode：1\nmsg：系统错误或非法操作"},
        {"{\"code\":2,\"msg\":\"令牌无效\"}", "上传文件失败！！\n\ncode：2\nmsg：令牌无效",
         "上传成绩失败！！\n\ncode：2\nmsg：解密失败，返回invalid token或者msg为加密的内容或者其他的错误说明"},
        {"{\"code\":3}", nullptr, "上传成绩失败！！\n\ncode：3\nmsg：xjwt参数缺失"},
        {"{\"code\":4}", nullptr, "上传成绩失败！！\n\ncode：4\nmsg：未分配的issueId"},
        {"{\"code\":5}", nullptr, "上传成绩失败！！\n\ncode：5\nmsg：加密的数据格式错误，请仔细对照示例进行修改"},
        {"{\"code\":6}", nullptr,
         "上传成绩失败！！\n\ncode：6\nmsg：返回实验用户名错误，请检查username字段，必须为“实验空间”发送给实验平台的用户名"},
        {"not json", "上传文件失败！！\n\ncode：-1\nmsg：系统错误", "上传成绩失败！！\n\ncode：-1\nmsg：系统错误或非法操作"},
    };
    const std::filesystem::path sheet = WriteFile("sheet.xlsx", "sheet");
    for (const auto& c : cases) {
        ScriptedReplyServer server(200, c.body);
        CExperimentPlatformClient client(TestSettings(server.Address()));
        ScriptedPrompts prompts;
        if (c.fileMessage) {
            EXPECT_FALSE(client.UploadFile(sheet.string().c_str()));
            EXPECT_FALSE(client.IsFileUploaded());
            EXPECT_EQ(prompts.Messages().back().text, c.fileMessage);
        }
        EXPECT_FALSE(client.UploadResult(90));
        EXPECT_FALSE(client.IsResultUploaded());
        EXPECT_EQ(prompts.Messages().back().text, c.resultMessage);
    }
}

TEST(ExperimentPlatformClient, TheStandinRefusesAResultOfAnUnknownIssuer)
{
    StandinPlatform platform;
    CExperimentPlatformSettings settings = platform.Settings();
    settings.issuerId = "999999";
    CExperimentPlatformClient client(settings);
    ScriptedPrompts prompts;
    TypedLogin form{{"demo", "demo123"}};
    ASSERT_TRUE(client.Login(form));
    ASSERT_TRUE(client.UploadFile(WriteFile("sheet.xlsx", "sheet").string().c_str()));
    EXPECT_FALSE(client.UploadResult(90));
    EXPECT_EQ(prompts.Messages().back().text, "上传成绩失败！！\n\ncode：4\nmsg：未分配的issueId");
    EXPECT_TRUE(platform.Server().Results().empty());
}
