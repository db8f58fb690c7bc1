#pragma once

// What the bytes of a PNG picture tell without decoding it.

#include <QByteArray>

// Whether the bytes hold a whole PNG stream as far as its structure tells:
// the signature, then chunks whose lengths stay within the bytes, the
// header first with a size other than nothing, image data, and the end
// chunk; every critical chunk's check sum right (a decoder refuses those,
// while it passes over an ancillary chunk whose sum is wrong). What follows
// the end chunk is not looked at, as a decoder does not.
bool IsWholePng(const QByteArray& bytes);
