#include "kept_fonts.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QMetaProperty>
#include <QQuickItem>

namespace zf {

KeptFonts &KeptFonts::instance()
{
    static KeptFonts fonts;
    return fonts;
}

void KeptFonts::keepFrom(const QQuickItem *root)
{
    if (!root)
        return;
    QList<const QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        const QQuickItem *item = pending.takeLast();
        const QMetaObject *type = item->metaObject();
        if (const int index = fontProperty(type); index >= 0)
            keep(type->property(index).read(item).value<QFont>());
        for (const QQuickItem *child : item->childItems())
            pending.append(child);
    }
}

void KeptFonts::keep(const QFont &font)
{
    const QString key = font.key();
    if (m_fonts.contains(key))
        return;
    // A copy shares the text's font data, and with it the engines its layout loaded; asking for a
    // metric loads them for a font that was never laid out.
    QFontMetricsF(font).height();
    m_fonts.insert(key, font);
    m_order.append(key);
    // The fonts go with the application, before it takes down the font database and the platform
    // their engines belong to (its post routines run first).
    if (m_application != QCoreApplication::instance() && QCoreApplication::instance()) {
        m_application = QCoreApplication::instance();
        qAddPostRoutine([] { KeptFonts::instance().clear(); });
    }
    if (m_order.size() > limit)
        m_fonts.remove(m_order.takeFirst());
}

void KeptFonts::clear()
{
    m_fonts.clear();
    m_order.clear();
}

int KeptFonts::fontProperty(const QMetaObject *type)
{
    const auto found = m_fontProperties.constFind(type);
    if (found != m_fontProperties.cend())
        return *found;
    int index = type->indexOfProperty("font");
    if (index >= 0 && type->property(index).metaType() != QMetaType::fromType<QFont>())
        index = -1;
    m_fontProperties.insert(type, index);
    return index;
}

} // namespace zf
