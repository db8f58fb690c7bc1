#pragma once

// The workbench speaks Chinese whatever the user's locale. Qt formats the
// sizes, dates and numbers of its own dialogs (the file dialog's size and
// date columns) by the locale it reads from the environment once, when the
// application starts, so this runs before the QApplication is made.

#include <cstdlib>

inline void UseChineseLocale()
{
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
}
