#include "handwriting_state.h"

#include "widgets_palette.h"

#include "base/sp_service.h"

#include "container.h"

HandwritingState::HandwritingState(QObject *parent) : QObject(parent)
{
    if (auto *sp = zf::Container::instance().tryFind<SpService>()) {
        const QString family = sp->getString(QString::fromLatin1(fontKey));
        if (!family.isEmpty())
            m_fontFamily = family;
    }
}

void HandwritingState::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

bool HandwritingState::hasCyrillic(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'а' && u <= u'я') || (u >= u'А' && u <= u'Я') || u == u'ё' || u == u'Ё')
            return true;
    }
    return false;
}

QColor HandwritingState::defaultColor(bool dark)
{
    return WidgetsPalette::color(QStringLiteral("handwritingInk"), dark);
}
