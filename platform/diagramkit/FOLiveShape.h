#pragma once

// CDCSLiveShape: a shape of a DCS page that follows the running process
// (the PID controller, the data, level and switch instruments). At every
// step of its shown page it reads what it shows and, where it has alarms,
// judges them and steps its lamps; the page then repaints it only when
// what it draws has changed since the previous step. Drawing reads the
// values again (so a page shows them before a run too) but judges nothing.

#include "platform/afx/String.h"

#include <cstring>
#include <string>

// What a shape draws, gathered part by part: texts and numbers laid end to
// end, compared as a whole.
class CDrawnState {
public:
    CDrawnState& operator<<(const CString& text)
    {
        m_parts.append(text.GetString(), static_cast<std::size_t>(text.GetLength()));
        m_parts.push_back('\0');
        return *this;
    }
    CDrawnState& operator<<(int number) { return Append(number); }
    CDrawnState& operator<<(double number) { return Append(number); }
    friend bool operator==(const CDrawnState&, const CDrawnState&) = default;

private:
    template <class Number>
    CDrawnState& Append(Number number)
    {
        char bytes[sizeof(Number)];
        std::memcpy(bytes, &number, sizeof(Number));
        m_parts.append(bytes, sizeof(Number));
        return *this;
    }

    std::string m_parts;
};

class CDCSLiveShape {
public:
    virtual ~CDCSLiveShape() = default;

    // One step; true when the shape now draws otherwise than after the
    // previous step (always at the first).
    bool TakeStep();

protected:
    CDCSLiveShape() = default;
    // A copy has taken no step yet.
    CDCSLiveShape(const CDCSLiveShape&) {}
    CDCSLiveShape& operator=(const CDCSLiveShape&) { return *this; }

    // Reads the shape's items into what it shows and, while the module runs
    // with alarms on, judges the alarms and steps the lamps.
    virtual void Step() = 0;
    // Everything the shape draws that a step can change.
    virtual CDrawnState DrawnState() const = 0;

private:
    CDrawnState m_stepState;
    bool m_bStepped = false;
};
