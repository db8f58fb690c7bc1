/*
 * Keeps one text with a kit shape, stores it after the base's data and paints it over the base's
 * 3-D drawing. A double-click hands the shape to a modal dialog, which writes the text back
 * through SetText.
 */
#include "workbench/diagram/shapes/PMDStaticTextShape.h"

#include "platform/afx/Archive.h"
#include "workbench/diagram/shapes/PMDTextConfigDlg.h"
#include "workbench/diagram/shapes/TextShapeDrawing.h"

IMPLEMENT_SERIAL(CPMDStaticTextShape, CFOStaticShape, VERSIONABLE_SCHEMA | 0)

CPMDStaticTextShape::CPMDStaticTextShape()
{
    SetType(kShapeType);
    SetPolyObject(TRUE);
    // The text is painted by the 3-D drawing.
    SetFlat(FALSE);
}

CPMDStaticTextShape::CPMDStaticTextShape(const CPMDStaticTextShape& source)
    : CFOStaticShape(source), m_text(source.m_text)
{
    SetPolyObject(TRUE);
}

std::unique_ptr<CFODrawShape> CPMDStaticTextShape::Copy() const
{
    return std::make_unique<CPMDStaticTextShape>(*this);
}

void CPMDStaticTextShape::Serialize(CArchive& ar)
{
    // The base part comes first in both directions, so the text is read from where it was written.
    CFOStaticShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_text;
        return;
    }
    CString text;
    ar >> text;
    m_text = text;
}

void CPMDStaticTextShape::OnLButtonDblClk(UINT /*flags*/, const CPoint& /*point*/)
{
    CPMDTextConfigDlg dialog;
    dialog.SetShape(this);
    dialog.exec();
}

void CPMDStaticTextShape::OnDraw3d(CDC* dc)
{
    // The text goes on last, so the base drawing cannot cover it.
    CFOStaticShape::OnDraw3d(dc);
    DrawTextOverOutline(*this, dc, m_text);
}
