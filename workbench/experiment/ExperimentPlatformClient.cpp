/*
 * Carries out the login and the two uploads to the experiment platform and tells the user how each
 * ended. Each request gets a fresh HTTP client, runs through Exchange while the user waits, and is
 * then checked in a fixed order: transport error, reply that is no JSON object, platform code,
 * where 0 means accepted. Login must come first, since it sets the user name and start date that
 * the result record needs. UploadFile comes before UploadResult when there is a sheet, because the
 * record takes its attachment id and end date from it. The uploaded flags are set only on
 * acceptance, so a failed upload can be tried again.
 */
#include "workbench/experiment/ExperimentPlatformClient.h"

#include "platform/afx/PromptService.h"
#include "platform/afx/WaitService.h"
#include "workbench/experiment/HttpClient.h"
#include "workbench/experiment/LoginPrompt.h"
#include "workbench/experiment/PlatformReply.h"

#include <json/value.h>
#include <json/writer.h>

#include <algorithm>
#include <charconv>
#include <chrono>

namespace {

const char* const kLoginPage = "/Ferolin/login";
const char* const kResultPage = "/Ferolin/UploadResult";
const char* const kFilePage = "/Ferolin/UploadFile";

// Each header line carries its own CRLF, the last one too.
const char* const kJsonHeaders =
    "Accept:application/json, text/javascript, */*\r\n"
    "Accept-Language:zh-CN,zh;q=0.8\r\n"
    "Content-Type:application/json; charset=UTF-8\r\n"
    "Accept-Encoding:gzip, deflate\r\n";

// Compact, members in name order, reals with up to 16 significant digits
// (a whole number keeps ".0"), text as UTF-8, ended by a line feed.
std::string WriteJson(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    // An empty indentation puts the whole value on one line.
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    builder["precision"] = 16;
    return Json::writeString(builder, value) + "\n";
}

// Asks whether to try the login again after it failed for this reason.
bool AskToRetryLogin(const CString& reason)
{
    CString question;
    question.Format("登录失败！是否重新登录？\n\nerror：%s", reason.GetString());
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION, "提示") == IDYES;
}

CString LoginRefusalText(int code, const CPlatformReply& reply)
{
    switch (code) {
    // Only this code shows the platform's own message; the others have fixed texts.
    case -1: return reply.Text("message", "未知错误");
    case 3: return "发送的参数缺失（username、password、nonce、cnonce）。";
    case 4: return "密码（password）错误。";
    case 5: return "用户名（username）错误。";
    default: return "系统错误或非法操作。";
    }
}

// The codes mean other things here than at the login: 4 is a wrong password there and an
// unassigned issueId here.
CString ResultRefusalText(int code)
{
    switch (code) {
    case 2: return "解密失败，返回invalid token或者msg为加密的内容或者其他的错误说明";
    case 3: return "xjwt参数缺失";
    case 4: return "未分配的issueId";
    case 5: return "加密的数据格式错误，请仔细对照示例进行修改";
    case 6: return "返回实验用户名错误，请检查username字段，必须为“实验空间”发送给实验平台的用户名";
    default: return "系统错误或非法操作";
    }
}

void ShowRefusal(const char* what, int code, const CString& message)
{
    CString text;
    text.Format("%s\n\ncode：%d\nmsg：%s", what, code, message.GetString());
    AfxMessageBox(text);
}

void ShowFailure(const char* what, const CString& error)
{
    CString text;
    text.Format("%s\n\nerror：%s", what, error.GetString());
    AfxMessageBox(text);
}

// A 2xx page that is no JSON object: something else answers at the address
// (a proxy's or a web server's page), or nothing came with the status.
CString UnexpectedReplyText(const std::string& url, const std::string& reply)
{
    return "答复不是实验平台的应答：" + CString(url) +
           (reply.empty() ? "（收到的页面是空的）" : "（收到的页面不是JSON对象）");
}

