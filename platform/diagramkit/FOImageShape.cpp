#include "platform/diagramkit/FOImageShape.h"

#include "platform/afx/Archive.h"
#include "platform/diagramkit/QtBridge.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

IMPLEMENT_SERIAL(CFOImageShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)

namespace {

// Pictures larger than this are damage, not a picture.
constexpr std::int32_t kMaxImageBytes = 64 * 1024 * 1024;

} // namespace

void MakeKeyTransparent(QImage& image, COLORREF key)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb keyRgb = qRgb(GetRValue(key), GetGValue(key), GetBValue(key)) & 0x00FFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0x00FFFFFFu) == keyRgb) line[x] = 0;
        }
    }
}

CFOImageShape::CFOImageShape() = default;

CFOImageShape::CFOImageShape(const CFOImageShape& source) : CFODrawPortsShape(source), m_picture(source.m_picture) {}

CFOImageShape& CFOImageShape::operator=(const CFOImageShape& source)
{
    if (this == &source) return *this;
    CFODrawPortsShape::operator=(source);
    m_picture = source.m_picture;
    return *this;
}

CFOImageShape::~CFOImageShape() = default;

std::unique_ptr<CFODrawShape> CFOImageShape::Copy() const { return std::make_unique<CFOImageShape>(*this); }

BOOL CFOImageShape::LoadImage(const CString& path, UINT kind, COLORREF key)
{
    QImage image(ToQString(path));
    if (image.isNull()) {
        m_picture.SetImage(QImage());
        return FALSE;
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (kind != FO_IMAGE_PNG) MakeKeyTransparent(image, key);
    m_picture.SetImage(image);
    return TRUE;
}

void CFOImageShape::DoDrawImage(CDC* dc, const CRect& rect)
{
    if (GetImage().isNull()) return;
    const CRect r = rect.Normalized();
    if (r.IsRectEmpty()) return;
    QPainter* painter = dc->GetPainter();
    painter->save();
    const CPoint centre = r.CenterPoint();
    painter->translate(centre.x, centre.y);
    painter->rotate(GetRotateAngle());
    painter->scale(IsMirroredHorz() ? -1.0 : 1.0, IsMirroredVert() ? -1.0 : 1.0);
    // A quarter turn swaps the picture's width and height within the box.
    const bool sideways = (GetRotateAngle() / 90) % 2 == 1 && GetRotateAngle() % 90 == 0;
    const int width = sideways ? r.Height() : r.Width();
    const int height = sideways ? r.Width() : r.Height();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    DrawVisiblePart(*painter, QRectF(-width / 2, -height / 2, width, height));
    painter->restore();
}

void CFOImageShape::DrawVisiblePart(QPainter& painter, const QRectF& box)
{
    const QTransform toDevice = painter.combinedTransform();
    bool invertible = false;
    const QTransform toBox = toDevice.inverted(&invertible);
    const QPaintDevice* device = painter.device();
    const QImage& picture = GetImage();
    if (!invertible || device == nullptr) return;
    // Only the part of the box the device shows is drawn, so a box far
    // larger than the device costs no more than the device. The clip does
    // not narrow it: a picture scaled from a part of its pixels is sampled
    // along that part's edges, so a paint of a strip of it (a tick's small
    // box) would give the strip other pixels than a paint of the whole.
    // The clip keeps the drawing within the strip, and the shrunk copy of
    // the same part is made once for every paint.
    const QRectF visible = box & toBox.mapRect(QRectF(0, 0, device->width(), device->height()));
    if (visible.isEmpty()) return;
    // The picture's pixels under the visible part, widened to whole pixels,
    // and where they lie in the box.
    const double perUnitX = picture.width() / box.width();
    const double perUnitY = picture.height() / box.height();
    const QRect source = QRectF((visible.left() - box.left()) * perUnitX, (visible.top() - box.top()) * perUnitY,
                                visible.width() * perUnitX, visible.height() * perUnitY)
                             .toAlignedRect() &
                         picture.rect();
    if (source.isEmpty()) return;
    const QRectF shown(box.left() + source.left() / perUnitX, box.top() + source.top() / perUnitY,
                       source.width() / perUnitX, source.height() / perUnitY);
    const QSize pixels(qRound(shown.width() * std::hypot(toDevice.m11(), toDevice.m12())),
                       qRound(shown.height() * std::hypot(toDevice.m21(), toDevice.m22())));
    if (pixels.isEmpty()) return;
    // Pictures are drawn finer than they are shown. The painter's smooth
    // transform reads only a few source pixels per device pixel, so thin
    // lines of a picture shrunk several times would break up: shrink it by
    // averaging instead (never beyond the pixels it has), and keep the copy
    // for the next paint.
    if (pixels.width() >= source.width() && pixels.height() >= source.height()) {
        painter.drawImage(shown, picture, source);
        return;
    }
    const QSize averaged = pixels.boundedTo(source.size());
    if (m_shownImage.size() != averaged || m_shownImageSource != picture.cacheKey() || m_shownPart != source) {
        m_shownImage = picture.copy(source).scaled(averaged, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_shownImageSource = picture.cacheKey();
        m_shownPart = source;
    }
    painter.drawImage(shown, m_shownImage);
}

CRect CFOImageShape::DoInitImagePos(int width, int height)
{
    const CRect& position = GetPosition();
    return {position.left, position.top, position.left + width, position.top + height};
}

void CFOImageShape::DrawPictureAndCaption(CDC* dc)
{
    const CRect box = GetSnapRect();
    DoDrawImage(dc, box);
    if (!GetObjectCaption().IsEmpty()) DrawText(dc, GetObjectCaption(), box, GetDrawFormatType());
}

void CFOImageShape::OnDrawFlat(CDC* dc) { DrawPictureAndCaption(dc); }

void CFOImageShape::OnDraw3d(CDC* dc) { DrawPictureAndCaption(dc); }

void CFOImageShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
    if (ar.IsStoring()) {
        const QByteArray bytes = m_picture.Png();
        ar << static_cast<std::int32_t>(bytes.size());
        if (!bytes.isEmpty()) ar.Write(bytes.constData(), static_cast<UINT>(bytes.size()));
        return;
    }
    std::int32_t size = 0;
    ar >> size;
    if (size > kMaxImageBytes) throw CArchiveException(CArchiveException::badIndex, "picture too large");
    ar.CheckCount(size, 1);
    QByteArray bytes(size, Qt::Uninitialized);
    if (size > 0) ar.Read(bytes.data(), static_cast<UINT>(size));
    m_picture.SetImage(QImage());
    if (size > 0 && !m_picture.ReadPng(bytes))
        throw CArchiveException(CArchiveException::genericException, "damaged picture");
}
