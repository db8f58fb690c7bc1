#pragma once

// The program's one client of the experiment platform: the login at
// start-up, then the upload of the score sheet and the posting of the result
// record, each at most once per run. Every request runs off the
// user-interface thread while the user sees what it waits for and may
// cancel it: the login's through its form, the uploads' through the wait
// service.

#include "platform/afx/String.h"
#include "workbench/experiment/ExperimentPlatformSettings.h"

#include <cstdint>
#include <functional>
#include <string>

class CHttpClient;
class CLoginPrompt;
class CWaitHandler;

class CExperimentPlatformClient {
public:
    // Milliseconds since 1970-01-01 00:00 UTC.
    using Clock = std::function<std::int64_t()>;
    static std::int64_t SystemMilliseconds();

    explicit CExperimentPlatformClient(CExperimentPlatformSettings settings, Clock clock = SystemMilliseconds);

    // The program's client, made on first use from the stored settings and
    // the environment; it lives until the program ends.
    static CExperimentPlatformClient* GetInstance();

    // Asks for the user name and password until the platform accepts them;
    // false when the user cancels the form or declines to try again. A
    // request the user cancels shows the form again.
    bool Login(CLoginPrompt& form);
    // Uploads the score sheet, which shows this score, and keeps the score
    // and the moment it went up with the mark; true at once when a sheet was
    // uploaded before.
    bool UploadFile(const CString& filePath, double sheetScore);
    // Posts the result record with this score; true at once when it was
    // posted before. It ends at the uploaded sheet's moment, or now when no
    // sheet was uploaded, so a retry posts the moment of the sheet.
    bool UploadResult(double score);
    // The result record: members in name order, dates as real milliseconds.
    std::string BuildResultJson() const;

    const CString& GetUserName() const { return m_userName; }
    const CString& GetDisplayName() const { return m_displayName; }
    std::int64_t GetStartDate() const { return m_startDate; }
    int GetAttachmentId() const { return m_attachmentId; }
    bool IsFileUploaded() const { return m_fileUploaded; }
    // The score the uploaded sheet shows (0 before an upload): the result
    // record posts it, so that the record and the sheet agree.
    double GetUploadedSheetScore() const { return m_uploadedSheetScore; }
    bool IsResultUploaded() const { return m_resultUploaded; }

private:
    CHttpClient MakeHttpClient() const;
    // One exchange through the waiter (null: the wait service), which shows
    // waitText; the reply, empty on failure or cancel.
    static std::string Exchange(CWaitHandler* waiter, CHttpClient& http, const CString& waitText,
                                const std::function<std::string()>& call);
    // What the user reads while a request to this address waits.
    CString WaitText(const char* what, const std::string& url) const;

    CExperimentPlatformSettings m_settings;
    Clock m_clock;

    CString m_userName;
    CString m_projectTitle = "Ostrevan";
    CString m_childProjectTitle;
    int m_status = 0;
    double m_score = 0;
    std::int64_t m_startDate = 0;
    std::int64_t m_endDate = 0;
    int m_timeUsed = 1;
    int m_attachmentId = 0;
    CString m_displayName;
    bool m_fileUploaded = false;
    double m_uploadedSheetScore = 0;
    std::int64_t m_uploadedSheetDate = 0;
    bool m_resultUploaded = false;
};
