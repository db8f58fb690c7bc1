#pragma once

// CFORoundButtonShape: a round-cornered push button that a click turns on
// and off (drawn sunken while on).

#include "platform/diagramkit/FODrawPortsShape.h"

class CFORoundButtonShape : public CFODrawPortsShape {
    DECLARE_SERIAL(CFORoundButtonShape)

public:
    CFORoundButtonShape();
    std::unique_ptr<CFODrawShape> Copy() const override;

    BOOL IsPressed() const { return m_bPressed; }
    void SetPressed(BOOL pressed) { m_bPressed = pressed != FALSE; }

    void OnLButtonDown(UINT flags, const CPoint& point) override;
    void OnDrawFlat(CDC* dc) override;
    void OnDraw3d(CDC* dc) override;
    void Serialize(CArchive& ar) override;

private:
    void DrawButton(CDC* dc, bool raised);

    bool m_bPressed = false;
};
