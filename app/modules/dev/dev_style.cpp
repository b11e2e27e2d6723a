#include "dev_style.h"

#include "design/palette.h"

QColor DevStyle::color(const QString &name, bool dark)
{
    static const Palette &palette = Palette::shared(QStringLiteral(":/dev/palette.json"));
    return palette.color(name, dark);
}

const QStringList &DevStyle::paletteNames()
{
    static const QStringList names{
        QStringLiteral("groupBox"),         QStringLiteral("error"),
        QStringLiteral("fileRow"),          QStringLiteral("ttsBar"),
        QStringLiteral("white"),            QStringLiteral("badgeIcon"),
        QStringLiteral("holidayValentine"),
        QStringLiteral("holidaySpringFestival"), QStringLiteral("holidayFools"),
        QStringLiteral("holidayChristmas"), QStringLiteral("holidayNewYear"),
        QStringLiteral("milestoneDays"),    QStringLiteral("milestoneDaysSecond"),
        QStringLiteral("milestoneWords"),   QStringLiteral("milestoneWordsSecond"),
        QStringLiteral("milestoneMastery"), QStringLiteral("milestoneMasterySecond"),
    };
    return names;
}
