#include "workbench/experiment/ExperimentPlatformClient.h"

#include "tests/support/ScriptedPrompts.h"
#include "tests/workbench/experiment/PlatformTestServers.h"
#include "tests/workbench/experiment/TestClock.h"
#include "tests/workbench/experiment/TypedLogin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace {

const char* const kRetryQuestion = "登录失败！是否重新登录？\n\nerror：";

// The unnamed stream is destroyed at the end of its statement, so the file is flushed and closed
// before the path is handed on. Binary mode keeps CR, LF and NUL bytes as they are. A file of the
// same name is overwritten; two tests write sheet.xlsx, both with the same content.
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
    // The minute of tolerance covers the fraction that time() cuts off and a pause between the two
    // readings. A zone step of 15 minutes is 900000 ms and falls well outside it.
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
        // Answering No ends the login after one form, so exactly one message is expected in each
        // case.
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
    // The first entry is refused, Yes brings the form back, and the second entry succeeds. The two
    // messages are thus the question and the success notice.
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
    // With no entry to type, the form is given up on its first showing, before there is anything
    // to send.
    TypedLogin form;
    EXPECT_FALSE(client.Login(form));
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(platform.Server().RequestCount(), 0);
}

TEST(ExperimentPlatformClient, OddRepliesAndHttpFailuresAreRefusalsWithTheirReason)
{
    const char* const notThePlatform = "答复不是实验平台的应答：%s/Ferolin/login（收到的页面不是JSON对象）";
    const char* const emptyPage = "答复不是实验平台的应答：%s/Ferolin/login（收到的页面是空的）";
    // The cases fix which part of a reply wins. A status of 404 or 500 beats a code 0 in the body.
    // Code 7 gives a fixed text although the message says x, while a message without a code is
    // shown as it came. A code sent as the string "5" is understood too.
    const struct {
        int status;
        const char* body;
        const char* reason; // %s: the server's address
    } cases[] = {
        {200, "<html>gateway</html>", notThePlatform},
        {200, "[0]", notThePlatform},
        {200, "", emptyPage},
        {200, "{\"message\":\"账号已停用\"}", "账号已停用"},
        {200, "{\"code\":null}", "未知错误"},
        {200, "{\"code\":7,\"message\":\"x\"}", "系统错误或非法操作。"},
        {200, "{\"code\":\"5\"}", "用户名（username）错误。"},
        {404, "{\"code\":0}", "页面不存在：%s/Ferolin/login（HTTP 404）"},
        {500, "{\"code\":0}", "服务器返回错误状态：%s/Ferolin/login（HTTP 500）"},
    };
    for (const auto& c : cases) {
        ScriptedReplyServer server(c.status, c.body);
        CExperimentPlatformClient client(TestSettings(server.Address()));
        ScriptedPrompts prompts({IDNO});
        TypedLogin form{{"demo", "demo123"}};
        EXPECT_FALSE(client.Login(form)) << c.body;
        ASSERT_EQ(prompts.Messages().size(), 1u) << c.body;
        CString reason;
        // Puts the address in for %s, since the server's port is known only at run time; a reason
        // without %s comes out unchanged.
        reason.Format(c.reason, server.Address().c_str());
        EXPECT_EQ(prompts.Messages()[0].text, CString(kRetryQuestion) + reason) << c.body;
    }
}

TEST(ExperimentPlatformClient, AServerThatIsDownSilentOrBreaksOffDoesNotHangTheLoginAndIsNamed)
{
    SilentServer silent;
    // The header promises 100 bytes, but only the 9 of {"code":0 follow before the connection
    // closes, hence the 91 bytes remaining in the expected reason. The status 200 alone must not
    // make this a success.
    RawReplyServer brokenOff("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"code\":0");
    const std::string down = DownAddress();
    const struct {
        std::string address;
        std::string reason;
    } cases[] = {
        {down, "连接HTTP服务器失败：" + down + "/Ferolin/login（无法建立连接）"},
        {silent.Address(), "服务器没有应答：" + silent.Address() + "/Ferolin/login（2 秒内没有完整的答复）"},
        {brokenOff.Address(), "服务器没有应答：" + brokenOff.Address() +
                                  "/Ferolin/login（答复未传完连接就断开了：transfer closed with 91 bytes remaining to read）"},
    };
    for (const auto& c : cases) {
        CExperimentPlatformClient client(TestSettings(c.address));
        ScriptedPrompts prompts({IDNO});
        TypedLogin form{{"demo", "demo123"}};
        EXPECT_FALSE(client.Login(form));
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, CString(kRetryQuestion) + c.reason.c_str());
    }
}

