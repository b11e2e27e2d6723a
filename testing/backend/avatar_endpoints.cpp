// The pictures behind the avatar addresses of the fixture accounts: one small PNG per address
// (a coloured disc with a light figure), so clients that load a user's avatar get real picture
// bytes.
#include "backend_data.h"
#include "endpoint_registry.h"
#include "stand_in_backend.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include <array>
#include <cmath>

namespace zt {

namespace {

// The stand-in links no GUI library, so the PNG is written by hand: 8-bit RGB, no filter, the
// pixel rows deflated by qCompress (whose zlib stream follows a 4-byte length).
quint32 crc32(const QByteArray &data)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : data)
        c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void appendBigEndian(QByteArray &out, quint32 value)
{
    out.append(char(value >> 24)).append(char(value >> 16)).append(char(value >> 8)).append(char(value));
}

void appendChunk(QByteArray &png, const char *type, const QByteArray &data)
{
    appendBigEndian(png, quint32(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    png.append(typed);
    appendBigEndian(png, crc32(typed));
}

// A 96 × 96 PNG: a disc in a colour that follows the address, a light head and shoulders on it.
QByteArray avatarPicture(const QString &address)
{
    constexpr int size = 96;
    const QByteArray digest = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256);
    const int r = 80 + quint8(digest.at(0)) % 140, g = 80 + quint8(digest.at(1)) % 140, b = 120 + quint8(digest.at(2)) % 120;
    QByteArray rows;
    rows.reserve(size * (size * 3 + 1));
    for (int y = 0; y < size; ++y) {
        rows.append(char(0));
        for (int x = 0; x < size; ++x) {
            const double head = std::hypot(x - 48.0, y - 36.0);
            const double body = std::hypot((x - 48.0) / 30.0, (y - 84.0) / 26.0);
            const bool light = head < 17 || body < 1.0;
            rows.append(char(light ? 245 : r)).append(char(light ? 245 : g)).append(char(light ? 250 : b));
        }
    }
    QByteArray header;
    appendBigEndian(header, size);
    appendBigEndian(header, size);
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", qCompress(rows, 9).mid(4));
    appendChunk(png, "IEND", QByteArray());
    return png;
}

// Deflating the pictures took a millisecond of every backend's set-up, and few tests ask for one:
// each is made at its first request and kept for the process.
QByteArray cachedAvatarPicture(const QString &address)
{
    static QHash<QString, QByteArray> made;
    auto known = made.constFind(address);
    if (known == made.constEnd())
        known = made.insert(address, avatarPicture(address));
    return *known;
}

void addAvatarRoutes(StandInBackend &backend, StandInStore &)
{
    const QJsonArray accounts = BackendData::json(QStringLiteral("foundation/accounts.json")).toArray();
    for (const QJsonValue &account : accounts) {
        const QString address = account.toObject().value(QStringLiteral("avatar")).toString();
        // Only paths on this backend (absolute addresses point elsewhere).
        const QString path = QUrl(address).path();
        if (address.isEmpty() || !address.startsWith(u'/') || path.isEmpty())
            continue;
        backend.addRoute(QStringLiteral("GET"), path, [address](const RecordedRequest &) {
            return StandInReply{200, cachedAvatarPicture(address), "image/png"};
        });
    }
}

const EndpointRegistry avatarEndpoints{"foundation", &addAvatarRoutes};

} // namespace

} // namespace zt
