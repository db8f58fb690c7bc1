#pragma once

// CPMDTextIndicatorShape: a line of live text on the process diagram, the
// prefix, the current value of one data item of the project's data center
// and the unit ("出口温度: 12.3000 ℃"). It is bound to the item by its ID,
// not to an engine object; each step of the diagram (every tick) looks the
// item up again and painting shows what the last step read. A double-click
// opens CPMDTextIndicatorConfigDlg. Pasted into another project it is bound
// to no item there.

#include "platform/diagramkit/FOLiveShape.h"
#include "platform/diagramkit/FOStaticShape.h"
#include "workbench/diagram/PMDItemBinder.h"

class CPMDTextIndicatorShape : public CFOStaticShape, public CPMDItemBinder, public CFOLiveShape {
    DECLARE_SERIAL(CPMDTextIndicatorShape)

public:
    static constexpr UINT kShapeType = 604;
    // The data item ID of an indicator bound to no item.
    static constexpr int kNoDataItem = -1;

    CPMDTextIndicatorShape();
    CPMDTextIndicatorShape(const CPMDTextIndicatorShape& source);
    std::unique_ptr<CFODrawShape> Copy() const override;

    int GetDataItemID() const { return m_dataItemID; }
    void SetDataItemID(int id) { m_dataItemID = id; }
    CString GetPrefix() const { return m_prefix; }
    void SetPrefix(const CString& prefix) { m_prefix = prefix; }
    CString GetUnit() const { return m_unit; }
    void SetUnit(const CString& unit) { m_unit = unit; }
    // No item; prefix and unit stay.
    void Unbind() override { m_dataItemID = kNoDataItem; }

    // prefix + ": " + value + " " + unit; the value ("%0.4f") is empty when
    // there is no project, no data center or no item with the ID. The text
    // the last step read; before any step, the item's value now.
    CString GetShownText() const;

    void Serialize(CArchive& ar) override;
    // Opens the indicator's dialog, whatever keys are held.
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;
    // The kit's body, then the outline filled again with the shown text
    // over it (TextShapeDrawing.h).
    void OnDraw3d(CDC* dc) override;

protected:
    // Reads the item.
    void Step() override;
    CDrawnState DrawnState() const override;

private:
    // The shown text with the item's value now.
    CString TextNow() const;

    int m_dataItemID = kNoDataItem;
    CString m_prefix = "实时数据";
    CString m_unit;
    CString m_shownText;
};
