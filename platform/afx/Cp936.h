#pragma once

// Conversion between the UTF-8 text used inside the program and the CP936
// bytes that project files hold.

#include <stdexcept>
#include <string>
#include <string_view>

class CEncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace cp936 {

// Throws CEncodingError when the text holds a character CP936 has no code for.
std::string FromUtf8(std::string_view utf8);

// Whether a project file can hold the text: every character has a CP936 code.
bool CanEncode(std::string_view utf8);

// Throws CEncodingError when the bytes are no valid CP936.
std::string ToUtf8(std::string_view bytes);

} // namespace cp936
