#pragma once

// CBackgroundShape: a picture laid under the instruments of a DCS page. It
// has no dialog; its index is its kit type minus 6100.

#include "dcs/ui/DCSPictureShape.h"

constexpr UINT kDCSBackgroundType = 6100;
constexpr int kDCSBackgroundCount = 60;

class CBackgroundShape : public CDCSPictureShape {
    DECLARE_SERIAL(CBackgroundShape)

public:
    explicit CBackgroundShape(int index = 0);
    CBackgroundShape(const CBackgroundShape& source) = default;

    std::unique_ptr<CFODrawShape> Copy() const override;
    // The kit image shape's record, then an int 0 (read and ignored).
    void Serialize(CArchive& ar) override;

    // The picture of an index, relative to the program folder:
    // pmdres/DCSController/Background/01.png for index 0 up to 60.png.
    static CString PictureOf(int index);
};
