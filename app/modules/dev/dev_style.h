#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The developer pages' few colours: the tinted group boxes, the file rows and the red error line.
class DevStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor fileRow READ fileRow CONSTANT)
    Q_PROPERTY(QColor ttsBar READ ttsBar CONSTANT)
    Q_PROPERTY(QColor white READ white CONSTANT)

public:
    explicit DevStyle(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QColor groupBox(bool dark) { return dark ? QColor(0xFF24243A) : QColor(0xFFF1F4FF); }
    static QColor error() { return QColor(0xFFE53935); }
    static QColor fileRow() { return QColor(0x1F9E9E9E); }
    static QColor ttsBar() { return QColor(0xFF1E88E5); }
    static QColor white() { return QColor(0xFFFFFFFF); }
};
