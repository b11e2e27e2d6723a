#include "mime_type_utils.h"

#include <QHash>

QString MimeTypeUtils::getMimeTypeByPath(const QString &path, const QString &fallback)
{
    static const QHash<QString, QString> types{
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},  {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("png"), QStringLiteral("image/png")},   {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")}, {QStringLiteral("mp3"), QStringLiteral("audio/mpeg")},
        {QStringLiteral("wav"), QStringLiteral("audio/wav")},   {QStringLiteral("m4a"), QStringLiteral("audio/mp4")},
        {QStringLiteral("aac"), QStringLiteral("audio/aac")},   {QStringLiteral("ogg"), QStringLiteral("audio/ogg")},
        {QStringLiteral("mp4"), QStringLiteral("video/mp4")},   {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("json"), QStringLiteral("application/json")},
        {QStringLiteral("txt"), QStringLiteral("text/plain")},
    };
    const QString lowered = path.toLower();
    const qsizetype dot = lowered.lastIndexOf(u'.');
    if (dot < 0 || dot == lowered.size() - 1)
        return fallback;
    return types.value(lowered.mid(dot + 1), fallback);
}
