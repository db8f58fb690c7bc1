/*
 * Turns a libcurl result into the client's own error number and a reason to show the user. Results
 * whose meaning depends on whether a connection was made are settled first in a switch. The others
 * are looked up in a constant table, and a result with no row falls back to a general send error.
 * The library's text is joined on only where the row asks for it, or in that fallback.
 */
#include "workbench/experiment/CurlFailures.h"

#include "workbench/experiment/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <iterator>

namespace {

// One result with its translation. An empty reason goes with withLibraryText false, otherwise the
// text would begin with the joining colon.
struct CurlFailureRow {
    // Each result has one row; the search takes the first match, so a second row for the same
    // result would have no effect.
    CURLcode result;
    int error;
    // Points to a string literal, so the table owns nothing and needs no clean-up.
    const char* reason;
    // The library's text follows the reason.
    bool withLibraryText;
};

// A failure left out here is one an HTTP(S) exchange cannot meet (FTP,
// TFTP, LDAP, SSH, RTSP...); it gives the general reason below.
const CurlFailureRow kCurlFailures[] = {
    {CURLE_FAILED_INIT, CHttpClient::ErrorInitialize, "网络库初始化失败", true},
    {CURLE_URL_MALFORMAT, CHttpClient::ErrorInvalidUrl, "网址的格式不正确", true},
    {CURLE_NOT_BUILT_IN, CHttpClient::ErrorInitialize, "网络库缺少所需的功能", true},
    {CURLE_COULDNT_RESOLVE_PROXY, CHttpClient::ErrorResolveHost, "无法解析代理服务器的域名", true},
    {CURLE_COULDNT_RESOLVE_HOST, CHttpClient::ErrorResolveHost, "无法解析服务器的域名", true},
    {CURLE_COULDNT_CONNECT, CHttpClient::ErrorConnect, "无法建立连接", false},
    {CURLE_WEIRD_SERVER_REPLY, CHttpClient::ErrorNotHttp, "", false},
    {CURLE_HTTP2, CHttpClient::ErrorSend, "按HTTP/2协议通信出错", true},
    {CURLE_PARTIAL_FILE, CHttpClient::ErrorNoAnswer, "答复未传完连接就断开了", true},
    {CURLE_WRITE_ERROR, CHttpClient::ErrorDownload, "无法接收答复的内容", true},
    {CURLE_UPLOAD_FAILED, CHttpClient::ErrorSend, "上传失败", true},
    {CURLE_READ_ERROR, CHttpClient::ErrorSend, "无法读取要发送的内容", true},
    {CURLE_OUT_OF_MEMORY, CHttpClient::ErrorSend, "内存不足", false},
    {CURLE_HTTP_POST_ERROR, CHttpClient::ErrorSend, "发送POST请求出错", true},
    {CURLE_SSL_CONNECT_ERROR, CHttpClient::ErrorConnect, "HTTPS安全连接失败", true},
    {CURLE_ABORTED_BY_CALLBACK, CHttpClient::ErrorCancelled, "", false},
    {CURLE_BAD_FUNCTION_ARGUMENT, CHttpClient::ErrorBadArgument, "网络库的参数有误", true},
    {CURLE_INTERFACE_FAILED, CHttpClient::ErrorConnect, "无法使用所选的网络接口", true},
    {CURLE_TOO_MANY_REDIRECTS, CHttpClient::ErrorHttpStatus, "重定向次数过多", true},
    {CURLE_UNKNOWN_OPTION, CHttpClient::ErrorInitialize, "网络库不支持所需的选项", true},
    {CURLE_SETOPT_OPTION_SYNTAX, CHttpClient::ErrorInitialize, "网络库的选项有误", true},
    {CURLE_GOT_NOTHING, CHttpClient::ErrorNoAnswer, "服务器未作答复就关闭了连接", false},
    {CURLE_SSL_ENGINE_NOTFOUND, CHttpClient::ErrorConnect, "找不到HTTPS加密引擎", true},
    {CURLE_SSL_ENGINE_SETFAILED, CHttpClient::ErrorConnect, "无法使用HTTPS加密引擎", true},
    {CURLE_SEND_ERROR, CHttpClient::ErrorSend, "发送数据时出错", true},
    {CURLE_RECV_ERROR, CHttpClient::ErrorNoAnswer, "接收答复时出错", true},
    {CURLE_SSL_CERTPROBLEM, CHttpClient::ErrorConnect, "本机的证书有误", true},
    {CURLE_SSL_CIPHER, CHttpClient::ErrorConnect, "无法使用所需的加密算法", true},
    {CURLE_PEER_FAILED_VERIFICATION, CHttpClient::ErrorConnect, "服务器的证书未通过验证", true},
    {CURLE_BAD_CONTENT_ENCODING, CHttpClient::ErrorDownload, "无法解码服务器压缩的答复", true},
    {CURLE_FILESIZE_EXCEEDED, CHttpClient::ErrorDownload, "答复超出了允许的大小", true},
    {CURLE_USE_SSL_FAILED, CHttpClient::ErrorConnect, "无法建立HTTPS安全连接", true},
    {CURLE_SEND_FAIL_REWIND, CHttpClient::ErrorSend, "无法重新发送请求", true},
    {CURLE_SSL_ENGINE_INITFAILED, CHttpClient::ErrorConnect, "HTTPS加密引擎初始化失败", true},
    {CURLE_LOGIN_DENIED, CHttpClient::ErrorConnect, "服务器拒绝了登录", true},
    {CURLE_SSL_CACERT_BADFILE, CHttpClient::ErrorConnect, "无法读取证书颁发机构文件", true},
    {CURLE_SSL_SHUTDOWN_FAILED, CHttpClient::ErrorConnect, "HTTPS安全连接未能正常关闭", true},
    {CURLE_AGAIN, CHttpClient::ErrorSocket, "网络暂时不可用", true},
    {CURLE_SSL_CRL_BADFILE, CHttpClient::ErrorConnect, "无法读取证书吊销列表", true},
    {CURLE_SSL_ISSUER_ERROR, CHttpClient::ErrorConnect, "服务器证书的颁发者未通过检查", true},
    {CURLE_CHUNK_FAILED, CHttpClient::ErrorDownload, "分块接收答复失败", true},
    {CURLE_NO_CONNECTION_AVAILABLE, CHttpClient::ErrorConnect, "没有可用的连接", true},
    {CURLE_SSL_PINNEDPUBKEYNOTMATCH, CHttpClient::ErrorConnect, "服务器的公钥与指定的不符", true},
    {CURLE_SSL_INVALIDCERTSTATUS, CHttpClient::ErrorConnect, "服务器证书的状态无效", true},
    {CURLE_HTTP2_STREAM, CHttpClient::ErrorSend, "HTTP/2数据流出错", true},
    {CURLE_RECURSIVE_API_CALL, CHttpClient::ErrorInitialize, "网络库被递归调用", true},
    {CURLE_AUTH_ERROR, CHttpClient::ErrorConnect, "身份验证失败", true},
    {CURLE_HTTP3, CHttpClient::ErrorSend, "按HTTP/3协议通信出错", true},
    {CURLE_QUIC_CONNECT_ERROR, CHttpClient::ErrorConnect, "QUIC连接失败", true},
    {CURLE_PROXY, CHttpClient::ErrorConnect, "代理服务器出错", true},
    {CURLE_SSL_CLIENTCERT, CHttpClient::ErrorConnect, "服务器要求客户端证书", true},
    {CURLE_UNRECOVERABLE_POLL, CHttpClient::ErrorSocket, "等待网络数据时出错", true},
};

// Joins reason and library text with a full-width colon, as in "无法建立HTTPS安全连接：" followed by the
// text. An empty library text gives the reason alone, with no colon left hanging.
CString WithLibraryText(const char* reason, const CString& libraryText)
{
    return libraryText.IsEmpty() ? CString(reason) : CString(reason) + "：" + libraryText;
}

} // namespace

