/*
 * Turns the walkman's word list into what one open picker sheet displays, and sends taps and
 * scrolling back to it. The source's single changed signal fans out into sourceChanged for the
 * header and listChanged for the list area. A new search text also emits listChanged, and each
 * listChanged rebuilds the rows of m_tiles from tiles(), which filters through shownWords(). The
 * source is held by QPointer, so the getters fall back to placeholders once it is gone.
 */
#include "walkman_word_picker_sheet_state.h"

#include "utils/log_utils.h"

namespace {

const QString kTag = QStringLiteral("WalkmanWordPickerBottomSheet");

} // namespace

WalkmanWordPickerBottomSheetState::WalkmanWordPickerBottomSheetState(WalkmanWordPickerSource *source, QObject *parent)
    : QObject(parent), m_source(source)
{
    // Connected before others can listen to this object, so the rows are already refilled when
    // later listeners of listChanged run.
    connect(this, &WalkmanWordPickerBottomSheetState::listChanged, this, [this] { m_tiles.setRows(tiles()); });
    m_tiles.setRows(tiles());
    if (source) {
        connect(source, &WalkmanWordPickerSource::changed, this, [this] {
            emit sourceChanged();
            emit listChanged();
        });
    }
}

void WalkmanWordPickerBottomSheetState::setSearchText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Compared after trimming: typing a space after "дом" changes nothing and rebuilds no rows.
    if (trimmed == m_searchText)
        return;
    m_searchText = trimmed;
    emit searchTextChanged();
    emit listChanged();
}

QString WalkmanWordPickerBottomSheetState::title() const
{
    if (m_source && m_source->hasSelectedBook())
        return m_source->bookName();
    return QStringLiteral("尚未选择词书");
}

QString WalkmanWordPickerBottomSheetState::learningModeLabel() const
{
    return m_source ? m_source->learningModeLabel() : QString();
}

QString WalkmanWordPickerBottomSheetState::dataSourceLabel() const
{
    return m_source ? m_source->dataSourceLabel() : QString();
}

QString WalkmanWordPickerBottomSheetState::loadedText() const
{
    return QString::number(m_source ? m_source->loadedWordCount() : 0);
}

QString WalkmanWordPickerBottomSheetState::totalText() const
{
    const int total = m_source ? m_source->totalWordCount() : 0;
    return total < 1 ? QStringLiteral("--") : QString::number(total);
}

QString WalkmanWordPickerBottomSheetState::currentText() const
{
    const std::optional<WalkmanPickerWord> current = m_source ? m_source->currentWord() : std::nullopt;
    return current ? current->word : QStringLiteral("--");
}

QList<std::pair<int, WalkmanPickerWord>> WalkmanWordPickerBottomSheetState::shownWords() const
{
    QList<std::pair<int, WalkmanPickerWord>> shown;
    if (!m_source)
        return shown;
    const QList<WalkmanPickerWord> words = m_source->words();
    const QString query = m_searchText.toLower();
    for (int i = 0; i < words.size(); ++i) {
        const WalkmanPickerWord &word = words.at(i);
        // Case is ignored, and a hit in either the word or its translation is enough.
        if (query.isEmpty() || word.word.toLower().contains(query) || word.translation.toLower().contains(query))
            shown.append({i, word});
    }
    return shown;
}

QVariantList WalkmanWordPickerBottomSheetState::tiles() const
{
    QVariantList tiles;
    if (!m_source)
        return tiles;
    const QList<WalkmanPickerWord> words = m_source->words();
    const int currentIndex = m_source->currentIndex();
    // A word counts as current when the first word with its id stands at the current index.
    const auto firstWithId = [&words](const QString &wordId) {
        // Scans from the start for each tile. If indexes 0 and 4 share an id and 0 is current,
        // both tiles are marked.
        for (int i = 0; i < words.size(); ++i) {
            if (words.at(i).wordId == wordId)
                return i;
        }
        return -1;
    };
    int number = 0;
    for (const auto &[index, word] : shownWords()) {
        // With matches at indexes 3 and 8, number is 1 and 2 while index stays 3 and 8, the value
        // selectWord() needs.
        tiles.append(QVariantMap{
            {QStringLiteral("number"), ++number},
            {QStringLiteral("index"), index},
            {QStringLiteral("wordId"), word.wordId},
            {QStringLiteral("word"), word.word},
            {QStringLiteral("translation"), word.translation},
            {QStringLiteral("isCurrent"), firstWithId(word.wordId) == currentIndex},
        });
    }
    return tiles;
}

QString WalkmanWordPickerBottomSheetState::listView() const
{
    if (!m_source)
        return QStringLiteral("empty");
    // Loading shows only while no word has arrived; a search without matches in a loaded list
    // gives "empty" instead.
    if (m_source->words().isEmpty() && (m_source->isLoadingWords() || m_source->hasMoreData()))
        return QStringLiteral("loading");
    if (shownWords().isEmpty())
        return QStringLiteral("empty");
    return QStringLiteral("list");
}

QString WalkmanWordPickerBottomSheetState::emptyTitle() const
{
    return QStringLiteral("没有找到“") + m_searchText + QStringLiteral("”相关的单词");
}

bool WalkmanWordPickerBottomSheetState::showLoadMore() const
{
    // Hidden during a search, in step with onScrolled(), which requests no pages then.
    return m_source && m_source->hasMoreData() && m_searchText.isEmpty();
}

void WalkmanWordPickerBottomSheetState::selectWord(int index)
{
    // Copied to a local because close() can lead to the removal of the sheet that owns this
    // object; no member may be touched after it.
    QPointer<WalkmanWordPickerSource> source = m_source;
    LogUtils::printLog(kTag, QStringLiteral("跳转到单词: %1").arg(index));
    close();
    if (source)
        source->jumpToWord(index);
}

void WalkmanWordPickerBottomSheetState::onScrolled(double distanceToEnd)
{
    if (!m_source || !m_searchText.isEmpty())
        return;
    // The isLoadingNextPage() check keeps a burst of scroll events near the end from requesting
    // further pages meanwhile.
    if (distanceToEnd <= loadMoreDistance && m_source->hasMoreData() && !m_source->isLoadingNextPage())
        m_source->loadMoreWords();
}

void WalkmanWordPickerBottomSheetState::close()
{
    if (!m_shown)
        return;
    // Cleared before the signal, so isShown already reads false in its handlers and a nested
    // close() returns at once.
    m_shown = false;
    emit closeRequested();
}

void WalkmanWordPickerBottomSheetState::preload()
{
    if (m_source)
        m_source->preloadAllWords();
}
