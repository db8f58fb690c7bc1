#pragma once

// CFOImageShape: a shape that shows a picture: a bitmap whose key colour is
// transparent, or a PNG with its own transparency. The picture is stored
// with the shape, so a diagram does not depend on the picture files.

#include "platform/diagramkit/FODrawPortsShape.h"
#include "platform/diagramkit/FOStoredPicture.h"

#include <QImage>

class QPainter;
class QRectF;

// Picture kinds of LoadImage.
constexpr UINT FO_IMAGE_BMP = 0;
constexpr UINT FO_IMAGE_PNG = 4;

// Makes every pixel of the key colour transparent (the image becomes ARGB).
void MakeKeyTransparent(QImage& image, COLORREF key);

class CFOImageShape : public CFODrawPortsShape {
    DECLARE_SERIAL(CFOImageShape)

public:
    CFOImageShape();
    CFOImageShape(const CFOImageShape& source);
    CFOImageShape& operator=(const CFOImageShape& source);
    ~CFOImageShape() override;

    std::unique_ptr<CFODrawShape> Copy() const override;

    // Loads the picture: kind FO_IMAGE_BMP makes the key colour (0x00BBGGRR)
    // transparent; FO_IMAGE_PNG keeps the file's own transparency and
    // ignores the key. FALSE (and no picture) when the file cannot be read.
    BOOL LoadImage(const CString& path, UINT kind, COLORREF key);
    const QImage& GetImage() const { return m_picture.Image(); }
    BOOL HasImage() const { return m_picture.Image().isNull() ? FALSE : TRUE; }
    // The last averaged-down copy a paint made (kept for the next paint);
    // null until a paint needed one.
    const QImage& GetShownImage() const { return m_shownImage; }

    // Draws the picture into rect, turned and mirrored with the shape.
    void DoDrawImage(CDC* dc, const CRect& rect);
    // Where a picture of the given size sits: at the top-left corner of the
    // position rectangle.
    virtual CRect DoInitImagePos(int width, int height);

    void OnDrawFlat(CDC* dc) override;
    void OnDraw3d(CDC* dc) override;
    void Serialize(CArchive& ar) override;

private:
    void DrawPictureAndCaption(CDC* dc);
    // Draws the part of the picture that falls on the painter's device,
    // stretched over box: the picture's own pixels, or a copy of them
    // averaged down to the device pixels they cover. Whatever the clip, the
    // pixels it lets through are those of the whole part drawn.
    void DrawVisiblePart(QPainter& painter, const QRectF& box);

    CFOStoredPicture m_picture;
    QImage m_shownImage;            // the last averaged-down copy
    QRect m_shownPart;              // the picture's pixels it was made from
    qint64 m_shownImageSource = 0;  // cache key of the picture it was made from
};
