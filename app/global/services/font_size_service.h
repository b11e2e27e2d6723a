#pragma once

#include "container.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

class QQmlEngine;
class QJSEngine;

// The named steps of the text scale, smallest first.
class FontSizeScale
{
    Q_GADGET
public:
    enum Value { extraSmall, small, standard, large, extraLarge, huge };
    Q_ENUM(Value)

    static double scale(Value step);
    static QString label(Value step);
    // The step nearest to `value`; on a tie the smaller step; standard for a value that is not a
    // number.
    static Value fromScale(double value);
    static constexpr double minScale = 0.75;
    static constexpr double maxScale = 1.6;
};

// The application's text scale: every text of every page grows or shrinks with it.
class FontSizeService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double scale READ scale NOTIFY scaleChanged)
    Q_PROPERTY(int step READ stepValue NOTIFY scaleChanged)
    Q_PROPERTY(QString stepLabel READ stepLabel NOTIFY scaleChanged)
    Q_PROPERTY(QString currentText READ currentText NOTIFY scaleChanged)

public:
    static constexpr auto key = "app_font_size_scale";

    explicit FontSizeService(QObject *parent = nullptr);

    static FontSizeService *to();
    static FontSizeService *create(QQmlEngine *, QJSEngine *);

    double scale() const { return m_scale; }
    FontSizeScale::Value step() const { return m_step; }
    int stepValue() const { return int(m_step); }
    QString stepLabel() const { return FontSizeScale::label(m_step); }
    // The font-size tile's line: "当前：标准 (100%)".
    QString currentText() const;

    // Clamps, sets, stores; answers once the write has completed.
    QCoro::Task<void> setFontSizeValue(double value);
    Q_INVOKABLE void setFontSize(double value) { setFontSizeValue(value); }

    void onInit() override;

signals:
    void scaleChanged();

private:
    void set(double clamped);

    double m_scale = 1.0;
    FontSizeScale::Value m_step = FontSizeScale::standard;
};
