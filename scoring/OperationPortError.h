#pragma once

// Raised when a module's port has a direction or index the module has no
// place for; it carries only the message text.

#include "platform/afx/String.h"

#include <stdexcept>

inline constexpr const char* kUnsupportedPort = "不支持的连接点类型！";
inline constexpr const char* kUnsupportedInputPort = "不支持的输入连接点类型！";

class COperationPortError : public std::runtime_error {
public:
    explicit COperationPortError(const char* message) : std::runtime_error(message) {}
};
