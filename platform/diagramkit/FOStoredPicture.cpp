/*
 * Holds a picture as PNG bytes, as a decoded image or as both, and converts only on demand.
 * ReadPng stores bytes and marks them pending, Image decodes them through a table shared by all
 * pictures, and Png encodes only when no matching bytes are kept.
 */
#include "platform/diagramkit/FOStoredPicture.h"

#include "platform/diagramkit/PngStructure.h"

#include <QBuffer>
#include <QHash>

#include <mutex>

namespace {

// Pictures decoded from stored bytes, by those bytes, while a shape holds
// them: an entry that only this table holds is dropped.
class CSharedDecodedPictures {
public:
    QImage Decode(const QByteArray& png)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_pictures.begin(); it != m_pictures.end();) {
            // A detached image has no other holder, so no picture uses it any more. Entries go
            // only here, at the next decode, not when the last holder lets go.
            if (it->isDetached())
                it = m_pictures.erase(it);
            else
                ++it;
        }
        if (const auto found = m_pictures.constFind(png); found != m_pictures.constEnd())
            return *found;
        QImage image;
        if (!image.loadFromData(png, "PNG"))
            return {};
        image = image.convertToFormat(QImage::Format_ARGB32);
        m_pictures.insert(png, image);
        return image;
    }

private:
    std::mutex m_mutex;
    QHash<QByteArray, QImage> m_pictures;
};

CSharedDecodedPictures& SharedDecodedPictures()
{
    static CSharedDecodedPictures pictures;
    return pictures;
}

} // namespace

const QImage& CFOStoredPicture::Image() const
{
    if (m_decodePending) {
        // Cleared before decoding, so bytes that fail to decode are not tried again at each call.
        m_decodePending = false;
        m_image = SharedDecodedPictures().Decode(m_png);
        if (m_image.isNull())
            m_png.clear();
        m_pngImageKey = m_image.cacheKey();
    }
    return m_image;
}

void CFOStoredPicture::SetImage(const QImage& image)
{
    m_image = image;
    m_png.clear();
    m_pngImageKey = 0;
    m_decodePending = false;
}

bool CFOStoredPicture::ReadPng(const QByteArray& png)
{
    // Comes first because it clears m_png, and so that refused bytes leave no old picture behind.
    SetImage(QImage());
    if (!IsWholePng(png))
        return false;
    m_png = png;
    m_decodePending = true;
    return true;
}

QByteArray CFOStoredPicture::Png() const
{
    // Undecoded bytes are returned as read, without decoding.
    if (m_decodePending)
        return m_png;
    if (m_image.isNull())
        return {};
    // An equal cache key means that the kept bytes belong to this very image; SetImage clears the
    // bytes to force a new encoding.
    if (m_pngImageKey != m_image.cacheKey() || m_png.isEmpty()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        m_image.save(&buffer, "PNG");
        m_png = bytes;
        m_pngImageKey = m_image.cacheKey();
    }
    return m_png;
}
