#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The dictionary search field's input filter for QML: the text the field may keep and where its
// cursor goes (DictionaryInputFormatter's rules).
class DictionaryInputFilter : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;
    // {text, cursor} for a field that now holds `text` with its cursor at `cursor`.
    Q_INVOKABLE static QVariantMap format(const QString &text, int cursor);
};