// The leading decimal number of a text, 0 when it has none.
int LeadingNumber(const CString& text)
{
    // from_chars leaves value untouched when it finds no number or one too large for int, so both
    // give 0. "12abc" gives 12, and a leading space or plus sign gives 0.
    int value = 0;
    const std::string& digits = text.str();
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

} // namespace

std::int64_t CExperimentPlatformClient::SystemMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

CExperimentPlatformClient::CExperimentPlatformClient(CExperimentPlatformSettings settings, Clock clock)
    : m_settings(std::move(settings)), m_clock(std::move(clock))
{
}

CExperimentPlatformClient* CExperimentPlatformClient::GetInstance()
{
    // The settings are loaded once, at the first call; later changes to them do not reach this
    // client.
    static CExperimentPlatformClient client(CExperimentPlatformSettings::Load());
    return &client;
}

CHttpClient CExperimentPlatformClient::MakeHttpClient() const
{
    CHttpClient http;
    http.SetTimeouts(m_settings.timeouts);
    http.SetCertificateAuthorities(m_settings.caFile);
    return http;
}

// The lambdas refer to reply, call and http on the callers' stacks, so the wait must not return
// before the work has ended. Cancelling only signals the HTTP client; the callers learn of it from
// its error code.
std::string CExperimentPlatformClient::Exchange(CWaitHandler* waiter, CHttpClient& http, const CString& waitText,
                                                const std::function<std::string()>& call)
{
    std::string reply;
    const auto work = [&reply, &call] { reply = call(); };
    const auto cancel = [&http] { http.Cancel(); };
    if (waiter)
        waiter->RunWhileWaiting(waitText, work, cancel);
    else
        AfxRunWhileWaiting(waitText, work, cancel);
    return reply;
}

CString CExperimentPlatformClient::WaitText(const char* what, const std::string& url) const
{
    CString text;
    // Milliseconds are rounded up to whole seconds, so the stated limit is never shorter than the
    // real one: 1500 gives (1500 + 999) / 1000 = 2, and 30000 gives 30.
    text.Format("%s\n%s\n（最长等待 %lld 秒）", what, url.c_str(),
                static_cast<long long>((m_settings.timeouts.whole.count() + 999) / 1000));
    return text;
}

bool CExperimentPlatformClient::Login(CLoginPrompt& form)
{
    // Every round asks for the credentials afresh; the loop ends on success, on a cancelled form
    // or on a declined retry.
    for (;;) {
        CString userName;
        CString password;
        if (!form.AskCredentials(userName, password))
            return false;
        m_userName = userName;

        Json::Value request(Json::objectValue);
        request["userName"] = userName.str();
        request["password"] = password.str();
        CHttpClient http = MakeHttpClient();
        const std::string url = m_settings.UrlOf(kLoginPage);
        const std::string body = WriteJson(request);
        const std::string reply = Exchange(&form, http, WaitText("正在登录实验平台……", url),
                                           [&] { return http.Request(url, true, kJsonHeaders, body); });
        // Checked ahead of the general error test, so that a cancel leads back to the form without
        // a failure message.
        if (http.GetErrorCode() == CHttpClient::ErrorCancelled)
            continue;
        if (http.GetErrorCode() != CHttpClient::ErrorNone) {
            if (!AskToRetryLogin(http.GetErrorText()))
                return false;
            continue;
        }

        const CPlatformReply answer(reply);
        if (!answer.IsObject()) {
            if (!AskToRetryLogin(UnexpectedReplyText(url, reply)))
                return false;
            continue;
        }
        const int code = answer.Code();
        // The names come from the reply even when it is a refusal, replacing what was typed. A
        // missing member leaves them empty until the next round.
        m_userName = answer.Text("username", "");
        m_displayName = answer.Text("name", "");
        if (code == 0) {
            CString welcome;
            welcome.Format("恭喜【%s】，登录成功！", m_displayName.GetString());
            AfxMessageBox(welcome);
            // The message box is modal, so the experiment's time starts when the user closes the
            // welcome, not when the reply arrives.
            m_startDate = m_clock();
            return true;
        }
        if (!AskToRetryLogin(LoginRefusalText(code, answer)))
            return false;
    }
}

