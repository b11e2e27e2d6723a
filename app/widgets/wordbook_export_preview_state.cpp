/*
 * Every change of page or list goes through one stored index, kept at 0 for an empty list and
 * inside the list otherwise.
 */
#include "wordbook_export_preview_state.h"

#include <QVariantList>

#include <algorithm>

void WordbookExportPreviewState::setImages(const QVariant &images)
{
    QStringList paths;
    for (const QVariant &path : images.toList())
        paths.append(path.toString());
    if (paths == m_paths)
        return;
    m_paths = paths;
    emit imagesChanged();
    setCurrentIndex(0);
    // setCurrentIndex stays silent when the index was 0 already, yet the total in counterText has
    // changed and has no other signal.
    emit currentIndexChanged();
}

void WordbookExportPreviewState::setCurrentIndex(int index)
{
    // An empty list needs its own case, since its upper bound would be -1, below the lower bound
    // std::clamp is given.
    const int bounded = m_paths.isEmpty() ? 0 : std::clamp(index, 0, int(m_paths.size()) - 1);
    if (bounded == m_currentIndex)
        return;
    m_currentIndex = bounded;
    emit currentIndexChanged();
}

QString WordbookExportPreviewState::counterText() const
{
    if (m_paths.isEmpty())
        return QString();
    return QString::number(m_currentIndex + 1) + QStringLiteral(" / ") + QString::number(m_paths.size());
}

QUrl WordbookExportPreviewState::sourceAt(int index) const
{
    if (index < 0 || index >= m_paths.size() || m_paths.at(index).isEmpty())
        return {};
    return QUrl::fromLocalFile(m_paths.at(index));
}
