/*
 * Looks colours up in a shared palette and tells the QML engine which properties each answer
 * depends on, so that a binding calling color() is evaluated again when they notify.
 */
#include "module_palette.h"

#include "global/services/theme_service.h"

#include "container.h"

#include <QMetaProperty>
#include <QQmlEngine>

ModulePalette::ModulePalette(QObject *parent) : QObject(parent)
{
    if (auto *theme = zf::Container::instance().tryFind<ThemeService>())
        connect(theme, &ThemeService::isDarkModeChanged, this, &ModulePalette::darkChanged);
}

void ModulePalette::setSource(const QString &source)
{
    if (source == m_source)
        return;
    m_source = source;
    // Replaced before the signal, so bindings that run again on sourceChanged already read the new
    // palette.
    m_palette = Palette::shared(source);
    emit sourceChanged();
}

bool ModulePalette::dark() const
{
    auto *theme = zf::Container::instance().tryFind<ThemeService>();
    // Without a theme service the look counts as light.
    return theme && theme->isDarkMode();
}

QColor ModulePalette::color(const QString &name) const
{
    // What the answer rests on, for the binding that asks: a call reads no property by itself.
    if (QQmlEngine *engine = qmlEngine(this)) {
        // The property lookup by name is done once for all instances; the capture below is
        // repeated at each call, for whichever binding is running.
        static const QMetaProperty darkProperty = staticMetaObject.property(staticMetaObject.indexOfProperty("dark"));
        static const QMetaProperty sourceProperty = staticMetaObject.property(staticMetaObject.indexOfProperty("source"));
        auto *self = const_cast<ModulePalette *>(this);
        engine->captureProperty(self, darkProperty);
        engine->captureProperty(self, sourceProperty);
    }
    return m_palette.color(name, dark());
}

QColor ModulePalette::color(const QString &name, bool dark) const
{
    // Only the source is captured, as the look comes from the caller's argument. An object without
    // a QML engine skips this step.
    if (QQmlEngine *engine = qmlEngine(this)) {
        static const QMetaProperty sourceProperty = staticMetaObject.property(staticMetaObject.indexOfProperty("source"));
        engine->captureProperty(const_cast<ModulePalette *>(this), sourceProperty);
    }
    return m_palette.color(name, dark);
}
