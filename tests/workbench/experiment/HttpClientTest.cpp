/*
 * Checks the HTTP client, the multipart body it can send and the translation of libcurl failures
 * into error codes and texts. A failed request returns an empty string, so the tests read the
 * reason from the client afterwards, through its error code and text. The multipart and
 * translation tests call their functions directly and need no server. Short time-outs keep the
 * failure cases quick, while the cancel test keeps the long defaults on purpose.
 */
#include "workbench/experiment/CurlFailures.h"
#include "workbench/experiment/HttpClient.h"
#include "workbench/experiment/MultipartFile.h"

#include "tests/workbench/experiment/PlatformTestServers.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// The whole request may take 1 s, less than the 2 s allowed for connecting; the silent server's
// case quotes that 1 s in its text.
CHttpClient ShortTimeoutClient()
{
    CHttpClient http;
    http.SetTimeouts({std::chrono::seconds(2), std::chrono::seconds(1)});
    return http;
}

} // namespace

TEST(MultipartFile, BodyLayoutAndFileNames)
{
    const std::string boundary = MultipartFile::kBoundary;
    EXPECT_EQ(MultipartFile::ContentType(), "multipart/form-data; boundary=" + boundary);
    EXPECT_EQ(MultipartFile::Body("score.xlsx", std::string("a\0b", 3)),
              "--" + boundary + "\r\n"
              "Content-Disposition: form-data; name=\"fileupload\"; filename=\"score.xlsx\"\r\n"
              "Content-Type: application/octet-stream\r\n\r\n" + std::string("a\0b", 3) +
              "\r\n--" + boundary + "--\r\n");
    // Without a name the disposition line is left out.
    EXPECT_EQ(MultipartFile::Body("", "x"),
              "--" + boundary + "\r\nContent-Type: application/octet-stream\r\n\r\nx\r\n--" + boundary + "--\r\n");
    // Quotes, CR and LF cannot break out of the part header.
    EXPECT_NE(MultipartFile::Body("a\"b\r\nX-Evil: 1.xlsx", "").find("filename=\"abX-Evil: 1.xlsx\"\r\n"),
              std::string::npos);

    // The name is what follows the last slash or backslash, so a Windows path is cut on Linux too,
    // and a path ending in a slash has no name.
    const struct {
        const char* path;
        const char* name;
    } names[] = {
        {"/home/trainee/score.xlsx", "score.xlsx"},
        {"C:\\scores\\评分.xlsx", "评分.xlsx"},
        {"score.xlsx", "score.xlsx"},
        {"/tmp/", ""},
        {"", ""},
    };
    for (const auto& c : names)
        EXPECT_EQ(MultipartFile::FileNameOf(c.path), c.name) << c.path;
}

TEST(HttpClient, ReturnsTheBodyOfA2xxReplyEvenWhenHeadersMention404)
{
    // The status line decides alone: 404 stands in two header values, once as a whole value and
    // once inside a word, and the 201 reply must still hand over its body.
    ScriptedReplyServer server(201, "{\"code\":0}", {{"X-Request-Length", "404"}, {"X-Trace", "a404b"}});
    CHttpClient http;
    EXPECT_EQ(http.Request(server.Address() + "/Ferolin/login", true, "Accept:application/json\r\n", "{}"),
              "{\"code\":0}");
    EXPECT_EQ(http.GetErrorCode(), CHttpClient::ErrorNone);
    EXPECT_EQ(http.GetStatus(), 201);
}

