#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QJSEngine;
class QQmlEngine;

// The small drawn cover of a word book in the book pickers: a colour and a Material icon chosen
// by the book's category ("其它" when it has none), and a short title.
class WordbookCover
{
public:
    WordbookCover() = delete;

    // The category that picks the look: the book's, or "其它" when it has none.
    static QString categoryOf(const std::optional<QString> &category);
    // "school", "business_center", "share" or "book", tested on the category lower-cased and trimmed.
    static QString icon(const std::optional<QString> &category);
    static QColor color(const std::optional<QString> &category);
    // A name of at most `length` user-perceived characters as it is, a longer one cut to them and
    // followed by "...".
    static QString shortTitle(const QString &name, int length = 6);
};

// The covers for QML: `WordbookCovers.icon(category)` and the rest; a null or undefined category
// counts as none.
class WordbookCovers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static WordbookCovers *create(QQmlEngine *, QJSEngine *) { return new WordbookCovers; }

    Q_INVOKABLE static QString icon(const QVariant &category);
    Q_INVOKABLE static QColor color(const QVariant &category);
    Q_INVOKABLE static QString shortTitle(const QString &name) { return WordbookCover::shortTitle(name); }
};
