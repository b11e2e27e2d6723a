#include "reading_detail_style.h"

#include <QVariantMap>

#include <cmath>

int ReadingDetailStyle::swipeDirection(double velocity)
{
    if (!std::isfinite(velocity) || std::abs(velocity) < swipeVelocity)
        return 0;
    return velocity > 0 ? -1 : 1;
}

QVariantList ReadingDetailStyle::speedChoices()
{
    const std::pair<const char *, double> choices[] = {{"0.5x", -0.5}, {"0.8x", -0.2}, {"1.0x", 0}, {"1.2x", 0.2}, {"1.5x", 0.5}};
    QVariantList list;
    for (const auto &[label, value] : choices)
        list.append(QVariantMap{{QStringLiteral("label"), QString::fromLatin1(label)}, {QStringLiteral("value"), value}});
    return list;
}

QString ReadingDetailStyle::speedText(double rate)
{
    return QString::number(1.0 + rate, 'f', 1) + u'x';
}

QVariantList ReadingDetailStyle::backgroundThemes()
{
    const std::tuple<const char *, QRgb, QRgb> themes[] = {
        {"默认", 0xFFFFFFFF, 0xFFE0E0E0}, {"羊皮纸", 0xFFFAF3E0, 0xFFE0D8C0}, {"护眼", 0xFFC7EDCC, 0xFFA8D8B0},
        {"淡紫", 0xFFF3E5F5, 0xFFE1BEE7}, {"淡蓝", 0xFFE3F2FD, 0xFFBBDEFB}, {"淡粉", 0xFFFCE4EC, 0xFFF8BBD9},
        {"浅灰", 0xFFEEEEEE, 0xFFE0E0E0}, {"米白", 0xFFFFF8E1, 0xFFFFECB3}, {"墨绿", 0xFFE8F5E9, 0xFFC8E6C9},
        {"暗夜", 0xFF1E1E1E, 0xFF333333}, {"深邃", 0xFF000000, 0xFF333333},
    };
    QVariantList list;
    for (const auto &[name, colour, border] : themes)
        list.append(QVariantMap{{QStringLiteral("name"), QString::fromUtf8(name)},
                                {QStringLiteral("color"), QColor::fromRgba(colour)},
                                {QStringLiteral("border"), QColor::fromRgba(border)}});
    return list;
}

QVariantList ReadingDetailStyle::fontChoices()
{
    return {QVariantMap{{QStringLiteral("family"), QStringLiteral("默认字体")}, {QStringLiteral("label"), QStringLiteral("系统默认")}},
            QVariantMap{{QStringLiteral("family"), QStringLiteral("MarckScript")}, {QStringLiteral("label"), QStringLiteral("手写体·马克")}},
            QVariantMap{{QStringLiteral("family"), QStringLiteral("GreatVibes")}, {QStringLiteral("label"), QStringLiteral("手写体·优雅")}}};
}

QVariantList ReadingDetailStyle::textColors()
{
    QVariantList list;
    for (QRgb colour : {0xFF000000u, 0xFF37474Fu, 0xFF5D4037u, 0xFF263238u, 0xFF1B5E20u, 0xFFBF360Cu, 0xFF4A148Cu, 0xFFFFFFFFu})
        list.append(QColor::fromRgba(colour));
    return list;
}

bool ReadingDetailStyle::isCustom(const QColor &colour, const QVariantList &choices)
{
    for (const QVariant &choice : choices) {
        const QColor c = choice.typeId() == QMetaType::QVariantMap ? choice.toMap().value(QStringLiteral("color")).value<QColor>()
                                                                   : choice.value<QColor>();
        if (c.rgba() == colour.rgba())
            return false;
    }
    return true;
}

QColor ReadingDetailStyle::checkColor(const QColor &fill, const QColor &accent)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double luminance = 0.2126 * linear(fill.redF()) + 0.7152 * linear(fill.greenF()) + 0.0722 * linear(fill.blueF());
    return luminance > 0.5 ? accent : QColor(Qt::white);
}