TEST(HttpClient, FailuresGiveAnEmptyReplyAndNameTheAddressAndTheReason)
{
    ScriptedReplyServer notFound(404, "{\"code\":0}");
    ScriptedReplyServer serverError(500, "{\"code\":0}");
    SilentServer silent;
    RawReplyServer notHttp("SSH-2.0-OpenSSH_9.2\r\n");
    // Takes the request and closes without sending a byte. The next server ends the same silence
    // with a reset, which is the same error but has a different reason.
    RawReplyServer hangsUp("");
    RawReplyServer resets("", RawReplyServer::Ending::Reset);
    // 4 of the promised 100 bytes arrive, which leaves the 96 in the expected text.
    RawReplyServer brokenOff("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"co");
    // A chunk starts with its size in hexadecimal, which zz is not.
    RawReplyServer badChunks("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n");
    // The length is right, but hello is no gzip stream, so the reply arrives and fails in
    // decoding. That counts as a failed download and not as a missing answer.
    RawReplyServer notGzip("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 5\r\n\r\nhello");
    // Asks for TLS from a server that closes as soon as the first bytes of the handshake arrive.
    // The 4 letters of http are replaced, and the port stays the same.
    std::string https = hangsUp.Address() + "/a";
    https.replace(0, 4, "https");
    const std::string down = DownAddress() + "/Ferolin/login";
    const struct {
        std::string url;
        int error;
        // The whole text, or its start where the library's text follows
        // and names its own version (the TLS library's).
        std::string text;
        bool startOnly = false;
        // Null leaves the client's authorities as they are. With an unreadable file the same
        // address fails for the file's sake, before the handshake can be blamed.
        const char* caFile = nullptr;
    } cases[] = {
        {"", CHttpClient::ErrorBadArgument, "参数错误，空指针，空字符"},
        {notFound.Address() + "/a", CHttpClient::ErrorPageNotFound, "页面不存在：" + notFound.Address() + "/a（HTTP 404）"},
        {serverError.Address() + "/a", CHttpClient::ErrorHttpStatus,
         "服务器返回错误状态：" + serverError.Address() + "/a（HTTP 500）"},
        {down, CHttpClient::ErrorConnect, "连接HTTP服务器失败：" + down + "（无法建立连接）"},
        {silent.Address() + "/a", CHttpClient::ErrorNoAnswer,
         "服务器没有应答：" + silent.Address() + "/a（1 秒内没有完整的答复）"},
        {hangsUp.Address() + "/a", CHttpClient::ErrorNoAnswer,
         "服务器没有应答：" + hangsUp.Address() + "/a（服务器未作答复就关闭了连接）"},
        {notHttp.Address() + "/a", CHttpClient::ErrorNotHttp, "服务器的答复不是HTTP：" + notHttp.Address() + "/a"},
        {resets.Address() + "/a", CHttpClient::ErrorNoAnswer,
         "服务器没有应答：" + resets.Address() + "/a（接收答复时出错：Recv failure: Connection reset by peer）"},
        {"ftp://127.0.0.1/file", CHttpClient::ErrorInvalidUrl, "无效的URL：ftp://127.0.0.1/file（只支持http和https）"},
        {"http://[::1", CHttpClient::ErrorInvalidUrl, "无效的URL：http://[::1（网址的格式不正确：", true},
        {brokenOff.Address() + "/a", CHttpClient::ErrorNoAnswer,
         "服务器没有应答：" + brokenOff.Address() +
             "/a（答复未传完连接就断开了：transfer closed with 96 bytes remaining to read）"},
        {badChunks.Address() + "/a", CHttpClient::ErrorNoAnswer,
         "服务器没有应答：" + badChunks.Address() +
             "/a（接收答复时出错：Illegal or missing hexadecimal sequence in chunked-encoding）"},
        {notGzip.Address() + "/a", CHttpClient::ErrorDownload,
         "下载失败：" + notGzip.Address() +
             "/a（无法解码服务器压缩的答复：Error while processing content unencoding: incorrect header check）"},
        {https, CHttpClient::ErrorConnect, "连接HTTP服务器失败：" + https + "（HTTPS安全连接失败：", true},
        {https, CHttpClient::ErrorConnect, "连接HTTP服务器失败：" + https + "（无法读取证书颁发机构文件：", true,
         "/nonexistent/ca.pem"},
    };
    for (const auto& c : cases) {
        CHttpClient http = ShortTimeoutClient();
        if (c.caFile != nullptr)
            http.SetCertificateAuthorities(c.caFile);
        EXPECT_EQ(http.Request(c.url, true, "Accept-Encoding: gzip\r\n", "{}"), "") << c.url;
        EXPECT_EQ(http.GetErrorCode(), c.error) << c.url;
        const CString text = http.GetErrorText();
        EXPECT_EQ(c.startOnly ? text.Left(static_cast<int>(c.text.size())) : text, c.text.c_str()) << c.url;
    }
}

// Every failure libcurl can end a transfer with is told by a reason in
// Chinese; the library's own text, where it is kept, comes after it.
TEST(HttpClient, EveryLibcurlFailureIsToldInChineseWithTheLibrarysTextAfterIt)
{
    const CString library = "Library text";
    // In UTF-8 a byte with the high bit set belongs to a character outside ASCII. The library text
    // used here is plain ASCII, so it cannot pass for Chinese.
    const auto hasChinese = [](const CString& text) {
        return std::any_of(text.str().begin(), text.str().end(), [](char c) { return (c & 0x80) != 0; });
    };
    // CURL_LAST lies one past the last code, so codes that a newer libcurl adds are covered
    // without a change here.
    for (int result = CURLE_OK + 1; result < CURL_LAST; ++result) {
        for (const bool connected : {false, true}) {
            SCOPED_TRACE(testing::Message() << "libcurl result " << result << (connected ? ", connected" : ""));
            const CurlFailure failure = CurlFailureOf(result, connected, library, "10", "30");
            EXPECT_NE(failure.error, CHttpClient::ErrorNone);
            const int libraryAt = failure.reason.Find(library);
            const CString own = libraryAt < 0 ? failure.reason : failure.reason.Left(libraryAt);
            // An empty reason is allowed, since some failures, such as a reply that is not HTTP,
            // are told by the error and the address alone.
            EXPECT_TRUE(failure.reason.IsEmpty() || hasChinese(own)) << failure.reason.GetString();
            if (libraryAt >= 0) {
                // The full-width colon takes 3 bytes in UTF-8, so the last 12 + 3 = 15 bytes must
                // be the colon and the library's text, with nothing after them.
                EXPECT_EQ(failure.reason.Right(library.GetLength() + 3), "：" + library) << failure.reason.GetString();
            }
        }
    }
}

TEST(HttpClient, CancelEndsAWaitingRequestAtOnceFromAnotherThread)
{
    SilentServer silent;
    CHttpClient http; // the default time-outs: 10 s to connect, 30 s in all
    const auto started = std::chrono::steady_clock::now();
    // The pause lets the request reach its wait before the cancel. The thread refers to the
    // client, so it is joined while the client still exists.
    std::thread canceller([&http] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        http.Cancel();
    });
    EXPECT_EQ(http.Request(silent.Address() + "/Ferolin/login", true, "", "{}"), "");
    const auto took = std::chrono::steady_clock::now() - started;
    canceller.join();
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(http.GetErrorCode(), CHttpClient::ErrorCancelled);
    EXPECT_EQ(http.GetErrorText(), CString("用户取消了请求：") + (silent.Address() + "/Ferolin/login"));

    // A client cancelled before its request never waits.
    CHttpClient early;
    // The cancel is kept until the request starts and is not cleared by it.
    early.Cancel();
    EXPECT_EQ(early.Request(silent.Address() + "/Ferolin/login", true, "", "{}"), "");
    EXPECT_EQ(early.GetErrorCode(), CHttpClient::ErrorCancelled);
}

