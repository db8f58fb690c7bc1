#pragma once

// COperationShape: an operating point on a DCS page: a text label ("操作")
// bound to a process item, typically a valve opening in percent. A plain
// double-click opens the valve dialog, any other the data-source dialog.
// The kit draws it as a static text.

#include "dcs/BaseComponent.h"
#include "platform/diagramkit/FOStaticShape.h"

constexpr UINT kDCSOperationType = 6006;

class COperationShape : public CFOStaticShape, public CBaseComponent {
    DECLARE_SERIAL(COperationShape)

public:
    COperationShape();
    // Kit part, caption, item and value; the tag starts empty.
    COperationShape(const COperationShape& source);
    COperationShape& operator=(const COperationShape&) = delete;

    // The bound item's caption (the kit's caption is the label).
    using CBaseComponent::m_strCaption;

    std::unique_ptr<CFODrawShape> Copy() const override;
    // Kit part, then the binding.
    void Serialize(CArchive& ar) override;
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;
};
