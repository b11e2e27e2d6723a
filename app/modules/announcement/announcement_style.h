#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The colours of the announcement pages' own cards: the annual report's red, the customer-service
// card's green and the unread pill.
class AnnouncementStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor reportFrom READ reportFrom CONSTANT)
    Q_PROPERTY(QColor reportTo READ reportTo CONSTANT)
    Q_PROPERTY(QColor service READ service CONSTANT)
    Q_PROPERTY(QColor unread READ unread CONSTANT)
    Q_PROPERTY(QColor codeLight READ codeLight CONSTANT)
    Q_PROPERTY(QColor codeDark READ codeDark CONSTANT)
    Q_PROPERTY(int paragraphSize READ paragraphSize CONSTANT)
    Q_PROPERTY(int quoteSize READ quoteSize CONSTANT)
    Q_PROPERTY(int codeSize READ codeSize CONSTANT)
    Q_PROPERTY(double paragraphLineHeight READ paragraphLineHeight CONSTANT)
    Q_PROPERTY(double headingLineHeight READ headingLineHeight CONSTANT)

public:
    explicit AnnouncementStyle(QObject *parent = nullptr) : QObject(parent) {}

    // The colours of the module's palette (palette.json).
    static QColor reportFrom();
    static QColor reportTo();
    static QColor service();
    static QColor unread();
    static QColor codeLight();
    static QColor codeDark();
    // The names the pages read from the palette.
    static const QStringList &colorNames();
    // The Markdown view's type: headings of levels 1, 2 and 3 at 24, 20 and 18 (deeper ones as 3).
    Q_INVOKABLE static int headingSize(int level) { return level <= 1 ? 24 : level == 2 ? 20 : 18; }
    static int paragraphSize() { return 16; }
    static int quoteSize() { return 15; }
    static int codeSize() { return 14; }
    static double paragraphLineHeight() { return 1.8; }
    static double headingLineHeight() { return 1.5; }
};
