#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The look of the article text on the article page: size, family, text and background colour.
// Immutable; a change is a changed copy. "默认字体" stands for the platform's default face and is
// never handed to text layout as a family name.
struct FontSettings
{
    static inline const QString defaultFamily = QStringLiteral("默认字体");

    double fontSize = 14;
    QString fontFamily = defaultFamily;
    QColor fontColor = QColor(Qt::black);
    QColor backgroundColor = QColor(Qt::white);

    FontSettings copyWith(std::optional<double> size = {}, std::optional<QString> family = {},
                          std::optional<QColor> color = {}, std::optional<QColor> background = {}) const
    {
        return {size.value_or(fontSize), family.value_or(fontFamily), color.value_or(fontColor),
                background.value_or(backgroundColor)};
    }

    // Colours compare by their 32-bit ARGB values.
    friend bool operator==(const FontSettings &a, const FontSettings &b)
    {
        return a.fontSize == b.fontSize && a.fontFamily == b.fontFamily && a.fontColor.rgba() == b.fontColor.rgba()
               && a.backgroundColor.rgba() == b.backgroundColor.rgba();
    }
};
