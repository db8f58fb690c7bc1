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
#include <string_view>
#include <vector>

// What a shape draws, gathered part by part: texts and numbers laid end to
// end, compared as a whole. A shape's few parts fit in the state itself, so
// gathering them at every step allocates nothing; longer ones go to the
// heap.
class CDrawnState {
public:
    CDrawnState& operator<<(const CString& text)
    {
        Append(text.GetString(), static_cast<std::size_t>(text.GetLength()));
        return Append("", 1);
    }
    CDrawnState& operator<<(int number) { return AppendNumber(number); }
    CDrawnState& operator<<(unsigned number) { return AppendNumber(number); }
    CDrawnState& operator<<(double number) { return AppendNumber(number); }
    friend bool operator==(const CDrawnState& a, const CDrawnState& b) { return a.Bytes() == b.Bytes(); }

private:
    static constexpr std::size_t kInline = 64;

    template <class Number>
    CDrawnState& AppendNumber(Number number)
    {
        char bytes[sizeof(Number)];
        std::memcpy(bytes, &number, sizeof(Number));
        return Append(bytes, sizeof(Number));
    }
    CDrawnState& Append(const char* bytes, std::size_t count)
    {
        if (m_heap.empty() && m_size + count <= kInline) {
            std::memcpy(m_inline + m_size, bytes, count);
        } else {
            if (m_heap.empty()) m_heap.assign(m_inline, m_size);
            m_heap.append(bytes, count);
        }
        m_size += count;
        return *this;
    }
    std::string_view Bytes() const { return m_heap.empty() ? std::string_view(m_inline, m_size) : m_heap; }

    char m_inline[kInline]{};
    std::size_t m_size = 0;
    std::string m_heap;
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

// Steps every live shape of the list (a model's GetLiveShapes) that admit
// takes (every one when admit is empty), in list order; the changes, in the
// same order.
std::vector<LiveShapeChange> StepLiveShapes(const CFODrawShapeList& shapes,
                                            const std::function<bool(const CFODrawShape&)>& admit = {});
