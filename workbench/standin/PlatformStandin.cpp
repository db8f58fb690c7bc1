/*
 * Runs an HTTP or HTTPS server on a background thread and serves three POST routes, where an
 * accepted request gets JSON with code 0. A login records the user, an upload receives a number,
 * and a result record is accepted only when it names a logged-in user and an upload already held.
 * Handlers and accessors share these lists under m_mutex, while m_options is only read after
 * construction. Start comes first; Stop ends the accept loop and joins the thread.
 */
#include "workbench/standin/PlatformStandin.h"

#include <httplib.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// Unparsable text and valid JSON that is no object, such as [1], both become an empty object.
// Lookups in it give null, so the handlers refuse the request as incomplete.
Json::Value ParseObject(const std::string& text)
{
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject())
        return Json::Value(Json::objectValue);
    return root;
}

void Reply(httplib::Response& response, const Json::Value& reply)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    response.set_content(Json::writeString(builder, reply), "application/json; charset=UTF-8");
}

// Refusals leave the HTTP status alone, so the client learns of them from the code in the body.
// The text goes under "message" for login and "msg" for the other pages.
Json::Value Refusal(int code, const char* messageMember, const std::string& message)
{
    Json::Value reply(Json::objectValue);
    reply["code"] = code;
    reply[messageMember] = message;
    return reply;
}

// Takes everything up to the end of the header, so the length check works out only if the boundary
// is the last parameter and unquoted.
std::string BoundaryOf(const std::string& contentType)
{
    const std::string key = "boundary=";
    const size_t at = contentType.find(key);
    return at == std::string::npos ? std::string() : contentType.substr(at + key.size());
}

// The exact length of a one-file body laid out the way the workbench sends
// it: boundary line, optional disposition line, content type, blank line,
// the bytes, closing boundary.
size_t ExpectedUploadLength(const std::string& boundary, const httplib::MultipartFormData& part)
{
    // With a 10-byte boundary, name fileupload, file a.txt, type application/octet-stream and 100
    // content bytes, the running length is 14, 83, 125, 225 and finally 243.
    size_t length = 2 + boundary.size() + 2;
    if (!part.name.empty())
        length += std::string("Content-Disposition: form-data; name=\"\"; filename=\"\"\r\n").size() + part.name.size()
            + part.filename.size();
    length += std::string("Content-Type: \r\n\r\n").size() + part.content_type.size();
    length += part.content.size();
    length += 2 + 2 + boundary.size() + 2 + 2;
    return length;
}

// Checked before the record is used, so that the later asString and asInt calls meet the right
// types. An attachmentId sent as the string "1" fails here.
bool HasMembers(const Json::Value& record)
{
    for (const char* name : {"username", "projectTitle", "childProjectTitle", "issuerId"}) {
        if (!record[name].isString())
            return false;
    }
    for (const char* name : {"status", "timeUsed", "attachmentId"}) {
        if (!record[name].isInt())
            return false;
    }
    for (const char* name : {"score", "startDate", "endDate"}) {
        if (!record[name].isNumeric())
            return false;
    }
    return true;
}

} // namespace

CStandinAccount CPlatformStandin::DemoAccount()
{
    return {"demo", "demo123", "演示学员"};
}

CPlatformStandin::CPlatformStandin(Options options) : m_options(std::move(options))
{
}

// Destroying a joinable std::thread would terminate the program, so the thread is joined first.
CPlatformStandin::~CPlatformStandin()
{
    Stop();
}

