/*
 * Keeps a background picture's index in its shape type, 6100 plus the index, and stores it as a
 * picture shape with one int behind it.
 */
#include "dcs/ui/BackgroundShape.h"

#include "platform/afx/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CBackgroundShape, CDCSPictureShape, 0 | VERSIONABLE_SCHEMA)

CBackgroundShape::CBackgroundShape(int index) { SetType(kDCSBackgroundType + static_cast<UINT>(index)); }

std::unique_ptr<CFODrawShape> CBackgroundShape::Copy() const { return std::make_unique<CBackgroundShape>(*this); }

void CBackgroundShape::Serialize(CArchive& ar)
{
    CDCSPictureShape::Serialize(ar);
    std::int32_t trailer = 0;
    if (ar.IsStoring())
        ar << trailer;
    else
        ar >> trailer;
}

CString CBackgroundShape::PictureOf(int index)
{
    CString path;
    // Index 8 gives 09.png and index 9 gives 10.png.
    path.Format("pmdres/DCSController/Background/%s%d.png", index < 9 ? "0" : "", index + 1);
    return path;
}
