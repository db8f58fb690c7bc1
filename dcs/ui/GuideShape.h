#pragma once

// CGuideShape: an operation step guide placed on a DCS page. It carries its
// own step list (saved with it); a plain double-click shows the steps for
// ticking, any other configures them.

#include "dcs/StepGuideList.h"
#include "dcs/ui/DCSPictureShape.h"

constexpr UINT kDCSGuideType = 6018;

class CGuideShape : public CDCSPictureShape {
    DECLARE_SERIAL(CGuideShape)

public:
    CGuideShape();
    // The kit's part only: a copy starts without steps.
    CGuideShape(const CGuideShape& source);
    CGuideShape& operator=(const CGuideShape&) = delete;

    std::unique_ptr<CFODrawShape> Copy() const override;
    // The image shape's part, version 0, then the step list. Loading keeps
    // the list it had unless the whole list was read.
    void Serialize(CArchive& ar) override;
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;

    StepGuideList& GetStepList() { return m_steps; }

private:
    StepGuideList m_steps;
};
