#pragma once

// The layout of a data area (the bytes written to or read from one data
// block): digital points packed eight to a byte from bit 0, padded to an
// even length, then the analog points, each a big-endian 16-bit word of the
// 0..27648 scale (WORD format) or a big-endian IEEE 754 single (Real).

#include "platform/afx/AfxTypes.h"
#include "plclink/DataSource.h"

#include <cstdint>
#include <span>

// The size of each exchange buffer, and so the largest area.
constexpr int kDataAreaSize = 400;

enum PlcDataFormat : int {
    kFormatWord = 0,
    kFormatReal = 1,
};

// The area's size in bytes; 0 for a format other than WORD and Real.
int CalcDataSize(int format, int digitalCount, int analogCount);
// Bytes of the digital part: 2 * ceil(d / 16).
int DigitalPartSize(int digitalCount);
// Offset of analog point index within the area; -1 for other formats.
int AnalogOffset(int format, int digitalCount, int index);
// Whether the area of the lists fits kDataAreaSize bytes (any size fits a
// format that exchanges nothing).
bool FitsDataArea(int format, int digitalCount, int analogCount);

// The WORD scale: value low maps to 0 and high to 27648, rounded half up and
// cut toward zero; values beyond the signed 16-bit range clamp to it. A
// scale whose high equals its low gives 0 (which reads back as low).
std::int16_t EncodeScaledWord(double value, double low, double high);
double DecodeScaledWord(std::int16_t raw, double low, double high);

// Build the area from the lists' values, or decode the area into them. An
// area buffer smaller than the lists need is left alone.
void AssembleDatatoPlc_WORD(const CDataSourceList& digital, const CDataSourceList& analog, std::span<BYTE> area);
void AssembleDatatoPlc_IEEE754(const CDataSourceList& digital, const CDataSourceList& analog, std::span<BYTE> area);
void HandleDatafromPlc_WORD(std::span<const BYTE> area, CDataSourceList& digital, CDataSourceList& analog);
void HandleDatafromPlc_IEEE754(std::span<const BYTE> area, CDataSourceList& digital, CDataSourceList& analog);
