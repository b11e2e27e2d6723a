#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>

// A module's own colours by name, each with a light and a dark value, declared as data in a JSON
// object of the module's data files rather than written into its style code:
//
//   { "heading": ["#333333", "#FFFFFF"],   // light, dark
//     "accent": "#2196F3",                  // the same in both
//     "faint": ["#757575", "#FFFFFF@0.54"] } // "@" gives the opacity (0..1) of the colour before it
//
// A colour is "#RRGGBB" or "#AARRGGBB", or "transparent". Keys starting with "//" are comments.
class Palette
{
public:
    Palette() = default;

    // The palette in `json`; on a fault (not an object, a value that is no colour) an empty
    // palette, with the fault named in `error` ("faint: '#12' is not a colour").
    static Palette fromJson(const QByteArray &json, QString *error = nullptr);
    // The palette in the file at `path` (usually a resource, ":/check_in/palette.json"). A missing
    // or faulty file is logged and gives an empty palette.
    static Palette fromFile(const QString &path);
    // The palette of the file at `path`, read once for the whole run and shared by every reader
    // of that file (module styles, their QML, painters on worker threads).
    static const Palette &shared(const QString &path);

    bool isEmpty() const { return m_colors.isEmpty(); }
    bool contains(const QString &name) const { return m_colors.contains(name); }
    QStringList names() const;

    // The colour of `name` in the light or the dark look; an unknown name is logged and gives
    // magenta, so a missing entry shows on the page instead of drawing nothing.
    QColor color(const QString &name, bool dark = false) const;

private:
    QHash<QString, std::pair<QColor, QColor>> m_colors;
};
