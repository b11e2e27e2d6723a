#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The colours, sizes and icons of the games' views: green for a right answer and the move on,
// red for a wrong one and for deleting letters (as in the listening views), the hub's tags, the
// adventure's chip and bars, and the outline icons. The colours are the module's palette
// (palette.json).
class WordGamesStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor right READ right CONSTANT)
    Q_PROPERTY(QColor wrong READ wrong CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    Q_PROPERTY(QColor blue READ blue CONSTANT)
    Q_PROPERTY(QColor amber READ amber CONSTANT)
    Q_PROPERTY(QColor onAmber READ onAmber CONSTANT)
    Q_PROPERTY(QColor darkOrange READ darkOrange CONSTANT)
    Q_PROPERTY(QColor hurt READ hurt CONSTANT)
    Q_PROPERTY(int emojiSize READ emojiSize CONSTANT)
    Q_PROPERTY(int wordSize READ wordSize CONSTANT)
    Q_PROPERTY(int emptyIconSize READ emptyIconSize CONSTANT)
    // The smallest side a crossword square takes when the grid is shrunk to fit its area: the
    // twelve squares of a row still span a 360 px phone, and a square's letter reads and takes a
    // tap. On a shorter area the grid keeps that size and is panned by dragging.
    Q_PROPERTY(int smallestCrosswordCell READ smallestCrosswordCell CONSTANT)
    Q_PROPERTY(int effectDuration READ effectDuration CONSTANT)

public:
    using QObject::QObject;
    static WordGamesStyle *create(QQmlEngine *, QJSEngine *) { return new WordGamesStyle; }

    // The palette's colour `name` in the light or the dark look.
    static QColor color(const QString &name, bool dark = false);
    // Every name the games ask the palette for.
    static const QStringList &colorNames();

    static QColor right() { return color(QStringLiteral("right")); }
    static QColor wrong() { return color(QStringLiteral("wrong")); }
    static QColor orange() { return color(QStringLiteral("orange")); }
    static QColor blue() { return color(QStringLiteral("blue")); }
    static QColor amber() { return color(QStringLiteral("amber")); }
    // Dark text on the amber button, in both themes.
    static QColor onAmber() { return color(QStringLiteral("onAmber")); }
    static QColor darkOrange() { return color(QStringLiteral("darkOrange")); }
    static QColor hurt() { return color(QStringLiteral("hurt")); }
    // A game's colour on the hub, by the game's icon name ("#RRGGBB").
    static QString gameColor(const QString &icon);
    static int emojiSize() { return 40; }
    static int wordSize() { return 30; }
    static int emptyIconSize() { return 100; }
    static int smallestCrosswordCell() { return 28; }
    // The combatants' moves.
    static int effectDuration() { return 200; }
    // The outline path (24 by 24) of a game's or an action's icon.
    Q_INVOKABLE static QString iconPath(const QString &name);
    // The icon font's symbol of an icon drawn from the font rather than from a path ("" for none).
    Q_INVOKABLE static QString iconGlyph(const QString &name);
    // A grey of the answered options, dark or light.
    Q_INVOKABLE static QColor answeredGrey(bool dark) { return color(QStringLiteral("answeredGrey"), dark); }
    // The dialog's surface, dark or light.
    Q_INVOKABLE static QColor dialogSurface(bool dark) { return color(QStringLiteral("dialogSurface"), dark); }
    // The "no words" line of a small game, by theme.
    Q_INVOKABLE static QColor emptyText(bool dark) { return color(QStringLiteral("emptyText"), dark); }
};
