#pragma once

#include "loading_box_style.h"
#include "skeleton_style.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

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
    Q_INVOKABLE QColor indicatorCard(bool dark) const { return LoadingBoxStyle::indicatorCard(dark); }
    Q_INVOKABLE QColor indicatorMessage(bool dark) const { return LoadingBoxStyle::indicatorMessage(dark); }
    Q_INVOKABLE QColor modalFill() const { return LoadingBoxStyle::modalFill(); }
    Q_INVOKABLE QVariantList pictureColors() const;
    Q_INVOKABLE int pictureFrameMs() const { return LoadingBoxStyle::pictureFrameMs; }

    Q_INVOKABLE double adaptiveWidth(double available, double maxWidth, bool largeScreen) const
    {
        return adaptiveContentWidth(available, maxWidth, largeScreen);
    }
    // The pill button's default fill (the palette's main colour).
    Q_INVOKABLE QColor buttonColor() const;
};
