#pragma once

#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Colours and counts of the skeleton lists that pages show before their first data.
class SkeletonStyle
{
public:
    enum Kind { favoriteWords, favoriteCategory, learningRecord };

    static QColor shimmerBase(bool dark);
    static QColor shimmerHighlight(bool dark);

    struct Card
    {
        int count;
        double left, top, right, bottom; // list spacing
        double radius;
        QColor fill;
        QColor border;   // transparent: none
        QColor shadow;   // transparent: none (offset (0, 4), blur 16)
        double padding;  // inside the card
        double gap;      // below each card
    };
    static Card card(Kind kind, bool dark);
};

// The colours of the search-in-progress box and the modal loading box.
class LoadingBoxStyle
{
public:
    static QColor searchFill(bool dark);
    static QColor searchBorder(bool dark);
    static QColor searchText(bool dark);
    static QColor searchSpinner(bool dark);
    static QColor modalFill() { return QColor::fromRgba(0x90000000); }
};

// The width a large-screen container gives its child: at most `maxWidth` on a large screen,
// everything available otherwise.
double adaptiveContentWidth(double available, double maxWidth, bool largeScreen);

// The rules above for QML.
class LoadingStyles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LoadingStyles(QObject *parent = nullptr) : QObject(parent) {}
    static LoadingStyles *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE QColor shimmerBase(bool dark) const { return SkeletonStyle::shimmerBase(dark); }
    Q_INVOKABLE QColor shimmerHighlight(bool dark) const { return SkeletonStyle::shimmerHighlight(dark); }
    // {count, left, top, right, bottom, radius, fill, border, shadow, padding, gap} for
    // "favoriteWords", "favoriteCategory" or "learningRecord".
    Q_INVOKABLE QVariantMap skeleton(const QString &kind, bool dark) const;

    Q_INVOKABLE QColor searchFill(bool dark) const { return LoadingBoxStyle::searchFill(dark); }
    Q_INVOKABLE QColor searchBorder(bool dark) const { return LoadingBoxStyle::searchBorder(dark); }
    Q_INVOKABLE QColor searchText(bool dark) const { return LoadingBoxStyle::searchText(dark); }
    Q_INVOKABLE QColor searchSpinner(bool dark) const { return LoadingBoxStyle::searchSpinner(dark); }
    Q_INVOKABLE QColor modalFill() const { return LoadingBoxStyle::modalFill(); }

    Q_INVOKABLE double adaptiveWidth(double available, double maxWidth, bool largeScreen) const
    {
        return adaptiveContentWidth(available, maxWidth, largeScreen);
    }
    // The pill button's default fill (the palette's main colour).
    Q_INVOKABLE QColor buttonColor() const;
};

// Pull to refresh at the top of a list: pulling down more than 100 logical pixels starts one
// refresh (a light haptic impact straight from the platform, whatever the user's haptics switch,
// then `refreshAction`); while it runs the list keeps 60 pixels free at the top; it ends when the
// action's promise settles (at once when the action gives none). The indicator's opacity is the
// pulled distance over 100, clamped to 0..1.
class RefreshControlState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QJSValue refreshAction READ refreshAction WRITE setRefreshAction NOTIFY refreshActionChanged)
    Q_PROPERTY(double pulled READ pulled NOTIFY changed)
    Q_PROPERTY(double indicatorOpacity READ indicatorOpacity NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(double keptExtent READ keptExtent NOTIFY changed)

public:
    static constexpr double triggerDistance = 100;
    static constexpr double refreshExtent = 60;

    explicit RefreshControlState(QObject *parent = nullptr) : QObject(parent) {}

    QJSValue refreshAction() const { return m_action; }
    void setRefreshAction(const QJSValue &action);
    double pulled() const { return m_pulled; }
    double indicatorOpacity() const;
    bool refreshing() const { return m_refreshing; }
    double keptExtent() const { return m_refreshing ? refreshExtent : 0; }

    // The list is pulled `distance` pixels beyond its top (0 when not pulled).
    Q_INVOKABLE void pull(double distance);
    // The action's promise settled.
    Q_INVOKABLE void finish();

signals:
    void changed();
    void refreshActionChanged();

private:
    void start();

    QJSValue m_action;
    double m_pulled = 0;
    bool m_refreshing = false;
    bool m_armed = true; // a new pull may start a refresh
};
