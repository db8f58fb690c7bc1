#pragma once

// One curve of a graph: its points, colour, title, visibility, the process
// data item it records (by ID), the caption of that item (the tag) and its
// own value scale, the range of the value ruler that shows it.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "trend/AxisProps.h"
#include "trend/PointsCollection.h"

class CArchive;

// A colour as 0x00BBGGRR.
using COLORREF = DWORD;

// The world range of one value ruler.
struct ValueScale {
    double minValue = 0.0;
    double maxValue = 100.0;

    friend bool operator==(const ValueScale&, const ValueScale&) = default;
};

class CGraphProps {
public:
    CGraphProps(COLORREF colour, const CString& title, BOOL sorted = TRUE, BOOL allowDuplicateX = FALSE,
                int maxPoints = CPointsCollection::kDefaultMaxPoints);
    // A working copy for the curve page: colour, title, visibility, index,
    // data item ID and tag; no points, sorted without duplicates.
    static CGraphProps WorkingCopy(const CGraphProps& curve);
    virtual ~CGraphProps() = default;
    CGraphProps(CGraphProps&&) = default;
    CGraphProps& operator=(CGraphProps&&) = default;

    // int32 visible, int32 colour, title, tag, int32 data item ID, doubles
    // scale minimum and maximum, int32 n, then n times x and y, oldest
    // first. Loading reads the whole record before it changes the curve;
    // the points are stored as they come, subject to the capacity.
    virtual void Serialize(CArchive& ar);

    CPointsCollection& Points() { return m_points; }
    const CPointsCollection& Points() const { return m_points; }

    COLORREF GetColor() const { return m_colour; }
    void SetColor(COLORREF colour) { m_colour = colour; }
    const CString& GetTitle() const { return m_title; }
    void SetTitle(const CString& title) { m_title = title; }
    BOOL IsVisible() const { return m_visible; }
    void SetVisible(BOOL visible) { m_visible = visible; }
    DWORD GetDataItemID() const { return m_dataItemId; }
    void SetDataItemID(DWORD id) { m_dataItemId = id; }
    // The caption of the curve's data item.
    const CString& GetTag() const { return m_tag; }
    void SetTag(const CString& tag) { m_tag = tag; }
    const ValueScale& GetScale() const { return m_scale; }
    void SetScale(const ValueScale& scale) { m_scale = scale; }
    // The curve's own axis settings (shown by graphs whose curves each have
    // their own; not stored): 1 the time axis, any other the value axis.
    CAxisProps& GetAxisProps(int axis) { return axis == 1 ? m_timeAxis : m_valueAxis; }
    const CAxisProps& GetAxisProps(int axis) const { return axis == 1 ? m_timeAxis : m_valueAxis; }
    // In a working copy, the slot of the curve it stands for; -1 otherwise.
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }

private:
    CPointsCollection m_points;
    COLORREF m_colour;
    CString m_title;
    BOOL m_visible = TRUE;
    DWORD m_dataItemId = 0;
    CString m_tag;
    ValueScale m_scale;
    int m_index = -1;
    CAxisProps m_valueAxis;
    CAxisProps m_timeAxis;
};
