#pragma once

// CPlotWnd: up to 20 trends shown together in one modal window. The set
// owns its trends; their slots are taken lowest first.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "trend/GraphProps.h"
#include "trend/standalone/Slots.h"

class CTrend;

class CPlotWnd {
public:
    static constexpr int kCapacity = 20;

    CPlotWnd();
    // A copy has trends of its own.
    CPlotWnd(const CPlotWnd& other);
    CPlotWnd& operator=(const CPlotWnd& other);
    ~CPlotWnd();

    // A new trend in the first free slot: the slot, or -1 after the message
    // "曲线数目已满！" when every slot is taken.
    int AddTrend(COLORREF colour, const CString& title);
    // Nothing for a slot outside the slots or an empty one.
    void AddPoint(int slot, double x, double y);
    void SetAxisProps(int slot, const CString& title, const CString& unit, int decimals, int axis, int unused = 0);
    void RemoveTrend(int slot);
    // Every trend deleted.
    void ClearTrend();
    // Null for a slot outside the slots or an empty one.
    CTrend* GetTrend(int slot) const;
    // Opens the plot window and returns when it closes.
    void Show();

private:
    Slots<CTrend> m_trends;
};
