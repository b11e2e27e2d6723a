#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The developer pages' few colours: the tinted group boxes, the file rows and the red error line;
// with the test holidays' and milestones' colours, in the module's palette.
class DevStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor ttsBar READ ttsBar CONSTANT)
    Q_PROPERTY(QColor white READ white CONSTANT)
    Q_PROPERTY(QColor badgeIcon READ badgeIcon CONSTANT)

public:
    explicit DevStyle(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QColor groupBox(bool dark) { return color(QStringLiteral("groupBox"), dark); }
    static QColor error() { return color(QStringLiteral("error")); }
    Q_INVOKABLE static QColor fileRow(bool dark) { return color(QStringLiteral("fileRow"), dark); }
    static QColor ttsBar() { return color(QStringLiteral("ttsBar")); }
    static QColor white() { return color(QStringLiteral("white")); }
    static QColor badgeIcon() { return color(QStringLiteral("badgeIcon")); }

    // The colour `name` of the module's palette (palette.json).
    static QColor color(const QString &name, bool dark = false);
    // Every name the module asks the palette for; the palette holds these and no others.
    static const QStringList &paletteNames();
};
