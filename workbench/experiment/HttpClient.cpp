/*
 * Runs one HTTP exchange at a time: Request and PostFile fill an Exchange, Perform configures a
 * fresh libcurl easy handle from it, and Transfer drives that handle on a multi handle that
 * another thread can wake. The outcome is left in the error, reason, status and address members,
 * which the next call overwrites, so read them before starting another. Those members have no
 * lock; Cancel touches just the CancelState, which is what lets it run beside a call.
 */
#include "workbench/experiment/HttpClient.h"

#include "workbench/experiment/CurlFailures.h"
#include "workbench/experiment/MultipartFile.h"

#include <curl/curl.h>

#include <cstdio>
#include <fstream>
#include <atomic>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// Perform hands libcurl pointers into this object, so it must stay alive and unchanged until the
// transfer has ended.
struct CHttpClient::Exchange {
    std::string url;
    const char* userAgent = "";
    std::string headers; // lines ended by CR LF
    bool post = false;
    std::string body;
    bool http10 = false;
};

// Kept behind a pointer because an atomic and a mutex cannot be moved, while the client can. The
// mutex guards the running pointer; the flag is atomic, so the transfer loop reads it without
// locking.
struct CHttpClient::CancelState {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    CURLM* running = nullptr; // the transfer to wake, while one runs
};

namespace {

// Indexed by the Error values 0 to 17, so the order must follow that enum; entry 0 also serves
// codes outside the table.
const char* const kErrorTexts[] = {
    "未知错误",
    "初始化失败",
    "连接HTTP服务器失败",
    "发送请求失败",
    "查询HTTP请求头失败",
    "页面不存在",
    "无效的URL",
    "创建文件失败",
    "下载失败",
    "获取域名对应的地址失败",
    "套接字错误",
    "用户取消了请求",
    "文件太大，缓冲区不足",
    "HTTP请求头错误",
    "参数错误，空指针，空字符",
    "服务器返回错误状态",
    "服务器没有应答",
    "服务器的答复不是HTTP",
};

struct CurlHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlHandleDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// libcurl calls this once per piece received, so the pieces are appended. Returning any other
// count than it was given would make libcurl abort the transfer.
size_t AppendReply(char* data, size_t size, size_t count, void* reply)
{
    static_cast<std::string*>(reply)->append(data, size * count);
    return size * count;
}

// Header lines for libcurl. Accept-Encoding is handed to libcurl itself, so
// that it also decodes what the server compressed.
HeaderList BuildHeaderList(const std::string& headers, std::string& acceptEncoding)
{
    curl_slist* list = nullptr;
    size_t start = 0;
    while (start < headers.size()) {
        // A last line without CR LF runs to the end of the text; start then lands past the size
        // and the loop ends.
        size_t end = headers.find("\r\n", start);
        if (end == std::string::npos)
            end = headers.size();
        const CString line = headers.substr(start, end - start);
        start = end + 2;
        if (line.IsEmpty())
            continue;
        const int colon = line.Find(':');
        if (colon > 0 && line.Left(colon).Trim().CompareNoCase("Accept-Encoding") == 0) {
            acceptEncoding = CString(line.Mid(colon + 1)).Trim().str();
            continue;
        }
        // curl_slist_append copies the text, so the line may go out of scope, and returns the head
        // of the list, which must be kept.
        list = curl_slist_append(list, line);
    }
    // No "100 Continue" round trip before the body.
    list = curl_slist_append(list, "Expect:");
    return HeaderList(list);
}

CString Seconds(std::chrono::milliseconds duration)
{
    CString text;
    // "%g" drops needless zeros: 10000 ms gives "10", 1500 ms gives "1.5".
    text.Format("%g", static_cast<double>(duration.count()) / 1000.0);
    return text;
}

} // namespace

CHttpClient::CHttpClient() : m_cancel(std::make_unique<CancelState>())
{
}

CHttpClient::~CHttpClient() = default;
CHttpClient::CHttpClient(CHttpClient&&) noexcept = default;
CHttpClient& CHttpClient::operator=(CHttpClient&&) noexcept = default;

void CHttpClient::Cancel()
{
    // The flag is set before the lock is taken: a transfer that has not yet published its handle
    // sees the flag on its first pass, and one that has is woken. Holding the lock during the wake
    // keeps Transfer from destroying the handle meanwhile.
    m_cancel->cancelled = true;
    const std::lock_guard lock(m_cancel->mutex);
    if (m_cancel->running)
        curl_multi_wakeup(m_cancel->running);
}

void CHttpClient::Fail(int error, CString reason)
{
    m_error = error;
    m_reason = std::move(reason);
}

CString CHttpClient::GetErrorText() const
{
    const int count = static_cast<int>(std::size(kErrorTexts));
    CString text = kErrorTexts[m_error > 0 && m_error < count ? m_error : 0];
    if (m_error == ErrorNone)
        return text;
    if (!m_url.empty())
        text += "：" + CString(m_url);
    if (!m_reason.IsEmpty())
        text += "（" + m_reason + "）";
    return text;
}

std::string CHttpClient::Request(const std::string& url, bool post, const std::string& headers,
                                 const std::string& body)
{
    Exchange exchange;
    exchange.url = url;
    exchange.userAgent = "Http-connect";
    exchange.headers = headers;
    exchange.post = post;
    if (post)
        exchange.body = body;
    return Perform(exchange);
}

