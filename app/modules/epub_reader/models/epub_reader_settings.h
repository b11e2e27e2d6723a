#pragma once

#include "base/model/base_model.h"

#include <QColor>
#include <QString>

#include <optional>

// The reader's one set of settings for the whole installation: sizes, colours, an optional
// background image, the vertical page mode and what a click on a word does. The page-curl mode is
// deliberately not part of it: every opening starts sliding or vertical.
struct EpubReaderSettings
{
    double fontSize = 16.0;
    double lineHeight = 1.6;
    double pagePadding = 20.0;
    quint32 textColorValue = 0xFF424242;
    quint32 backgroundColorValue = 0xFFF5F5DC;
    std::optional<QString> backgroundImagePath;
    bool isVerticalScroll = false;
    int clickWordAction = 0;

    QColor textColor() const { return QColor::fromRgba(textColorValue); }
    QColor backgroundColor() const { return QColor::fromRgba(backgroundColorValue); }

    // Absent or null keys take their defaults; the sizes accept any number, the colours and the
    // word action must be integers (a colour within 32 bits), the image a text, the mode a
    // boolean. Any other type throws DecodeError.
    static EpubReaderSettings fromJson(const Json &json);
    // The eight keys in declaration order; sizes always with a fraction (16.0), no image as null.
    Json toJson() const;

    bool operator==(const EpubReaderSettings &) const = default;
};
