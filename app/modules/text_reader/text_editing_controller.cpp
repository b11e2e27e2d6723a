/*
 * Every change goes through one step that clamps the selection, stores the state and reports
 * whether anything moved. Just the owner's changes also emit `replaced`, so the box isn't told to
 * take over its own edit.
 */
#include "text_editing_controller.h"

#include <algorithm>

void TextEditingController::edit(const QString &text, int cursorPosition)
{
    if (apply(text, cursorPosition, cursorPosition))
        emit changed();
}

void TextEditingController::setText(const QString &text)
{
    if (!apply(text, m_start, m_end))
        return;
    emit replaced();
    emit changed();
}

void TextEditingController::setSelection(int start, int end)
{
    if (!apply(m_text, start, end))
        return;
    emit replaced();
    emit changed();
}

bool TextEditingController::apply(const QString &text, int start, int end)
{
    const int size = int(text.size());
    // Clamped to the new text: a caret at 5 moves to 3 when three units remain.
    start = std::clamp(start, 0, size);
    end = std::clamp(end, 0, size);
    const bool textMoved = text != m_text;
    const bool selectionMoved = start != m_start || end != m_end;
    m_text = text;
    m_start = start;
    m_end = end;
    if (textMoved)
        emit textChanged();
    if (selectionMoved)
        emit selectionChanged();
    return textMoved || selectionMoved;
}
