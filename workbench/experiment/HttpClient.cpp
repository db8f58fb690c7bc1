#include "workbench/experiment/HttpClient.h"

#include "workbench/experiment/MultipartFile.h"

#include <curl/curl.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

struct CHttpClient::Exchange {
    std::string url;
    const char* userAgent = "";
    std::string headers; // lines ended by CR LF
    bool post = false;
    std::string body;
    bool http10 = false;
};

namespace {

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
    "用户取消下载",
    "文件太大，缓冲区不足",
    "HTTP请求头错误",
    "参数错误，空指针，空字符",
    "服务器返回错误状态",
};

struct CurlHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlHandleDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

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
        list = curl_slist_append(list, line);
    }
    // No "100 Continue" round trip before the body.
    list = curl_slist_append(list, "Expect:");
    return HeaderList(list);
}

int ErrorOf(CURLcode result, bool connected)
{
    switch (result) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return CHttpClient::ErrorInvalidUrl;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return CHttpClient::ErrorResolveHost;
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return CHttpClient::ErrorConnect;
    case CURLE_WEIRD_SERVER_REPLY:
        return CHttpClient::ErrorReplyHeaders;
    case CURLE_OPERATION_TIMEDOUT:
        return connected ? CHttpClient::ErrorSend : CHttpClient::ErrorConnect;
    default:
        return CHttpClient::ErrorSend;
    }
}

} // namespace

CString CHttpClient::GetErrorText() const
{
    const int count = static_cast<int>(std::size(kErrorTexts));
    CString text = kErrorTexts[m_error > 0 && m_error < count ? m_error : 0];
    if (m_error == ErrorHttpStatus)
        text.AppendFormat("（HTTP %ld）", m_status);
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
    m_status = 0;
    if (url.empty()) {
        m_error = ErrorBadArgument;
        return {};
    }
    std::ifstream file(filePath.str(), std::ios::binary);
    if (!file) {
        m_error = ErrorOpenFile;
        return {};
    }
    const std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        m_error = ErrorOpenFile;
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

std::string CHttpClient::Perform(Exchange& exchange)
{
    m_error = ErrorNone;
    m_status = 0;
    if (exchange.url.empty()) {
        m_error = ErrorBadArgument;
        return {};
    }
    static std::once_flag curlInitialized;
    std::call_once(curlInitialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    CurlHandle handle(curl_easy_init());
    if (!handle) {
        m_error = ErrorInitialize;
        return {};
    }
    // The address only: bodies may hold a password.
    std::printf("experiment platform: %s %s\n", exchange.post ? "POST" : "GET", exchange.url.c_str());

    std::string acceptEncoding;
    HeaderList headers = BuildHeaderList(exchange.headers, acceptEncoding);
    std::string reply;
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
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_timeouts.connect.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(m_timeouts.whole.count()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_caFile.IsEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, m_caFile.GetString());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendReply);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorDetail);
    if (exchange.post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, exchange.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(exchange.body.size()));
    }

    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &m_status);
    if (result != CURLE_OK) {
        curl_off_t connectTime = 0;
        curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connectTime);
        m_error = ErrorOf(result, connectTime > 0);
        std::printf("experiment platform: %s\n", errorDetail[0] ? errorDetail : curl_easy_strerror(result));
        return {};
    }
    if (m_status < 200 || m_status > 299) {
        m_error = m_status == 404 ? ErrorPageNotFound : ErrorHttpStatus;
        std::printf("experiment platform: HTTP status %ld\n", m_status);
        return {};
    }
    return reply;
}
