/*
 * Splits the system clock into local calendar fields and formats them in fixed-width columns,
 * whose padding blanks are then turned into zeros or removed.
 */
#include "dcs/DCSTimeTexts.h"

#include <chrono>
#include <ctime>

DCSLocalTime DCSLocalTimeNow()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    DCSLocalTime time;
    // std::tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    time.year = local.tm_year + 1900;
    time.month = local.tm_mon + 1;
    time.day = local.tm_mday;
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    time.second = local.tm_sec;
    // Comes from the same clock reading as the seconds, so the fields belong to one instant.
    time.millisecond = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return time;
}

CString FormatAlarmDate(const DCSLocalTime& time)
{
    CString text;
    // Day 3, month 3, 2011 first gives " 3/ 3/11"; filling the blanks makes it "03/03/11".
    text.Format("%2d/%2d/%2d", time.day, time.month, time.year - 2000);
    text.Replace(' ', '0');
    return text;
}

CString FormatAlarmTime(const DCSLocalTime& time)
{
    CString text;
    text.Format("%2d:%2d:%2d.%3d", time.hour, time.minute, time.second, time.millisecond);
    text.Replace(' ', '0');
    return text;
}

CString FormatConsoleClock(const DCSLocalTime& time)
{
    CString date;
    date.Format("%4d/%2d/%2d", time.year, time.month, time.day);
    // Dropping the blanks instead of filling them turns "2024/ 3/ 5" into "2024/3/5".
    date.Remove(' ');
    CString clock;
    clock.Format("%2d:%2d:%2d", time.hour, time.minute, time.second);
    clock.Replace(' ', '0');
    return date + " " + clock;
}
