#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The kit's own colours (cards, dialogs, loading, page background, skeletons, avatars, snackbars,
// bars, the search box, the easter egg), each with a light and a dark value, declared as data in
// the widgets' palette.json.
namespace WidgetsPalette {

// The colour of `name` in the light or the dark look.
QColor color(const QString &name, bool dark = false);
// Every name the widgets' C++ asks the palette for (the kit's QML asks KitPalette for its own).
const QStringList &colorNames();

} // namespace WidgetsPalette

// The same palette for the kit's QML, by the dark-mode flag the caller binds, so that a binding
// is evaluated again when that flag switches:
//
//   color: KitPalette.color("searchBarText", Tokens.dark)
//   color: KitPalette.color("exportPreviewPage", root.dark)   // a dialog built with its own flag
class KitPalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KitPalette(QObject *parent = nullptr) : QObject(parent) {}
    static KitPalette *create(QQmlEngine *engine, QJSEngine *) { return new KitPalette(engine); }

    Q_INVOKABLE static QColor color(const QString &name, bool dark = false) { return WidgetsPalette::color(name, dark); }
};
