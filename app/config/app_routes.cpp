#include "config/app_routes.h"

namespace Routes {

QString loginThen(const QString &route)
{
    static const char hex[] = "0123456789ABCDEF";
    QString encoded;
    for (const char c : route.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-'
            || byte == '.' || byte == '_' || byte == '~') {
            encoded += QLatin1Char(char(byte));
        } else if (byte == ' ') {
            encoded += QLatin1Char('+');
        } else {
            encoded += QLatin1Char('%');
            encoded += QLatin1Char(hex[byte >> 4]);
            encoded += QLatin1Char(hex[byte & 0xF]);
        }
    }
    return QStringLiteral("/login?then=") + encoded;
}

} // namespace Routes
