#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

// The page background: a themed gradient page, or the user's picture under a veil.
class AppBackgroundStyle
{
public:
    struct Choice
    {
        // No picture: the gradient page on its scaffold colour.
        bool picture = false;
        QUrl source;
    };
    using FileExists = std::function<bool(const QString &)>;

    // What the page shows for the theme's background settings. A "file" picture counts only
    // while its file exists (asked on every call).
    static Choice choose(bool useCustomBackground, const QString &path, const QString &type,
                         const FileExists &fileExists = {});
    // Where an asset path of the bundle is read from.
    static QUrl assetUrl(const QString &path);

    // Top left to bottom right, stops 0, 0.5 and 1.
    static QList<QColor> _buildModernGradient(bool dark);
    static QColor scaffold(bool dark);
    static QColor veil(bool dark);
    // Fade-in of a picture that was not ready within the first frame.
    static constexpr int fadeInMs = 300;
};
