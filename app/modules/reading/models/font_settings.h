#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <utility>

// The look of the article text on the article page: size, family, text and background colour.
// Immutable: its fields are read through their getters, and a change is a changed copy
// (copyWith). "默认字体" stands for the platform's default face and is never handed to text
// layout as a family name.
class FontSettings
{
public:
    static inline const QString defaultFamily = QStringLiteral("默认字体");

    FontSettings() = default;
    FontSettings(double fontSize, QString fontFamily, QColor fontColor, QColor backgroundColor)
        : m_fontSize(fontSize), m_fontFamily(std::move(fontFamily)), m_fontColor(fontColor), m_backgroundColor(backgroundColor)
    {
    }

    double fontSize() const { return m_fontSize; }
    const QString &fontFamily() const { return m_fontFamily; }
    QColor fontColor() const { return m_fontColor; }
    QColor backgroundColor() const { return m_backgroundColor; }

    FontSettings copyWith(std::optional<double> fontSize = {}, std::optional<QString> fontFamily = {},
                          std::optional<QColor> fontColor = {}, std::optional<QColor> backgroundColor = {}) const
    {
        return {fontSize.value_or(m_fontSize), fontFamily.value_or(m_fontFamily), fontColor.value_or(m_fontColor),
                backgroundColor.value_or(m_backgroundColor)};
    }

    // Colours compare by their 32-bit ARGB values.
    friend bool operator==(const FontSettings &a, const FontSettings &b)
    {
        return a.m_fontSize == b.m_fontSize && a.m_fontFamily == b.m_fontFamily
               && a.m_fontColor.rgba() == b.m_fontColor.rgba() && a.m_backgroundColor.rgba() == b.m_backgroundColor.rgba();
    }

private:
    double m_fontSize = 14;
    QString m_fontFamily = defaultFamily;
    QColor m_fontColor = QColor(Qt::black);
    QColor m_backgroundColor = QColor(Qt::white);
};
