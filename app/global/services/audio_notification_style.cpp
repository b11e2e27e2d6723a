/*
 * Builds the display strings for media items from plain values; the functions keep no state and
 * can be called in any order.
 */
#include "audio_notification_style.h"

QString AudioNotificationStyle::formatMediaTitle(const QString &title)
{
    // The dots come on top of the limit: 50 UTF-16 units pass unchanged, while 51 become the first
    // 50 plus "...", 53 in all.
    return title.size() > maxTitleLength ? title.left(maxTitleLength) + QStringLiteral("...") : title;
}

QString AudioNotificationStyle::addEmojiToArtist(const QString &artist, AudioType type)
{
    switch (type) {
    case AudioType::walkman:
        return QStringLiteral("🎧 ") + artist;
    case AudioType::radio:
        return QStringLiteral("📻 ") + artist;
    case AudioType::article:
        // Leaves the switch to share the book emoji with any value outside the enum.
        break;
    }
    return QStringLiteral("📖 ") + artist;
}

QString AudioNotificationStyle::buildWalkmanDescription(int index, const QString &language, int total)
{
    // Only the exact, lower-case "ru" gives 俄语; every other value, an empty one included, gives
    // 中文.
    const QString lang = language == QLatin1String("ru") ? QStringLiteral("俄语") : QStringLiteral("中文");
    // index counts from zero and is shown from one: index 0 with total 12 reads 第 1/12 项.
    return QStringLiteral("正在播放 ") + lang + QStringLiteral(" 内容 • 第 ") + QString::number(index + 1) + QLatin1Char('/')
           + QString::number(total) + QStringLiteral(" 项");
}

QString AudioNotificationStyle::buildRadioDescription(const QString &categoryLabel, const QString &stationDescription,
                                                      const QString &stationName)
{
    // The station's own description wins unchanged; name and category are used only when it is
    // empty.
    if (!stationDescription.isEmpty())
        return stationDescription;
    return QStringLiteral("正在收听 ") + stationName + QStringLiteral(" • ") + categoryLabel;
}
