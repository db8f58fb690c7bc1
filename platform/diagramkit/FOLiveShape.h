#pragma once

// CFOLiveShape: a shape that shows something of the running process (an
// instrument's reading, a lamp, a controller's values, a link's value). At
// every tick its document has each live shape take a step: the shape reads
// what it shows and, where it has alarms, judges them and steps its lamps.
// A view that shows the shape then repaints it, in its own box, only when
// what it draws has changed since the previous step (StepLiveShapes,
// CFODrawView::RepaintShapes). Drawing shows what the last step read and
// judges nothing; a shape that has taken no step yet (just loaded or
// pasted) draws what it can read without changing anything.

#include "platform/afx/String.h"
#include "platform/diagramkit/FODrawShape.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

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
    CDrawnState& operator<<(unsigned number) { return Append(number); }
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

class CFOLiveShape {
public:
    virtual ~CFOLiveShape() = default;

    // One step; true when the shape now draws otherwise than after the
    // previous step (always at the first).
    bool TakeStep();
    bool HasStepped() const { return m_bStepped; }
    // The box the shape drew in after its last change, which a change
    // repaints with the new one (a label may grow or shrink); replaced by
    // the given box. Empty before the first change.
    CRect ReplaceDrawnBox(const CRect& box);

protected:
    CFOLiveShape() = default;
    // A copy has taken no step yet.
    CFOLiveShape(const CFOLiveShape&) {}
    CFOLiveShape& operator=(const CFOLiveShape&) { return *this; }

    // Reads what the shape shows into the shape and, while the module runs
    // with alarms on, judges the alarms and steps the lamps.
    virtual void Step() = 0;
    // Everything the shape draws that a step can change.
    virtual CDrawnState DrawnState() const = 0;

private:
    CDrawnState m_stepState;
    bool m_bStepped = false;
    CRect m_drawnBox;
};

// A live shape whose drawing changed at a step, and the box it drew in
// before the change as well as after it.
struct LiveShapeChange {
    CFODrawShape* shape;
    CRect box;
};

// Steps every live shape of the list that admit takes (every one when
// admit is empty), in list order; the changes, in the same order.
std::vector<LiveShapeChange> StepLiveShapes(const CFODrawShapeList& shapes,
                                            const std::function<bool(const CFODrawShape&)>& admit = {});
