#pragma once

// A small HTTP client over libcurl for the experiment platform: one JSON
// exchange or one multipart file upload per call. A call returns the reply
// body; any failure returns an empty text and leaves an error code whose
// text names the address and the reason and can be shown to the user. HTTPS
// peers are verified against the system's certificate authorities (or the
// given authority file). A call may run on any thread; Cancel, from another
// thread, ends it at once.

#include "platform/afx/String.h"

#include <chrono>
#include <memory>
#include <string>

class CHttpClient {
public:
    enum Error {
        ErrorNone = 0,
        ErrorInitialize = 1,
        ErrorConnect = 2,
        ErrorSend = 3,
        ErrorReplyHeaders = 4,
        ErrorPageNotFound = 5,
        ErrorInvalidUrl = 6,
        ErrorOpenFile = 7,
        ErrorDownload = 8,
        ErrorResolveHost = 9,
        ErrorSocket = 10,
        ErrorCancelled = 11,
        ErrorBufferTooSmall = 12,
        ErrorHeaderFormat = 13,
        ErrorBadArgument = 14,
        ErrorHttpStatus = 15, // a reply status other than 2xx and 404
        ErrorNoAnswer = 16,   // connected, but no (whole) answer came
        ErrorNotHttp = 17,    // what came back is no HTTP answer
    };

    struct Timeouts {
        std::chrono::milliseconds connect{10000};
        std::chrono::milliseconds whole{30000};
    };

    CHttpClient();
    ~CHttpClient();
    CHttpClient(CHttpClient&&) noexcept;
    CHttpClient& operator=(CHttpClient&&) noexcept;

    void SetTimeouts(const Timeouts& timeouts) { m_timeouts = timeouts; }
    // A PEM file of the certificate authorities to trust; empty for the
    // system's own.
    void SetCertificateAuthorities(const CString& pemFile) { m_caFile = pemFile; }

    // A GET or POST exchange. headers holds request header lines, each ended
    // by CR LF; body is sent with POST only.
    std::string Request(const std::string& url, bool post, const std::string& headers,
                        const std::string& body);
    // Uploads a file as the multipart form field "fileupload".
    std::string PostFile(const std::string& url, const CString& filePath);

    // Ends the running exchange at once with ErrorCancelled (11); one
    // started later ends at once too. Safe from any thread.
    void Cancel();

    int GetErrorCode() const { return m_error; }
    // The last error: what went wrong, the address and the reason
    // ("未知错误" when there is none).
    CString GetErrorText() const;
    // The HTTP status of the last reply (0 when none arrived).
    long GetStatus() const { return m_status; }

private:
    struct Exchange;
    struct CancelState;
    std::string Perform(Exchange& exchange);
    // Runs the transfer until it ends or is cancelled.
    int Transfer(void* curl);
    void Fail(int error, CString reason);
    // The error of a transfer libcurl ended with this result.
    void FailWith(int curlResult, bool connected, const CString& detail);

    Timeouts m_timeouts;
    CString m_caFile;
    std::unique_ptr<CancelState> m_cancel;
    std::string m_url;
    int m_error = ErrorNone;
    CString m_reason;
    long m_status = 0;
};
