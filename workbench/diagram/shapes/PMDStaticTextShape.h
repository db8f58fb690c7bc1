#pragma once

// CPMDStaticTextShape: a label on the process diagram, one text typed by
// the modeller and drawn inside the shape's box. It is bound to nothing. A
// double-click opens CPMDTextConfigDlg.

#include "platform/diagramkit/FOStaticShape.h"

class CPMDStaticTextShape : public CFOStaticShape {
    DECLARE_SERIAL(CPMDStaticTextShape)

public:
    static constexpr UINT kShapeType = 1310;

    CPMDStaticTextShape();
    CPMDStaticTextShape(const CPMDStaticTextShape& source);
    std::unique_ptr<CFODrawShape> Copy() const override;

    CString GetText() const { return m_text; }
    void SetText(const CString& text) { m_text = text; }

    void Serialize(CArchive& ar) override;
    // Opens the text dialog, whatever keys are held.
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;
    void OnDraw3d(CDC* dc) override;

private:
    CString m_text;
};