namespace {

// Runs each request on a thread of its own and cancels it after a moment,
// as a user does who tires of waiting.
class ImpatientLogin : public TypedLogin {
public:
    using TypedLogin::TypedLogin;

    // The join has to come before the return: the work has then finished, its outcome can be read,
    // and the thread object can be destroyed without ending the program. The recorded time covers
    // the 100 ms pause and whatever the request takes to stop after the cancel.
    void RunWhileWaiting(const CString& text, const std::function<void()>& work,
                         const std::function<void()>& cancel) override
    {
        waitTexts.push_back(text);
        const auto started = std::chrono::steady_clock::now();
        std::thread request(work);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel();
        request.join();
        waited.push_back(std::chrono::steady_clock::now() - started);
    }

    std::vector<CString> waitTexts;
    std::vector<std::chrono::steady_clock::duration> waited;
};

} // namespace

TEST(ExperimentPlatformClient, ACancelledLoginRequestShowsTheFormAgainWithoutAQuestion)
{
    SilentServer silent;
    CExperimentPlatformSettings settings = TestSettings(silent.Address());
    // Raised from the 2 s of the test settings, so that a request ending within 1 s was ended by
    // the cancel and not by the time-out. The waiting text quotes the same 30 s.
    settings.timeouts.whole = std::chrono::seconds(30);
    CExperimentPlatformClient client(settings);
    ScriptedPrompts prompts;
    // One entry is typed and its request cancelled; the second showing finds no entry left, which
    // makes Login return false.
    ImpatientLogin form{{"demo", "demo123"}};
    EXPECT_FALSE(client.Login(form)) << "the form, shown again, is given up";
    EXPECT_EQ(form.TimesShown(), 2);
    EXPECT_TRUE(prompts.Messages().empty());
    ASSERT_EQ(form.waited.size(), 1u);
    EXPECT_LT(form.waited[0], std::chrono::seconds(1));
    EXPECT_EQ(form.waitTexts[0], ("正在登录实验平台……\n" + silent.Address() + "/Ferolin/login\n（最长等待 30 秒）").c_str());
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
    // Finding the address proves that output was captured at all; without this check the two
    // searches for the passwords would also pass on empty text.
    EXPECT_NE(printed.find(platform.Address()), std::string::npos);
    EXPECT_EQ(printed.find("Secret-wrong-1"), std::string::npos);
    EXPECT_EQ(printed.find("demo123"), std::string::npos);
}

TEST(ExperimentPlatformClient, UploadsTheSheetAndPostsTheResultRecordByteForByte)
{
    StandinPlatform platform;
    // This is 125 minutes and 59.999 s after the login: 7500000 + 59999 = 7559999 ms, which added
    // to 1765684800123 gives the end date 1765692360122. The unfinished minute is dropped, so
    // timeUsed is 125.
    const std::int64_t endTime = kLoginTime + 125 * 60000 + 59999;
    CExperimentPlatformClient client(platform.Settings(), ClockFrom({kLoginTime, endTime}));
    ScriptedPrompts prompts;
    TypedLogin form{{"demo", "demo123"}};
    ASSERT_TRUE(client.Login(form));

    // The length is passed because the literal holds a NUL, at which the constructor without a
    // length would stop. The 29 bytes are the 28 written out and the literal's closing NUL. CR LF
    // and two dashes, which also begin a multipart delimiter, must pass through as plain content.
    const std::string sheet("PK\3\4 score sheet \r\n--\0 bytes", 29);
    ASSERT_TRUE(client.UploadFile(WriteFile("score \"final\".xlsx", sheet).string().c_str(), 87.5));
    ASSERT_EQ(platform.Server().Uploads().size(), 1u);
    EXPECT_EQ(platform.Server().Uploads()[0].fileName, "score final.xlsx");
    EXPECT_EQ(platform.Server().Uploads()[0].content, sheet);
    // The id from the sheet's upload goes into the result record as attachmentId, so the sheet is
    // uploaded before the result.
    EXPECT_EQ(client.GetAttachmentId(), 1);

    ASSERT_TRUE(client.UploadResult(87.5));
    ASSERT_EQ(platform.Server().Results().size(), 1u);
    // Compared as one string, so the alphabetical order of the keys, the .0 on the dates, the
    // plain 87.5 and the closing line feed are all part of the check. The first clock reading
    // appears as startDate and the second as endDate.
    EXPECT_EQ(platform.Server().Results()[0],
              "{\"attachmentId\":1,\"childProjectTitle\":\"\",\"endDate\":1765692360122.0,\"issuerId\":\"100001\","
              "\"projectTitle\":\"Ostrevan\",\"score\":87.5,\"startDate\":1765684800123.0,\"status\":1,"
              "\"timeUsed\":125,\"username\":\"demo\"}\n");
    EXPECT_EQ(prompts.Messages().back().text, "上传成绩成功！");
}

