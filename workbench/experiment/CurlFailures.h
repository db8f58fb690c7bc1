#pragma once

// What the experiment platform's client tells of a transfer libcurl ended
// with a failure: its own error (CHttpClient::Error) and the reason in
// Chinese, with the library's text after it where that says more (a host
// name, a certificate's fault, the system's reason). One table covers every
// result libcurl defines; those an HTTP(S) exchange cannot meet give the
// general reason, the library's text after it.

#include "platform/afx/String.h"

struct CurlFailure {
    int error;
    // Empty when the error's own text says it all.
    CString reason;
};

// curlResult: what the transfer ended with; connected: whether it got as
// far as a connection; libraryText: the library's text of the failure;
// connectSeconds and wholeSeconds: the time-outs as they are named.
CurlFailure CurlFailureOf(int curlResult, bool connected, const CString& libraryText, const CString& connectSeconds,
                          const CString& wholeSeconds);
