#pragma once

#include "platform/diagramkit/DC.h"

// The plain colours the DCS instruments, their faceplates and dialogs draw
// with.

constexpr COLORREF kInstrumentBlack = RGB(0, 0, 0);
constexpr COLORREF kInstrumentGreen = RGB(0, 255, 0);
constexpr COLORREF kInstrumentRed = RGB(255, 0, 0);
constexpr COLORREF kInstrumentYellow = RGB(255, 255, 0);
constexpr COLORREF kInstrumentWhite = RGB(255, 255, 255);