TEST(ExperimentPlatformClient, TheResultRecordCountsAtLeastOneMinuteAndKeepsScoreDigits)
{
    ScriptedReplyServer server(200, "{\"code\":0,\"username\":\"u1\",\"name\":\"学员\"}");
    // 59999 ms is 0 whole minutes, which the record raises to 1. The server gives the same code 0
    // reply to the login and to the result, and the result is accepted without a sheet having been
    // uploaded.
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
    // A null fileMessage skips the sheet upload for that code. Code 2 shows how the two uploads
    // differ: the sheet's failure quotes the server's msg, the result's failure gives a fixed text
    // for the code.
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
    };
    const std::filesystem::path sheet = WriteFile("sheet.xlsx", "sheet");
    for (const auto& c : cases) {
        ScriptedReplyServer server(200, c.body);
        CExperimentPlatformClient client(TestSettings(server.Address()));
        ScriptedPrompts prompts;
        if (c.fileMessage) {
            EXPECT_FALSE(client.UploadFile(sheet.string().c_str(), 90));
            EXPECT_FALSE(client.IsFileUploaded());
            EXPECT_EQ(prompts.Messages().back().text, c.fileMessage);
        }
        // No login has taken place, and a refused sheet does not keep the result from being sent;
        // the code in the reply decides the outcome.
        EXPECT_FALSE(client.UploadResult(90));
        EXPECT_FALSE(client.IsResultUploaded());
        EXPECT_EQ(prompts.Messages().back().text, c.resultMessage);
    }

    // A page that is no reply of the platform, or none at all, names the
    // address and what came.
    for (const auto& [body, what] : {std::pair{"<html>gateway</html>", "（收到的页面不是JSON对象）"},
                                     std::pair{"", "（收到的页面是空的）"}}) {
        SCOPED_TRACE(body);
        ScriptedReplyServer page(200, body);
        CExperimentPlatformClient client(TestSettings(page.Address()));
        ScriptedPrompts prompts;
        EXPECT_FALSE(client.UploadFile(sheet.string().c_str(), 90));
        EXPECT_FALSE(client.UploadResult(90));
        ASSERT_EQ(prompts.Messages().size(), 2u);
        EXPECT_EQ(prompts.Messages()[0].text,
                  ("上传文件失败！！\n\nerror：答复不是实验平台的应答：" + page.Address() + "/Ferolin/UploadFile" + what).c_str());
        EXPECT_EQ(prompts.Messages()[1].text,
                  ("上传成绩失败！！\n\nerror：答复不是实验平台的应答：" + page.Address() + "/Ferolin/UploadResult" + what)
                      .c_str());
    }
}

TEST(ExperimentPlatformClient, TheStandinRefusesAResultOfAnUnknownIssuer)
{
    StandinPlatform platform;
    CExperimentPlatformSettings settings = platform.Settings();
    // The login and the sheet upload still succeed with this id. The result alone is refused, with
    // code 4, and no record is stored.
    settings.issuerId = "999999";
    CExperimentPlatformClient client(settings);
    ScriptedPrompts prompts;
    TypedLogin form{{"demo", "demo123"}};
    ASSERT_TRUE(client.Login(form));
    ASSERT_TRUE(client.UploadFile(WriteFile("sheet.xlsx", "sheet").string().c_str(), 90));
    EXPECT_FALSE(client.UploadResult(90));
    EXPECT_EQ(prompts.Messages().back().text, "上传成绩失败！！\n\ncode：4\nmsg：未分配的issueId");
    EXPECT_TRUE(platform.Server().Results().empty());
}
