#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// One Material Icons glyph: its code point and its ligature name ("school").
struct QuestIcon
{
    int codePoint = 0;
    QString name;
    bool operator==(const QuestIcon &) const = default;
};

// The level icons of the quest map: a fixed table of 48 Material Icons code points, each standing
// for the glyph of that same code point. A code point outside the table gives help_outline.
class QuestIconMapper
{
public:
    static constexpr int helpOutline = 0xE30B;
    static constexpr int tableSize = 48;

    QuestIconMapper() = delete;

    static QuestIcon getIcon(int codePoint);
    static bool contains(int codePoint);

    // What the map draws for an icon name when no Material Icons font is installed: a symbol of the
    // house's fonts that stands for it. Also covers the page icons (check, star, more_vert, ...).
    static QString glyph(const QString &name);
};

// The icons for QML. With a "Material Icons" font in the font database a glyph is drawn by its
// ligature name in that font; otherwise by the stand-in symbol of `glyph`.
class QuestIcons : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hasMaterialFont READ hasMaterialFont CONSTANT)
    Q_PROPERTY(QString materialFamily READ materialFamily CONSTANT)
    Q_PROPERTY(QString symbolFamily READ symbolFamily CONSTANT)

public:
    using QObject::QObject;
    static QuestIcons *create(QQmlEngine *engine, QJSEngine *);

    static bool hasMaterialFont();
    static QString materialFamily() { return QStringLiteral("Material Icons"); }
    // The face of the stand-in symbols (white on the node colours, never a colour emoji).
    static QString symbolFamily() { return QStringLiteral("DejaVu Sans"); }

    // The icon name of a level's code point.
    Q_INVOKABLE static QString levelIcon(int codePoint) { return QuestIconMapper::getIcon(codePoint).name; }
    // The text to draw for an icon name, in the family `family` answers.
    Q_INVOKABLE static QString text(const QString &name);
    Q_INVOKABLE static QString family();
};
