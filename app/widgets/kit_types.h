#pragma once


#include "design/design_tokens.h"
#include "global/services/font_size_service.h"
#include "global/services/theme_service.h"
#include "utils/screen_utils.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// Design tokens that change with the theme, for QML bindings: every property is re-read when the
// theme's dark mode or colours change.
class Tokens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor pageBackground READ pageBackground NOTIFY changed)
    Q_PROPERTY(QColor card READ card NOTIFY changed)
    Q_PROPERTY(QColor text READ text NOTIFY changed)
    Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY changed)
    Q_PROPERTY(QColor border READ border NOTIFY changed)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY changed)
    Q_PROPERTY(QColor standardShadow READ standardShadow NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(double fontScale READ fontScale NOTIFY changed)

public:
    explicit Tokens(QObject *parent = nullptr);
    static Tokens *create(QQmlEngine *, QJSEngine *);

    bool dark() const;
    QColor primary() const { return DesignTokens::primary(); }
    QColor secondary() const { return DesignTokens::secondary(); }
    QColor pageBackground() const;
    QColor card() const;
    QColor text() const;
    QColor secondaryText() const;
    QColor border() const { return DesignTokens::getThemeBorderColor(dark()); }
    QColor shadow() const { return DesignTokens::getThemeShadowColor(dark()); }
    QColor standardShadow() const { return DesignTokens::getDynamicShadow(dark())[0].color; }
    QString fontFamily() const;
    double fontScale() const;

    // `color` with its opacity replaced.
    Q_INVOKABLE QColor alpha(const QColor &color, double opacity) const { return withOpacity(color, opacity); }
    Q_INVOKABLE QColor categoryColor(const QString &category) const { return mapThemeColor(category); }

signals:
    void changed();

private:
    ThemeData theme() const;
};

// The window's screen class for QML layouts (phone below 600, tablet, desktop from 1200 on the
// shortest side).
class Screens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isLandscape READ isLandscape NOTIFY changed)
    Q_PROPERTY(bool isPhone READ isPhone NOTIFY changed)
    Q_PROPERTY(bool isTabletLandscape READ isTabletLandscape NOTIFY changed)
    Q_PROPERTY(bool isDesktop READ isDesktop NOTIFY changed)
    Q_PROPERTY(bool isLargeScreen READ isLargeScreen NOTIFY changed)

public:
    explicit Screens(QObject *parent = nullptr) : QObject(parent)
    {
        connect(&ScreenUtils::_instance(), &ScreenUtils::metricsChanged, this, &Screens::changed);
    }
    static Screens *create(QQmlEngine *engine, QJSEngine *) { return new Screens(engine); }

    bool isLandscape() const { return ScreenUtils::_instance().isLandscape(); }
    bool isPhone() const { return ScreenUtils::_instance().isPhone(); }
    bool isTabletLandscape() const { return ScreenUtils::_instance().isTabletLandscape(); }
    bool isDesktop() const { return ScreenUtils::_instance().isDesktop(); }
    bool isLargeScreen() const { return ScreenUtils::_instance().isLargeScreen(); }

signals:
    void changed();
};
