#pragma once

// Archive bytes as Qt holds them, for files written and read through Qt.

#include "platform/afx/AfxTypes.h"

#include <QByteArray>

#include <vector>

inline QByteArray AsBytes(const std::vector<BYTE>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}
