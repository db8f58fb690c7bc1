#pragma once

// CFOStoredPicture: the picture of an image shape together with the PNG
// bytes it is stored as. A picture read from a file keeps the bytes it was
// read from, so saving it again writes them without encoding; a picture set
// otherwise is encoded on its first save and then keeps those bytes until it
// changes. Pictures read from equal bytes share one decoded image while any
// shape still holds it (a diagram repeats the same few pictures many times).

#include <QByteArray>
#include <QImage>

class CFOStoredPicture {
public:
    const QImage& Image() const { return m_image; }
    void SetImage(const QImage& image);

    // Decodes PNG bytes into an ARGB picture; false (and no picture) when
    // they hold none.
    bool ReadPng(const QByteArray& png);
    // The PNG bytes of the picture; empty without one.
    QByteArray Png() const;

private:
    QImage m_image;
    mutable QByteArray m_png;      // the PNG form of the image whose cache key is m_pngImageKey
    mutable qint64 m_pngImageKey = 0;
};
