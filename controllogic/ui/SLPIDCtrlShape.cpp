/*
 * Paints the PID block as a filled polygon with its tag and port names, and opens its
 * configuration dialog. Both drawing modes run the base class first and fill the box next; only
 * the 3D one adds the texts. Tag, fill and settings are read from the module or shape at each
 * call, so a repaint shows what the dialog stored.
 */
#include "controllogic/ui/SLPIDCtrlShape.h"

#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/ui/SLPIDCtrlConfgDlg.h"

IMPLEMENT_SERIAL(CSLPIDCtrlShape, CSLBaseCtrlShape, 0)

namespace {

// 10 and 8 points in logical units (1/96 inch).
constexpr int kTagPixelHeight = 13;
constexpr int kPIDLabelPixelHeight = 11;

CFont SymbolFont(int height, bool underline)
{
    CFont font;
    font.m_nHeight = height;
    font.m_bUnderline = underline;
    return font;
}

} // namespace

CSLPIDCtrlShape::CSLPIDCtrlShape() : CSLBaseCtrlShape(kKitType) {}

std::unique_ptr<CFODrawShape> CSLPIDCtrlShape::Copy() const { return std::make_unique<CSLPIDCtrlShape>(*this); }

// The cast is unchecked and relies on the shape's module being a PID module.
CSLPIDCtrlModule& CSLPIDCtrlShape::GetPIDModule() const { return static_cast<CSLPIDCtrlModule&>(*GetModule()); }

void CSLPIDCtrlShape::FillBox(CDC* dc)
{
    FillPoly(dc, GetPoints(), GetPointCount(), GetBkColor(), GetPatternColor(), GetBrushType());
}

void CSLPIDCtrlShape::OnDrawFlat(CDC* dc)
{
    CSLBaseCtrlShape::OnDrawFlat(dc);
    FillBox(dc);
}

void CSLPIDCtrlShape::OnDraw3d(CDC* dc)
{
    CSLBaseCtrlShape::OnDraw3d(dc);
    FillBox(dc);
    // The texts come last, or the fill would cover them.
    DrawSymbol(dc);
}

void CSLPIDCtrlShape::DrawSymbol(CDC* dc)
{
    const CRect box = GetSnapRect();
    dc->SaveDC();
    dc->SelectFont(SymbolFont(kTagPixelHeight, true));
    const CString& tag = GetPIDModule().GetTag();
    // An empty tag borrows its line height from "PID".
    const int tagHeight = dc->GetTextExtent(tag.IsEmpty() ? CString("PID") : tag).cy;
    // Centres the tag, then lifts it by 2: in a box from 0 to 60 with a text height of 16 it
    // starts at 30 - 8 - 2 = 20.
    const int tagTop = box.CenterPoint().y - tagHeight / 2 - 2;
    dc->DrawText(tag, CRect(box.left, tagTop, box.right, tagTop + tagHeight), DT_CENTER | DT_SINGLELINE);

    dc->SelectFont(SymbolFont(kPIDLabelPixelHeight, false));
    const int labelHeight = dc->GetTextExtent("PID").cy;
    const int pidTop = box.bottom - labelHeight - 2;
    dc->DrawText("P    I    D", CRect(box.left, pidTop, box.right, pidTop + labelHeight), DT_CENTER | DT_SINGLELINE);
    CRect inner = box;
    inner.DeflateRect(2, 0);
    dc->DrawText("PV", inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    dc->DrawText("SP", inner, DT_CENTER | DT_TOP | DT_SINGLELINE);
    dc->DrawText("OP", inner, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    dc->RestoreDC();
}

bool CSLPIDCtrlShape::ConfigWendrelModuleProperty()
{
    CSLPIDCtrlConfgDlg dialog(GetPIDModule(), GetParentWnd());
    // True only after OK passed the dialog's checks and wrote the module.
    return dialog.exec() == QDialog::Accepted;
}