int CPlatformStandin::Start(const std::string& host, int port)
{
    if (!m_options.certificateFile.empty())
        m_server = std::make_unique<httplib::SSLServer>(m_options.certificateFile.c_str(),
                                                        m_options.privateKeyFile.c_str());
    else
        m_server = std::make_unique<httplib::Server>();
    if (!m_server->is_valid())
        return -1;

    m_server->Post("/Ferolin/login", [this](const httplib::Request& q, httplib::Response& r) { HandleLogin(q, r); });
    m_server->Post("/Ferolin/UploadFile",
                   [this](const httplib::Request& q, httplib::Response& r) { HandleUploadFile(q, r); });
    m_server->Post("/Ferolin/UploadResult",
                   [this](const httplib::Request& q, httplib::Response& r) { HandleUploadResult(q, r); });
    m_server->set_logger([this](const httplib::Request& q, const httplib::Response& r) {
        {
            // Held for the counter only, so that printing doesn't keep the handlers waiting.
            const std::lock_guard lock(m_mutex);
            ++m_requests;
        }
        Log(q.method + " " + q.path + " -> " + std::to_string(r.status) + " " + r.body);
    });

    // Binding happens before the thread starts, so a port already taken is reported to the caller
    // as -1.
    const int bound = port == 0 ? m_server->bind_to_any_port(host) : (m_server->bind_to_port(host, port) ? port : -1);
    if (bound < 0)
        return -1;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Stop works only once the accept loop runs.
    for (int wait = 0; wait < 5000 && !m_server->is_running(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

void CPlatformStandin::Stop()
{
    // The thread stays in listen_after_bind until stop is called; joining first would wait
    // forever. A second call finds nothing left to join.
    if (m_server)
        m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

// Returns a copy made under the lock, because a handler may append while the caller reads.
std::vector<CPlatformStandin::Upload> CPlatformStandin::Uploads() const
{
    const std::lock_guard lock(m_mutex);
    return m_uploads;
}

std::vector<std::string> CPlatformStandin::Results() const
{
    const std::lock_guard lock(m_mutex);
    return m_results;
}

int CPlatformStandin::RequestCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void CPlatformStandin::Log(const std::string& line) const
{
    if (m_options.verbose) {
        std::printf("platform stand-in: %s\n", line.c_str());
        std::fflush(stdout);
    }
}

void CPlatformStandin::HandleLogin(const httplib::Request& request, httplib::Response& response)
{
    const Json::Value login = ParseObject(request.body);
    const Json::Value& userName = login["userName"];
    const Json::Value& password = login["password"];
    if (!userName.isString() || !password.isString() || userName.asString().empty() || password.asString().empty())
        return Reply(response, Refusal(3, "message", "参数缺失"));

    // The first account with this name decides: a wrong password ends the search with code 4, and
    // code 5 means that no name matched.
    for (const CStandinAccount& account : m_options.accounts) {
        if (account.userName != userName.asString())
            continue;
        if (account.password != password.asString())
            return Reply(response, Refusal(4, "message", "密码错误"));
        {
            const std::lock_guard lock(m_mutex);
            m_loggedIn.insert(account.userName);
        }
        Json::Value reply(Json::objectValue);
        reply["code"] = 0;
        reply["username"] = account.userName;
        reply["name"] = account.displayName;
        return Reply(response, reply);
    }
    Reply(response, Refusal(5, "message", "用户名错误"));
}

void CPlatformStandin::HandleUploadFile(const httplib::Request& request, httplib::Response& response)
{
    if (!request.is_multipart_form_data() || request.files.size() != 1)
        return Reply(response, Refusal(1, "msg", "需要正好一个文件"));
    const httplib::MultipartFormData& part = request.files.begin()->second;
    if (!part.name.empty() && part.name != "fileupload")
        return Reply(response, Refusal(1, "msg", "表单字段应为fileupload"));
    if (part.content_type != "application/octet-stream")
        return Reply(response, Refusal(1, "msg", "文件类型应为application/octet-stream"));
    const std::string boundary = BoundaryOf(request.get_header_value("Content-Type"));
    const std::string announced = request.get_header_value("Content-Length");
    if (announced != std::to_string(ExpectedUploadLength(boundary, part)))
        return Reply(response, Refusal(1, "msg", "请求体格式不符"));

    Json::Value reply(Json::objectValue);
    {
        const std::lock_guard lock(m_mutex);
        m_uploads.push_back({part.filename, part.content});
        // The id is the position counted from 1, read under the same lock as the push, so parallel
        // uploads can't get the same number.
        reply["id"] = std::to_string(m_uploads.size());
    }
    reply["code"] = 0;
    Reply(response, reply);
}

void CPlatformStandin::HandleUploadResult(const httplib::Request& request, httplib::Response& response)
{
    {
        const std::lock_guard lock(m_mutex);
        // Counts every post, even one refused further down. With failingResultPosts at 2, the
        // first two posts see 0 and 1 and get 500; the third sees 2 and goes on. The inner block
        // releases the mutex, which the same thread locks again below.
        if (m_resultPosts++ < m_options.failingResultPosts) {
            response.status = 500;
            response.set_content("Internal Server Error", "text/plain");
            return;
        }
    }
    const Json::Value record = ParseObject(request.body);
    if (!HasMembers(record))
        return Reply(response, Refusal(3, "msg", "参数缺失"));
    if (record["issuerId"].asString() != m_options.issuerId)
        return Reply(response, Refusal(4, "msg", "未分配的issueId"));

    const std::lock_guard lock(m_mutex);
    const int attachment = record["attachmentId"].asInt();
    // Matches the ids given out by HandleUploadFile: with two uploads held, 1 and 2 pass while 0
    // and 3 are refused.
    if (attachment < 1 || attachment > static_cast<int>(m_uploads.size()))
        return Reply(response, Refusal(5, "msg", "附件不存在"));
    if (m_loggedIn.count(record["username"].asString()) == 0)
        return Reply(response, Refusal(6, "msg", "用户未登录"));
    m_results.push_back(request.body);
    Json::Value reply(Json::objectValue);
    reply["code"] = 0;
    Reply(response, reply);
}