bool CExperimentPlatformClient::UploadFile(const CString& filePath, double sheetScore)
{
    // A later call does not send its file or take its score; the first accepted sheet stands.
    if (m_fileUploaded)
        return true;
    CHttpClient http = MakeHttpClient();
    const std::string url = m_settings.UrlOf(kFilePage);
    const std::string reply = Exchange(nullptr, http, WaitText("正在上传评分表……", url),
                                       [&] { return http.PostFile(url, filePath); });
    // A cancelled upload ends here as well and is reported like any other failure.
    if (http.GetErrorCode() != CHttpClient::ErrorNone) {
        ShowFailure("上传文件失败！！", http.GetErrorText());
        return false;
    }
    const CPlatformReply answer(reply);
    if (!answer.IsObject()) {
        ShowFailure("上传文件失败！！", UnexpectedReplyText(url, reply));
        return false;
    }
    const int code = answer.Code();
    // Stored before the code is checked, so a refused upload also sets the id, to 0 when the reply
    // has none.
    m_attachmentId = LeadingNumber(answer.Text("id", "0"));
    if (code != 0) {
        ShowRefusal("上传文件失败！！", code, answer.Text("msg", "系统错误"));
        return false;
    }
    // The score and moment are kept together with the flag, because UploadResult relies on the
    // date whenever the flag is set.
    m_fileUploaded = true;
    m_uploadedSheetScore = sheetScore;
    m_uploadedSheetDate = m_clock();
    return true;
}

bool CExperimentPlatformClient::UploadResult(double score)
{
    if (m_resultUploaded)
        return true;
    m_score = score;
    m_endDate = m_fileUploaded ? m_uploadedSheetDate : m_clock();
    // Whole minutes, rounded down but at least 1: 150000 ms is 2.5 and gives 2, while 30000 ms is
    // 0.5 and gives 1. An end before the start, as after a clock change, also gives 1.
    m_timeUsed = std::max(1, static_cast<int>(static_cast<double>(m_endDate - m_startDate) / 1000.0 / 60.0));
    m_status = 1;

    CHttpClient http = MakeHttpClient();
    const std::string url = m_settings.UrlOf(kResultPage);
    // BuildResultJson reads the members, so the score, dates, minutes and status must be set
    // before this call.
    const std::string record = BuildResultJson();
    const std::string reply = Exchange(nullptr, http, WaitText("正在提交成绩……", url),
                                       [&] { return http.Request(url, true, kJsonHeaders, record); });
    if (http.GetErrorCode() != CHttpClient::ErrorNone) {
        ShowFailure("上传成绩失败！！", http.GetErrorText());
        return false;
    }
    const CPlatformReply answer(reply);
    if (!answer.IsObject()) {
        ShowFailure("上传成绩失败！！", UnexpectedReplyText(url, reply));
        return false;
    }
    const int code = answer.Code();
    if (code != 0) {
        // The text shown is chosen by the code alone; a message in the reply is not used here.
        ShowRefusal("上传成绩失败！！", code, ResultRefusalText(code));
        return false;
    }
    AfxMessageBox("上传成绩成功！");
    // Set only after acceptance, so every earlier return leaves the result open for another
    // attempt.
    m_resultUploaded = true;
    return true;
}

std::string CExperimentPlatformClient::BuildResultJson() const
{
    Json::Value result(Json::objectValue);
    result["username"] = m_userName.str();
    result["projectTitle"] = m_projectTitle.str();
    result["childProjectTitle"] = m_childProjectTitle.str();
    result["status"] = m_status;
    result["score"] = m_score;
    // A double holds present-day millisecond counts exactly, and their 13 digits fit the 16 that
    // WriteJson allows, so 1700000000000 is written as 1700000000000.0.
    result["startDate"] = static_cast<double>(m_startDate);
    result["endDate"] = static_cast<double>(m_endDate);
    result["timeUsed"] = m_timeUsed;
    result["issuerId"] = m_settings.issuerId.str();
    result["attachmentId"] = m_attachmentId;
    return WriteJson(result);
}
