#include "search_bar_state.h"

#include <QVariantMap>

#include <algorithm>

SearchBarState::SearchBarState(QObject *parent) : QObject(parent) {}

SearchBarState::Sync SearchBarState::sync(const QString &previousInitial, const QString &newInitial,
                                          const QString &fieldText, bool focused, int selectionStart, int selectionEnd)
{
    Sync result;
    if (newInitial == previousInitial || fieldText == newInitial)
        return result;
    result.replace = true;
    result.text = newInitial;
    const int length = int(newInitial.size());
    if (focused) {
        result.selectionStart = std::clamp(selectionStart, 0, length);
        result.selectionEnd = std::clamp(selectionEnd, 0, length);
    } else {
        result.selectionStart = result.selectionEnd = length;
    }
    return result;
}

void SearchBarState::setInitialText(const QString &text)
{
    if (text == m_initialText)
        return;
    m_previousInitial = m_initialText;
    m_initialText = text;
    emit initialTextChanged();
}

QVariantMap SearchBarState::syncField(const QString &fieldText, bool focused, int selectionStart, int selectionEnd) const
{
    const Sync s = sync(m_previousInitial, m_initialText, fieldText, focused, selectionStart, selectionEnd);
    return {{QStringLiteral("replace"), s.replace},
            {QStringLiteral("text"), s.text},
            {QStringLiteral("selectionStart"), s.selectionStart},
            {QStringLiteral("selectionEnd"), s.selectionEnd}};
}

void SearchBarState::edited(const QString &text, bool composing)
{
    if (composing)
        return;
    emit changed(text);
}

void SearchBarState::submit(const QString &text)
{
    emit changed(text);
    emit dropFocus();
    emit submitted();
}

void SearchBarState::clear()
{
    emit emptyField();
    emit cleared();
    emit changed(QString());
}
