#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QJSEngine;
class QQmlEngine;

// What a word book's drawn cover shows: a Material icon (by its name in the Material Icons font,
// drawn through the font's ligatures) chosen by keywords of the category, and a short title.
class VocabularyBookIconUtils
{
public:
    VocabularyBookIconUtils() = delete;

    // "school", "business_center", ... ; "book" when no rule matches.
    static QString getBookIcon(const std::optional<QString> &category);
    // The first 4 user-perceived characters of a longer title, else the title.
    static QString getShortTitle(const QString &title);
};

// The covers' decisions for QML: `VocabularyBookIcons.icon(category)` and the rest.
class VocabularyBookIcons : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The font family that draws the icon names ("Material Icons").
    Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT)

public:
    using QObject::QObject;
    static VocabularyBookIcons *create(QQmlEngine *, QJSEngine *) { return new VocabularyBookIcons; }

    static QString iconFamily() { return QStringLiteral("Material Icons"); }
    // A null or undefined category counts as absent.
    Q_INVOKABLE static QString icon(const QVariant &category);
    Q_INVOKABLE static QString shortTitle(const QString &title) { return VocabularyBookIconUtils::getShortTitle(title); }
    // The cover colour of the category.
    Q_INVOKABLE static QColor themeColor(const QString &category);
};
