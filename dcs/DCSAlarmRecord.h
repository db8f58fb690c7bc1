#pragma once

// One alarm (an instrument beyond LL or HH) or warning (beyond L or H) of a
// DCS page, from the moment its condition arose until it went.

#include "platform/afx/Object.h"
#include "platform/afx/String.h"

constexpr int kDCSAlarmKind = 0;
constexpr int kDCSWarningKind = 1;

class CDCSAlarmRecord : public CObject {
    DECLARE_SERIAL(CDCSAlarmRecord)

public:
    CDCSAlarmRecord() = default;

    // Unique and increasing: the key of the record in its page.
    int m_nSequence = 0;
    CString m_strTag;
    // kDCSAlarmKind or kDCSWarningKind.
    int m_nKind = kDCSAlarmKind;
    // "09:05:07.045" and "03/03/11" at creation.
    CString m_strTime;
    bool m_bAcknowledged = false;
    // The page key 0..59.
    int m_nPage = 0;
    CString m_strDate;
    CString m_strPageName;

    // Version 0, sequence, page, tag, page name, kind, time, acknowledged
    // (one byte), date.
    void Serialize(CArchive& ar) override;
    // The fewest bytes a stored record takes.
    static constexpr int kMinStoredSize = 21;
};
