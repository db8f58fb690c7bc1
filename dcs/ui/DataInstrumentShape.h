#pragma once

// CDataInstrumentShape: the measured-value instrument of a DCS page: its
// picture with the tag, the bound item's value converted into the display
// unit, the unit, and the alarm and warning lamps. Each step of its page
// and every drawing read the item and refresh an open faceplate; the step
// also evaluates the alarms while the module runs with alarms on. A plain
// double-click opens the faceplate, any other the configuration dialog.

#include "dcs/BaseComponentWithAlarm.h"
#include "dcs/DCSBoundShape.h"
#include "platform/diagramkit/FOLiveShape.h"
#include "platform/diagramkit/FOShownNumber.h"
#include "dcs/ui/DCSPictureShape.h"

class CDataInstrumentDlg;

constexpr UINT kDCSDataInstrumentType = 6002;

class CDataInstrumentShape : public CDCSPictureShape,
                             public CBaseComponentWithAlarm,
                             public CDCSBoundShape,
                             public CFOLiveShape {
    DECLARE_SERIAL(CDataInstrumentShape)

public:
    // No item; tag "位号", value "0.0", the instrument limit defaults.
    CDataInstrumentShape();
    // Kit part, tag, units, item, value text, bar range, limits and
    // hysteresis; the page is the active one, states and lamps start off
    // and no faceplate is open.
    CDataInstrumentShape(const CDataInstrumentShape& source);
    CDataInstrumentShape& operator=(const CDataInstrumentShape&) = delete;
    ~CDataInstrumentShape() override;

    std::unique_ptr<CFODrawShape> Copy() const override;
    // Kit part, the alarm mix-in, item ID, item unit and (schema 1) the
    // display unit; a schema 0 record shows the item unit.
    void Serialize(CArchive& ar) override;
    void OnDrawFlat(CDC* dc) override;
    // flags 1: the faceplate; otherwise the configuration dialog.
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;

    // The value text from the bound item (converted into the display unit),
    // or kUnboundValueText without data center or item, handed on to an open
    // faceplate. True when the item was found.
    bool RefreshValue();

    // The lamps' boxes in a picture rectangle.
    static CRect AlarmLampRect(const CRect& picture);
    static CRect WarningLampRect(const CRect& picture);

    static constexpr DWORD kNoItem = 0xFFFFFFFF;
    // What the instrument shows while it reads no item.
    static constexpr const char* kUnboundValueText = "0.0";

    DWORD m_dwDataItemID = kNoItem;
    CString m_strItemUnit;
    CString m_strDisplayUnit;
    // The open faceplate, null when none.
    CDataInstrumentDlg* m_pFaceplateDlg = nullptr;

protected:
    // No item, the unbound value text; tag, units, bar range and limits
    // stay.
    void Unbind() override;
    // The value, the page's name for new records, then the alarms.
    void Step() override;
    // Tag, value, unit and the lamps.
    CDrawnState DrawnState() const override;

private:
    void DrawTexts(CDC* dc, const CRect& box);

    // The value's text, two decimals.
    CFOShownNumber m_shownValue{2};
};
