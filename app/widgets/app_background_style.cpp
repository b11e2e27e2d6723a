#include "app_background_style.h"

#include "design/design_tokens.h"

#include <QFileInfo>

namespace {
const QRgb kSlate900 = 0xFF0F172A;
} // namespace

AppBackgroundStyle::Choice AppBackgroundStyle::choose(bool useCustomBackground, const QString &path, const QString &type,
                                                      const FileExists &fileExists)
{
    if (!useCustomBackground || path.isEmpty())
        return {};
    if (type == QLatin1String("asset"))
        return {true, assetUrl(path)};
    if (type == QLatin1String("file")) {
        const bool exists = fileExists ? fileExists(path) : QFileInfo::exists(path);
        if (exists)
            return {true, QUrl::fromLocalFile(path)};
    }
    return {};
}

QUrl AppBackgroundStyle::assetUrl(const QString &path)
{
    // The bundle's assets are compiled in as resources under their own paths.
    return QUrl(QStringLiteral("qrc:/") + path);
}

QList<QColor> AppBackgroundStyle::gradient(bool dark)
{
    if (dark)
        return {QColor::fromRgba(kSlate900), argbWithOpacity(kSlate900, 0.95), argbWithOpacity(kSlate900, 0.90)};
    return {QColor::fromRgba(0xFFF8FAFC), QColor::fromRgba(0xFFF1F5F9), argbWithOpacity(0xFFE2E8F0, 0.5)};
}

QColor AppBackgroundStyle::scaffold(bool dark)
{
    return QColor::fromRgba(dark ? kSlate900 : 0xFFF8FAFC);
}

QColor AppBackgroundStyle::veil(bool dark)
{
    return dark ? argbWithOpacity(kSlate900, 0.3) : argbWithOpacity(0xFFFFFFFF, 0.2);
}