// Meant for failures only: CURLE_OK has no row either, so passing it would give the general send
// error.
CurlFailure CurlFailureOf(int curlResult, bool connected, const CString& libraryText, const CString& connectSeconds,
                          const CString& wholeSeconds)
{
    // These two results are decided by connected, which a table row cannot express, so they are
    // left out of the table.
    switch (static_cast<CURLcode>(curlResult)) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        // Before connecting: a scheme other than http and https. After it:
        // the peer's answer is no HTTP (libcurl takes it for HTTP/0.9).
        if (connected)
            return {CHttpClient::ErrorNotHttp, ""};
        return {CHttpClient::ErrorInvalidUrl, "只支持http和https"};
    // The phase that ran out of time decides both the error and the limit named. With
    // connectSeconds "10" and wholeSeconds "60", a time-out before the connection reads "10
    // 秒内未能建立连接", and one after it names 60 seconds and reports a missing answer.
    case CURLE_OPERATION_TIMEDOUT:
        if (connected)
            return {CHttpClient::ErrorNoAnswer, wholeSeconds + " 秒内没有完整的答复"};
        return {CHttpClient::ErrorConnect, connectSeconds + " 秒内未能建立连接"};
    default:
        break;
    }
    // A linear search is enough for a short table that is read once per failed transfer, and the
    // rows may stand in any order.
    const auto row = std::find_if(std::begin(kCurlFailures), std::end(kCurlFailures),
                                  [curlResult](const CurlFailureRow& r) { return r.result == curlResult; });
    // This also catches result codes of a newer libcurl that the table does not know; the
    // library's text is then the only detail the user gets.
    if (row == std::end(kCurlFailures))
        return {CHttpClient::ErrorSend, WithLibraryText("网络通信失败", libraryText)};
    // With withLibraryText false the library's text is dropped, even when the reason is empty and
    // the error's own text must stand alone.
    return {row->error, row->withLibraryText ? WithLibraryText(row->reason, libraryText) : CString(row->reason)};
}
