/*
 * Turns text into a QR symbol with libqrencode and paints it module by module into an image, which
 * the PNG variant then compresses in memory.
 */
#include "qr_code.h"

#include "base/api/api.h"

#include <QBuffer>
#include <QPainter>

#include <qrencode.h>

#include <memory>

QImage QrCode::encode(const QString &text, int moduleSize)
{
    if (text.isEmpty() || moduleSize < 1)
        return QImage();
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library pick the smallest symbol that fits; the deleter frees it on
    // return.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code)
        return QImage();
    constexpr int quiet = 4;
    const int modules = code->width;
    // The quiet zone counts on both sides: 21 modules at size 8 give (21 + 8) × 8 = 232 pixels.
    const int side = (modules + 2 * quiet) * moduleSize;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Only the lowest bit of a byte tells black from white.
    for (int y = 0; y < modules; ++y)
        for (int x = 0; x < modules; ++x)
            if (code->data[y * modules + x] & 1)
                painter.drawRect((x + quiet) * moduleSize, (y + quiet) * moduleSize, moduleSize, moduleSize);
    return image;
}

QByteArray QrCode::encodePng(const QString &text, int moduleSize)
{
    const QImage image = encode(text, moduleSize);
    if (image.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage QrCode::downloadPage() { return encode(Api::settings().downloadPageUrl, 8); }
