#pragma once

// The local time as the DCS pages write it: alarm records keep a date and a
// time to the millisecond, the page console shows a clock.

#include "platform/afx/String.h"

struct DCSLocalTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

DCSLocalTime DCSLocalTimeNow();

// Day/month/two-digit year, each two digits: 03/03/11.
CString FormatAlarmDate(const DCSLocalTime& time);
// Hours to milliseconds: 09:05:07.045.
CString FormatAlarmTime(const DCSLocalTime& time);
// The console clock: date without leading zeros, time with two digits per
// field: 2024/3/5 08:04:09.
CString FormatConsoleClock(const DCSLocalTime& time);
