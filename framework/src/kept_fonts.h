#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

class QCoreApplication;
class QMetaObject;
class QQuickItem;

namespace zf {

// Qt's font cache lets a font's engines go (the faces matched for it, the glyphs measured) soon
// after the last text drawn in it is gone. A page opened again would then match its faces and
// measure every glyph anew, its colour emoji decoded from their pictures once more. The navigation
// host keeps here a copy of each font a closed page's texts were drawn in, so that their engines
// stay loaded for the next page that uses them. Beyond `limit` fonts the one kept longest goes.
// GUI thread only: Qt's font cache is the thread's own.
class KeptFonts
{
public:
    static constexpr qsizetype limit = 256;

    static KeptFonts &instance();

    // Keeps the font of `root` and of every item under it that has a `font` property.
    void keepFrom(const QQuickItem *root);
    void keep(const QFont &font);
    bool contains(const QFont &font) const { return m_fonts.contains(font.key()); }
    qsizetype count() const { return m_fonts.size(); }
    void clear();

private:
    // The index of the QFont-typed `font` property of items of `type`, -1 when it has none.
    int fontProperty(const QMetaObject *type);

    QHash<QString, QFont> m_fonts;
    QList<QString> m_order; // the keys, the one kept longest first
    QHash<const QMetaObject *, int> m_fontProperties;
    QPointer<QCoreApplication> m_application; // the one whose exit clears the fonts
};

} // namespace zf
