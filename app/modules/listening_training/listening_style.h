#pragma once

#include <QColor>
#include <QObject>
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

    static QColor right() { return QColor(0x10, 0xB9, 0x81); }
    static QColor wrong() { return QColor(0xEF, 0x44, 0x44); }
    static QColor accuracy() { return QColor(0xF5, 0x9E, 0x0B); }
    static QColor barrier() { return QColor(0, 0, 0, 128); }
    // The sheet's surface in the dark or the light look.
    Q_INVOKABLE static QColor sheet(bool dark) { return dark ? QColor(0x1E, 0x1E, 0x2E) : QColor(Qt::white); }
    // A drag down lets the sheet go when it ends past half the sheet's height or flung down
    // faster than 700 logical pixels a second; otherwise the sheet springs back.
    Q_INVOKABLE static bool dragCloses(double distance, double velocity, double sheetHeight)
    {
        return distance > sheetHeight / 2 || velocity > 700;
    }
};
