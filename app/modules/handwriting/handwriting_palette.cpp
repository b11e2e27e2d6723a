/*
 * Looks colours up by name in the shared palette behind the module's JSON resource and shapes them
 * for callers as single colours, ordered lists or rows for a swatch model. The list lookup goes
 * through the single one with its default variant, so a list built here does not follow dark mode.
 */
#include "handwriting_palette.h"

#include "design/palette.h"

#include <QVariantMap>

namespace handwriting_palette {

QColor color(const QString &name, bool dark)
{
    // The reference is bound on the first call and reused afterwards, so later lookups do not go
    // back to the resource path.
    static const Palette &palette = Palette::shared(QStringLiteral(":/handwriting/palette.json"));
    return palette.color(name, dark);
}

QList<QColor> colors(const QStringList &names)
{
    QList<QColor> out;
    for (const QString &name : names)
        out << color(name);
    return out;
}

QVariantList swatchRows(const QList<QColor> &colours)
{
    QVariantList rows;
    for (const QColor &colour : colours)
        rows.append(QVariantMap{{QStringLiteral("colour"), colour}});
    return rows;
}

const QStringList &names()
{
    static const QStringList list{
        QStringLiteral("paperWhite"),  QStringLiteral("paperCornsilk"), QStringLiteral("paperAliceBlue"),
        QStringLiteral("paperBeige"),  QStringLiteral("paperLavender"), QStringLiteral("paperHoneydew"),
        QStringLiteral("inkSlate"),    QStringLiteral("inkBlack"),      QStringLiteral("inkBrown"),
        QStringLiteral("inkIndigo"),   QStringLiteral("inkGreen"),      QStringLiteral("inkDarkRed"),
        QStringLiteral("inkViolet"),   QStringLiteral("inkTurquoise"),  QStringLiteral("canvas"),
        QStringLiteral("title"),       QStringLiteral("muted"),         QStringLiteral("sheet"),
        QStringLiteral("dialog"),      QStringLiteral("danger"),
    };
    return list;
}

} // namespace handwriting_palette
