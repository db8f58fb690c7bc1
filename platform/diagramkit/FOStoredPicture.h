#pragma once

// CFOStoredPicture: the picture of an image shape together with the PNG
// bytes it is stored as. A picture read from a file keeps the bytes it was
// read from, so saving it again writes them without encoding, and decodes
// them only when the picture is first asked for (when its shape is first
// drawn): a project opens without decoding the pictures of windows not yet
// shown. A picture set otherwise is encoded on its first save and then keeps
// those bytes until it changes. Pictures decoded from equal bytes share one
// image while any shape still holds it (a diagram repeats the same few
// pictures many times). Used on the user-interface thread only.

#include <QByteArray>
#include <QImage>

class CFOStoredPicture {
public:
    // The ARGB picture, decoded from the bytes read at the first call after
    // reading them (null when a decoder refuses them after all).
    const QImage& Image() const;
    void SetImage(const QImage& image);

    // Takes PNG bytes that hold a whole PNG stream by their structure
    // (IsWholePng); false (and no picture) when they do not.
    bool ReadPng(const QByteArray& png);
    // The PNG bytes of the picture; empty without one.
    QByteArray Png() const;

private:
    mutable QImage m_image;
    mutable QByteArray m_png;      // the PNG form of the image whose cache key is m_pngImageKey
    mutable qint64 m_pngImageKey = 0;
    mutable bool m_decodePending = false;  // m_png was read and is not decoded yet
};
