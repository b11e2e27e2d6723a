#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The colours, sizes and icons of the games' views: green for a right answer and the move on,
// red for a wrong one and for deleting letters (as in the listening views), the hub's tags, the
// adventure's chip and bars, and the outline icons.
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
    Q_PROPERTY(int effectDuration READ effectDuration CONSTANT)

public:
    using QObject::QObject;
    static WordGamesStyle *create(QQmlEngine *, QJSEngine *) { return new WordGamesStyle; }

    static QColor right() { return QColor(0x10, 0xB9, 0x81); }
    static QColor wrong() { return QColor(0xEF, 0x44, 0x44); }
    static QColor orange() { return QColor(0xF9, 0x73, 0x16); }
    static QColor blue() { return QColor(0x3B, 0x82, 0xF6); }
    static QColor amber() { return QColor(0xFF, 0xC1, 0x07); }
    // Dark text on the amber button, in both themes.
    static QColor onAmber() { return QColor(0x1F, 0x29, 0x37); }
    static QColor darkOrange() { return QColor(0xC2, 0x41, 0x0C); }
    static QColor hurt() { return QColor(0xEF, 0x44, 0x44, 0x80); }
    static int emojiSize() { return 40; }
    static int wordSize() { return 30; }
    static int emptyIconSize() { return 100; }
    // The combatants' moves.
    static int effectDuration() { return 200; }
    // The outline path (24 by 24) of a game's or an action's icon.
    Q_INVOKABLE static QString iconPath(const QString &name);
    // A grey of the answered options, dark or light.
    Q_INVOKABLE static QColor answeredGrey(bool dark) { return dark ? QColor(0x37, 0x41, 0x51) : QColor(0xE5, 0xE7, 0xEB); }
    // The dialog's surface, dark or light.
    Q_INVOKABLE static QColor dialogSurface(bool dark) { return dark ? QColor(0x1E, 0x29, 0x3B) : QColor(Qt::white); }
};
