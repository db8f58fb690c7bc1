#pragma once

// The switch shapes of a DCS page, bound to one on/off process item (on
// exactly when the value truncated toward zero is 1) and showing it as a
// lamp with their DCS tag. CSwitchInstrumentShape only shows the state (read
// at each step of its page); CSwitchShape also lets the trainee
// switch it: a plain double-click opens the switch faceplate. Any other
// double-click opens the data-source dialog.

#include "dcs/BaseComponent.h"
#include "dcs/ui/DCSLampPanelShape.h"
#include "platform/diagramkit/FOLiveShape.h"

constexpr UINT kDCSSwitchInstrumentType = 6003;
constexpr UINT kDCSSwitchType = 6005;

// Whether an item's value counts as on.
bool IsSwitchedOn(double value);

// What both switch shapes share: the binding, stored after the kit part,
// and the tag as the lamp's caption.
class CSwitchPanelShape : public CDCSLampPanelShape, public CBaseComponent {
    DECLARE_DYNAMIC(CSwitchPanelShape)

public:
    CSwitchPanelShape() = default;
    CSwitchPanelShape(const CSwitchPanelShape& source) = default;

    // The bound item's caption (the kit's caption is the shape's own).
    using CBaseComponent::m_strCaption;

    void Serialize(CArchive& ar) override;

protected:
    CString PanelCaption() const override;
};

class CSwitchInstrumentShape : public CSwitchPanelShape, public CFOLiveShape {
    DECLARE_SERIAL(CSwitchInstrumentShape)

public:
    CSwitchInstrumentShape();
    // Kit part, lamp state and the binding.
    CSwitchInstrumentShape(const CSwitchInstrumentShape& source) = default;

    std::unique_ptr<CFODrawShape> Copy() const override;
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;

    // 1 on, 0 off; follows the item at each step and every drawing. Not
    // stored.
    int m_nLampState = 0;

protected:
    bool IsLampOn() override;
    void Step() override { ReadLampState(); }
    // The lamp and the caption.
    CDrawnState DrawnState() const override;

private:
    void ReadLampState();
};

class CSwitchShape : public CSwitchPanelShape {
    DECLARE_SERIAL(CSwitchShape)

public:
    CSwitchShape();
    // Kit part and the binding, so a copy switches the same item.
    CSwitchShape(const CSwitchShape& source) = default;

    std::unique_ptr<CFODrawShape> Copy() const override;
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;

protected:
    bool IsLampOn() override;
};
