/*
 * Looks up the module's colours by name in one shared palette, on which the header's colour
 * accessors and statusColor() all rely. State codes are turned into palette names here, so a state
 * with its own colour needs a palette entry, a place in the list of known codes and a name in
 * colorNames().
 */
#include "help_style.h"

#include "design/palette.h"

QColor HelpStyle::color(const QString &name, bool dark)
{
    static const Palette &palette = Palette::shared(QStringLiteral(":/help_feedback/palette.json"));
    return palette.color(name, dark);
}

const QStringList &HelpStyle::colorNames()
{
    static const QStringList names{
        QStringLiteral("introFrom"),      QStringLiteral("introTo"),         QStringLiteral("douyin"),
        QStringLiteral("field"),          QStringLiteral("chip"),            QStringLiteral("feedback"),
        QStringLiteral("progress"),       QStringLiteral("xiaohongshu"),     QStringLiteral("qqGroup"),
        QStringLiteral("mail"),           QStringLiteral("pendingCount"),    QStringLiteral("processingCount"),
        QStringLiteral("completedCount"), QStringLiteral("reply"),           QStringLiteral("required"),
        QStringLiteral("white"),          QStringLiteral("disabled"),        QStringLiteral("statusPending"),
        QStringLiteral("statusProcessing"), QStringLiteral("statusRejected"), QStringLiteral("statusCompleted"),
        QStringLiteral("statusOther"),
    };
    return names;
}

QColor HelpStyle::statusColor(const QString &status)
{
    const QString code = status.toLower();
    // The palette name is built from the code: "Pending" is lowered to "pending", then becomes
    // "statusPending". Text outside the list, empty text included, falls through to the grey.
    for (const char *known : {"pending", "processing", "rejected", "completed"})
        if (code == QLatin1String(known))
            return color(QStringLiteral("status") + code.left(1).toUpper() + code.mid(1));
    return color(QStringLiteral("statusOther"));
}
