#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The colours the dictation views share with the word games: green for a right answer and the
// move on, red for a wrong one and for deleting letters, amber for the session accuracy; and the
// wrong-answer sheet's surface.
class ListeningStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor right READ right CONSTANT)
    Q_PROPERTY(QColor wrong READ wrong CONSTANT)
    Q_PROPERTY(QColor accuracy READ accuracy CONSTANT)
    Q_PROPERTY(QColor barrier READ barrier CONSTANT)

public:
    using QObject::QObject;
    static ListeningStyle *create(QQmlEngine *, QJSEngine *) { return new ListeningStyle; }

    static QColor right() { return color(QStringLiteral("right")); }
    static QColor wrong() { return color(QStringLiteral("wrong")); }
    static QColor accuracy() { return color(QStringLiteral("accuracy")); }
    static QColor barrier() { return color(QStringLiteral("barrier")); }
    // The sheet's surface in the dark or the light look.
    Q_INVOKABLE static QColor sheet(bool dark) { return color(QStringLiteral("sheet"), dark); }
    // The colour `name` of the module's palette (palette.json).
    static QColor color(const QString &name, bool dark = false);
    // Every name the views ask the palette for; the palette holds these and no others.
    static const QStringList &paletteNames();
};
