#pragma once

// CLevelInstrumentShape: the bar instrument of a DCS page: a grey column
// whose green bar shows one process item between a minimum and a maximum,
// with an optional scale and scale numbers right of the column. It reads
// the item at each step of its page and at every drawing. It carries the
// alarm mix-in for its page and item caption but never evaluates alarms. A double-click other than the plain one opens its
// configuration; the shape can also be written to and read from a file of
// its own.

#include "dcs/BaseComponentWithAlarm.h"
#include "dcs/DCSBoundShape.h"
#include "platform/diagramkit/FOLiveShape.h"
#include "platform/diagramkit/FODrawPortsShape.h"

constexpr UINT kDCSLevelInstrumentType = 6004;

class CLevelInstrumentShape : public CFODrawPortsShape,
                              public CBaseComponentWithAlarm,
                              public CDCSBoundShape,
                              public CFOLiveShape {
    DECLARE_SERIAL(CLevelInstrumentShape)

public:
    CLevelInstrumentShape();
    CLevelInstrumentShape(const CLevelInstrumentShape& source) = default;
    CLevelInstrumentShape& operator=(const CLevelInstrumentShape& source) = default;

    // Kit part, range, value, scale settings, item and caption; the page is
    // the active one and the alarm states start off.
    std::unique_ptr<CFODrawShape> Copy() const override;
    // Kit part, the alarm mix-in, value, maximum, minimum, item ID, scale,
    // numbers and the item caption again.
    void Serialize(CArchive& ar) override;
    // A damaged or unreadable file leaves the shape as it was.
    BOOL OpenDocument(const CString& path) override;
    void OnDrawFlat(CDC* dc) override;
    void OnDraw3d(CDC* dc) override;
    // The scale and its numbers stand right of the box.
    CRect GetMaxRect() const override;
    // Any double-click but the plain one: the configuration dialog.
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;

    // Scale divisions of a column so many pixels high.
    static int DivisionsFor(int height);
    // The bar's top for the value in a column from top to bottom; the bottom
    // itself (no bar) when the range is empty.
    int BarTop(int top, int bottom) const;

    DWORD m_dwDataItemID = 0;
    double m_dMax = 100.0;
    double m_dMin = 0.0;
    // The last value read, kept within the range.
    double m_dValue = 0.0;
    int m_bShowScale = 0;
    int m_bShowValues = 0;

protected:
    // No item and no level; range, scale and tag stay.
    void Unbind() override;
    void Step() override { ReadValue(); }
    // The bar's top, the range and what the scale shows.
    CDrawnState DrawnState() const override;

private:
    // The item's value, kept within the range.
    void ReadValue();
    void DrawColumn(CDC* dc);
};