std::string CHttpClient::PostFile(const std::string& url, const CString& filePath)
{
    // Reset here as well as in Perform, because the checks below can return before Perform is
    // reached.
    m_status = 0;
    m_url = url;
    m_reason.Empty();
    if (url.empty()) {
        Fail(ErrorBadArgument, "");
        return {};
    }
    std::ifstream file(filePath.str(), std::ios::binary);
    std::string content;
    if (file)
        content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file || file.bad()) {
        // The trouble is a local file, so the address is cleared and GetErrorText leaves it out.
        m_url.clear();
        Fail(ErrorOpenFile, "无法读取 " + filePath);
        return {};
    }
    std::printf("File size is %zu\n", content.size());

    Exchange exchange;
    exchange.url = url;
    exchange.userAgent = "HttpSendRequest";
    exchange.headers = "Content-Type: " + MultipartFile::ContentType() + "\r\n"
        "Referer: " + url + "\r\n"
        "Accept: text/html,application/xhtml+xml,application/json;q=0.9,*/*;q=0.8\r\n"
        "Accept-Language: zh-cn,zh;q=0.8,en-us;q=0.5,en;q=0.3\r\n"
        "Accept-Encoding: gzip, deflate\r\n";
    exchange.post = true;
    exchange.http10 = true;
    const CString fileName = MultipartFile::FileNameOf(filePath);
    exchange.body = MultipartFile::Body(fileName, content);
    std::string reply = Perform(exchange);
    if (m_error == ErrorNone)
        std::printf("upload %s succeeded (%zu bytes)\n", fileName.GetString(), content.size());
    return reply;
}

int CHttpClient::Transfer(void* handle)
{
    // The parameter is a void pointer so that the header needs no libcurl types.
    CURL* curl = static_cast<CURL*>(handle);
    CURLM* multi = curl_multi_init();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi, curl);
    {
        const std::lock_guard lock(m_cancel->mutex);
        // From here until the pointer is cleared below, Cancel can wake this handle.
        m_cancel->running = multi;
    }
    CURLcode result = CURLE_OK;
    int running = 1;
    while (running > 0) {
        // A cancel wakes the poll at once; so does any socket activity.
        if (m_cancel->cancelled) {
            // Borrows libcurl's code for an aborted transfer; Perform passes it to FailWith like
            // any other result.
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        // Sleeps at most 1000 ms per pass. A wake that comes between the flag check and this call
        // is not lost: libcurl remembers it and the poll returns at once.
        if (running > 0)
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // curl_multi_perform reports on the multi handle alone; the transfer's own result comes as a
    // message once nothing is running. After a cancel, running is still above 0 and the result set
    // in the loop stands.
    if (running == 0) {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE)
                result = message->data.result;
        }
    }
    {
        const std::lock_guard lock(m_cancel->mutex);
        // Must come before the cleanup below, or Cancel could wake a destroyed handle.
        m_cancel->running = nullptr;
    }
    // Detaches the easy handle, which Perform still owns and queries for status and connect time.
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return result;
}

std::string CHttpClient::Perform(Exchange& exchange)
{
    m_error = ErrorNone;
    m_reason.Empty();
    m_status = 0;
    m_url = exchange.url;
    if (exchange.url.empty()) {
        Fail(ErrorBadArgument, "");
        return {};
    }
    static std::once_flag curlInitialized;
    // Global setup must run once per process before any handle is made; call_once makes other
    // threads wait for it.
    std::call_once(curlInitialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    CurlHandle handle(curl_easy_init());
    if (!handle) {
        Fail(ErrorInitialize, "");
        return {};
    }
    // The address only: bodies may hold a password.
    std::printf("experiment platform: %s %s\n", exchange.post ? "POST" : "GET", exchange.url.c_str());

    std::string acceptEncoding;
    HeaderList headers = BuildHeaderList(exchange.headers, acceptEncoding);
    std::string reply;
    // Starts empty, so that a failure for which libcurl wrote no detail can be told below and gets
    // its general text.
    char errorDetail[CURL_ERROR_SIZE] = "";
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, exchange.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, exchange.userAgent);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    if (!acceptEncoding.empty())
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, acceptEncoding.c_str());
    if (exchange.http10)
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    // curl_easy_setopt is variadic and reads a long here, so the casts are required.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_timeouts.connect.count()));
    // Limits the entire transfer, connecting included, so a slow connect uses up part of it.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(m_timeouts.whole.count()));
    // Keeps libcurl from using signals for timeouts, which is unsuited to calls from several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to match the host name, beyond its being issued by a known
    // authority.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_caFile.IsEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, m_caFile.GetString());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendReply);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorDetail);
    if (exchange.post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying. The explicit size lets a file's zero bytes
        // through, where libcurl would otherwise measure up to the first one.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, exchange.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(exchange.body.size()));
    }

    const auto result = static_cast<CURLcode>(Transfer(curl));
    // Read before the result is judged, so a transfer that broke off after its status line still
    // leaves that status.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &m_status);
    if (result != CURLE_OK) {
        curl_off_t connectTime = 0;
        // A time above 0 means the connection was made, which lets a failure to connect be told
        // from one after it.
        curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connectTime);
        const CString detail = errorDetail[0] ? errorDetail : curl_easy_strerror(result);
        std::printf("experiment platform: %s\n", detail.GetString());
        FailWith(result, connectTime > 0, detail);
        return {};
    }
    // Redirects are not followed by default, so a 302 fails here too. A 204 passes with an empty
    // reply: callers must check the error code, not the text, to detect failure.
    if (m_status < 200 || m_status > 299) {
        CString status;
        status.Format("HTTP %ld", m_status);
        Fail(m_status == 404 ? ErrorPageNotFound : ErrorHttpStatus, status);
        std::printf("experiment platform: HTTP status %ld\n", m_status);
        return {};
    }
    return reply;
}

void CHttpClient::FailWith(int curlResult, bool connected, const CString& detail)
{
    const CurlFailure failure =
        CurlFailureOf(curlResult, connected, detail, Seconds(m_timeouts.connect), Seconds(m_timeouts.whole));
    Fail(failure.error, failure.reason);
}
