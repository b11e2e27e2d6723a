#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The morphology search field's input filter for QML: Cyrillic letters and hyphens stay, and the
// cursor follows what stayed before it (MorphologyInputFormatter's rules).
class MorphologyInputFilter : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;
    // {text, cursor} for a field that now holds `text` with its cursor at `cursor`.
    Q_INVOKABLE static QVariantMap format(const QString &text, int cursor);
};
