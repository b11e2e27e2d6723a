#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// QR pictures of texts (the download address on the posters), black modules on white with the
// four-module quiet zone.
class QrCode
{
public:
    // The picture of `text` with every module `moduleSize` pixels; null when it cannot be encoded
    // (empty or too long a text).
    static QImage encode(const QString &text, int moduleSize = 8);
    // The same as PNG bytes; empty when it cannot be encoded.
    static QByteArray encodePng(const QString &text, int moduleSize = 8);
    // The QR picture of the poster footers when none was passed: the download address encoded
    // now; null when the setting is empty.
    static QImage downloadPage();
};
