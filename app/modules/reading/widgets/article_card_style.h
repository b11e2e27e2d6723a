#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The sizes and colours of the article cards and of their placeholders, in the normal and the
// large (landscape tablet) layout, light and dark.
class ArticleCardStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static ArticleCardStyle *create(QQmlEngine *, QJSEngine *) { return new ArticleCardStyle; }

    Q_INVOKABLE static int coverWidth(bool large) { return large ? 115 : 90; }
    Q_INVOKABLE static int coverHeight(bool large) { return large ? 150 : 120; }
    Q_INVOKABLE static int textInset(bool large) { return large ? 12 : 10; }
    Q_INVOKABLE static int titleSize(bool large) { return large ? 18 : 16; }
    Q_INVOKABLE static int summarySize(bool large) { return large ? 13 : 11; }
    Q_INVOKABLE static int summaryLines(bool large) { return large ? 6 : 4; }
    static constexpr int tagTextSize = 10;
    static constexpr int tagRadius = 6;
    static constexpr int cardRadius = 12;
    Q_INVOKABLE static int tagSize() { return tagTextSize; }
    Q_INVOKABLE static int tagCornerRadius() { return tagRadius; }
    Q_INVOKABLE static int cornerRadius() { return cardRadius; }

    Q_INVOKABLE static QColor cardColor(bool dark);
    Q_INVOKABLE static QColor shadowColor(bool dark);
    Q_INVOKABLE static QColor titleColor(bool dark);
    Q_INVOKABLE static QColor summaryColor(bool dark);

    // The placeholder card's blocks: {width, height} of the title bar and the two lines.
    Q_INVOKABLE static int skeletonTitleHeight(bool large) { return large ? 17 : 15; }
    Q_INVOKABLE static int skeletonLineHeight(bool large) { return large ? 13 : 11; }
    Q_INVOKABLE static int skeletonRadius() { return 16; }
    // The shimmer's grey base at 10 %, and its highlight: grey at 5 % dark, white at 50 % light.
    Q_INVOKABLE static QColor shimmerBase();
    Q_INVOKABLE static QColor shimmerHighlight(bool dark);
    // The end item's and the empty view's grey.
    Q_INVOKABLE static QColor mutedText();
    // The colour of `name` in the module's palette (palette.json), and the names the cards ask it
    // for.
    static QColor color(const QString &name, bool dark = false);
    static const QStringList &colorNames();
};
