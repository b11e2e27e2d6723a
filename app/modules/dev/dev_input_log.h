#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The input test page's log lines: each change of the field logs the length of its text (never
// the text: a tester may type anything, a password included), the button its press.
class DevInputLog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static inline const QString tag = QStringLiteral("test_inut_page");

    explicit DevInputLog(QObject *parent = nullptr) : QObject(parent) {}

    // "输入内容：" and the length in characters.
    static QString changeLine(const QString &text);
    Q_INVOKABLE static void changed(const QString &text);
    Q_INVOKABLE static void submitted();
};