TEST(HttpClient, PostFileOfAMissingFileFailsBeforeConnecting)
{
    CHttpClient http;
    // Nothing listens at this address, so a client that connected first would report a failed
    // connection. The text about the file shows that the file is read before that.
    EXPECT_EQ(http.PostFile(DownAddress() + "/Ferolin/UploadFile", "/nonexistent/score.xlsx"), "");
    EXPECT_EQ(http.GetErrorText(), "创建文件失败（无法读取 /nonexistent/score.xlsx）");
}

TEST(HttpClient, HttpsVerifiesTheServerCertificate)
{
    const std::string folder = VELMORA_TEST_CERTIFICATE_DIR;
    CPlatformStandin::Options options;
    // The same certificate is given to the second client as its authority file, which is the one
    // difference between the two clients. The first has to fail while connecting, before the login
    // data is sent.
    options.certificateFile = folder + "/standin-cert.pem";
    options.privateKeyFile = folder + "/standin-key.pem";
    StandinPlatform platform(options);
    std::string url = platform.Address() + "/Ferolin/login";
    url.replace(0, 4, "https");
    const std::string login = "{\"password\":\"demo123\",\"userName\":\"demo\"}";

    CHttpClient untrusting = ShortTimeoutClient();
    EXPECT_EQ(untrusting.Request(url, true, "", login), "");
    EXPECT_EQ(untrusting.GetErrorCode(), CHttpClient::ErrorConnect);

    CHttpClient trusting = ShortTimeoutClient();
    trusting.SetCertificateAuthorities(options.certificateFile.c_str());
    EXPECT_NE(trusting.Request(url, true, "", login).find("\"code\":0"), std::string::npos);
    EXPECT_EQ(trusting.GetErrorCode(), CHttpClient::ErrorNone);
}
