#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The icons of the learning views as SVG path data on a 24 x 24 grid: "checkCircle", "cancel",
// "check", "close", "arrowForward", "chevronRight", "radioChecked", "lightbulb", "list", "school",
// "touch", "quote", "favorite", "bolt", "refresh", "back", "volumeUp"; empty for any other name.
class LearningIcons : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LearningIcons(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE static QString path(const QString &name);
};
