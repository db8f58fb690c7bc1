#pragma once

// Text crossing between model code (CString, UTF-8) and Qt (QString).

#include "platform/afx/String.h"

#include <QString>

inline QString ToQString(const CString& text)
{
    return QString::fromUtf8(text.GetString(), text.GetLength());
}

inline CString ToCString(const QString& text)
{
    return CString(text.toUtf8().toStdString());
}
