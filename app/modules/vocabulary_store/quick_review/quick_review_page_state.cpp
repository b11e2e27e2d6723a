/*
 * Drives a pager over a word book's review words, with an extra spinner page at the end while more
 * are loading. The controller owns the words and the index; its changed() signal makes the page
 * state copy the words into the list model with the smallest row changes that fit. Page moves go
 * the other way: they set the controller's index, may request more words, then preload speech and
 * schedule playback. Delayed work checks that its objects still exist before it acts.
 */
#include "quick_review_page_state.h"

#include "modules/vocabulary_store/word_list/wordbook_words_controller.h"
#include "modules/vocabulary_store/word_list/wordbook_quick_review.h"

#include "speech/hybrid_tts_service.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"
#include "router.h"

#include <exception>

namespace {

void log(const QString &message) { LogUtils::printLog(QuickReviewPageState::tag, message); }

// Not owned. Null selects the real speech object in current().
QuickReviewSpeech *s_testSpeech = nullptr;

// Compares the first `count` entries by id and spelling alone. Both lists must hold at least that
// many, since there is no bounds check here.
bool sameWords(const QList<RussianWordDto> &a, const QList<RussianWordDto> &b, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        if (a[i].wordId != b[i].wordId || a[i].word != b[i].word)
            return false;
    return true;
}

} // namespace

// ---- QuickReviewText ---------------------------------------------------------------------------

bool QuickReviewText::isRussianWord(const QString &text)
{
    // One Cyrillic letter is enough, so "кот 1" counts and "cat" does not; empty text gives false.
    // The letters ё and Ё are tested by themselves because their code points lie outside the
    // ranges а–я and А–Я.
    for (const QChar c : text.trimmed()) {
        const char16_t u = c.unicode();
        if ((u >= u'а' && u <= u'я') || (u >= u'А' && u <= u'Я') || u == u'ё' || u == u'Ё')
            return true;
    }
    return false;
}

QStringList QuickReviewText::shownTags(const QStringList &tags)
{
    static const QStringList difficulty{QStringLiteral("easy"), QStringLiteral("medium"), QStringLiteral("hard"),
                                        QStringLiteral("简单"), QStringLiteral("中等"), QStringLiteral("困难")};
    QStringList shown;
    for (const QString &tag : tags) {
        // Matching uses the lower-case copy, so "Easy" and "Level 2" are dropped, as is any tag
        // containing 级, such as "初级". Tags that pass are added in their original case.
        const QString lower = tag.toLower();
        if (difficulty.contains(lower) || lower.startsWith(QStringLiteral("level")) || lower.contains(u'级'))
            continue;
        shown.append(tag);
    }
    return shown;
}

QString QuickReviewText::shownDescription(const RussianWordDto &word)
{
    const QString description = word.description.value_or(QString());
    // A description that merely repeats the translation is left out, so the page does not show the
    // same text twice.
    return description == word.translation ? QString() : description;
}

// ---- QuickReviewWordsModel ---------------------------------------------------------------------

int QuickReviewWordsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent gives 0. The spinner adds one row after the
    // words: 20 words make 21 rows while it is present.
    return parent.isValid() ? 0 : int(m_words.size()) + (m_loader ? 1 : 0);
}

QVariant QuickReviewWordsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    // Only the spinner row can lie past the words, as rowCount() has bounded the row. Each role
    // still answers with the type it has on a word row, so a delegate's typed bindings hold on
    // this page too.
    if (index.row() >= m_words.size()) {
        if (role == IsLoaderRole)
            return true;
        if (role == TagsRole)
            return QStringList();
        if (role == IsRussianRole)
            return false;
        return QString();
    }
    const RussianWordDto &word = m_words[index.row()];
    switch (role) {
    case WordIdRole:
        return word.wordId;
    case WordRole:
        return word.word;
    case TranslationRole:
        return word.translation;
    case PronunciationRole:
        return word.pronunciation.value_or(QString());
    case PartOfSpeechRole:
        return word.partOfSpeech.value_or(QString());
    case ExamplesRole:
        return word.examples.value_or(QString());
    case ExampleTranslationRole:
        return word.exampleTranslation.value_or(QString());
    case DescriptionRole:
        return QuickReviewText::shownDescription(word);
    case TagsRole:
        return QuickReviewText::shownTags(word.tags.value_or(QStringList()));
    case IsRussianRole:
        return QuickReviewText::isRussianWord(word.word);
    case IsLoaderRole:
        return false;
    default:
        return {};
    }
}

QHash<int, QByteArray> QuickReviewWordsModel::roleNames() const
{
    return {{WordIdRole, "wordId"},
            {WordRole, "word"},
            {TranslationRole, "translation"},
            {PronunciationRole, "pronunciation"},
            {PartOfSpeechRole, "partOfSpeech"},
            {ExamplesRole, "examples"},
            {ExampleTranslationRole, "exampleTranslation"},
            {DescriptionRole, "description"},
            {TagsRole, "tags"},
            {IsRussianRole, "isRussian"},
            {IsLoaderRole, "isLoader"}};
}

// Brings the rows in line with the controller's list while disturbing the pager as little as
// possible. A list that merely grew keeps its existing rows; a shorter or differing one resets the
// model. For example, 20 words with a spinner followed by 40 words without one changes row 20 in
// place and inserts rows 21 to 39.
void QuickReviewWordsModel::sync(const QList<RussianWordDto> &words, bool loader)
{
    const qsizetype had = m_words.size();
    // The size test must come first: it guarantees that sameWords() can read `had` entries from
    // the new list.
    if (words.size() < had || !sameWords(words, m_words, had)) {
        beginResetModel();
        m_words = words;
        m_loader = loader;
        endResetModel();
        emit countChanged();
        return;
    }
    if (words.size() == had && loader == m_loader)
        return;
    const int before = rowCount();
    // Index of the first new word not yet in the model; it moves on by one if the spinner's row
    // takes a word.
    qsizetype next = had;
    if (m_loader && words.size() > had) {
        // The spinner page turns into the first new word, so a pager that waits on it shows that
        // word in its place.
        m_words.append(words[next++]);
        m_loader = false;
        emit dataChanged(index(int(had)), index(int(had)));
    }
    // Still true here only if no new word took the spinner's row, so the row has to be removed. It
    // stands at the index equal to the word count, and the flag changes between begin and end, as
    // the model protocol requires.
    if (m_loader && !loader) {
        beginRemoveRows({}, int(m_words.size()), int(m_words.size()));
        m_loader = false;
        endRemoveRows();
    }
    // The row range is worked out before the append, because m_words.size() is then still the
    // first free row.
    if (next < words.size()) {
        beginInsertRows({}, int(m_words.size()), int(words.size()) - 1);
        m_words.append(words.mid(next));
        endInsertRows();
    }
    // The spinner is added after the new words so that it stays the last row. If the one above was
    // turned into a word and loading continues, this puts in a fresh one.
    if (loader && !m_loader) {
        beginInsertRows({}, int(m_words.size()), int(m_words.size()));
        m_loader = true;
        endInsertRows();
    }
    // Compares total rows, not words: 20 words and a spinner becoming 21 words without one is 21
    // rows both times, and gives no signal.
    if (rowCount() != before)
        emit countChanged();
}

// ---- QuickReviewSpeech -------------------------------------------------------------------------

bool QuickReviewSpeech::autoPlay() const
{
    auto *tts = zf::Container::instance().tryFind<HybridTtsService>();
    // Without a registered speech service nothing plays by itself.
    return tts && tts->autoPlay();
}

// Preloading is optional: without a registered manager the request is dropped. The language is
// fixed to "ru", whatever the text.
void QuickReviewSpeech::preload(const QString &text, TtsPreloadPriority priority)
{
    if (auto *preloader = zf::Container::instance().tryFind<TtsPreloadManager>())
        preloader->preload(text, QStringLiteral("ru"), priority);
}

void QuickReviewSpeech::play(WordbookWordsController &controller, const QString &wordId, const QString &text)
{
    controller.playPronunciation(wordId, text);
}

QuickReviewSpeech &QuickReviewSpeech::current()
{
    static QuickReviewSpeech real;
    // The override is looked up on each call, so setForTest() takes effect at once, and passing
    // null brings back the real object.
    return s_testSpeech ? *s_testSpeech : real;
}

void QuickReviewSpeech::setForTest(QuickReviewSpeech *speech) { s_testSpeech = speech; }

// ---- QuickReviewPageState ----------------------------------------------------------------------

QuickReviewPageState::QuickReviewPageState(QObject *parent) : QObject(parent)
{
    // The page's derived values depend on the rows, so a new row count announces them as changed
    // too.
    connect(&m_pages, &QuickReviewWordsModel::countChanged, this, &QuickReviewPageState::stateChanged);
}

void QuickReviewPageState::setController(WordbookWordsController *controller)
{
    if (m_controller == controller)
        return;
    // The old controller is detached first, or its later changes would still refresh this page.
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller)
        connect(m_controller, &WordbookWordsController::changed, this, &QuickReviewPageState::controllerUpdated);
    // Runs before controllerChanged(), so listeners find the model already filled from the new
    // controller, or emptied when it is null.
    controllerUpdated();
    emit controllerChanged();
}

void QuickReviewPageState::controllerUpdated()
{
    if (m_controller) {
        // The spinner page stands right after the last word.
        const bool onSpinner = m_pages.hasLoader() && m_controller->currentQuickReviewIndex == m_pages.wordCount();
        m_pages.sync(m_controller->quickReviewWords, m_controller->isLoadingMore());
        // It went without bringing a word (the page failed, was refused or was empty): the pager
        // stays, on the last word, rather than giving way to the error view.
        const int words = m_pages.wordCount();
        // With 20 words the spinner is page 20. If it vanishes and there are still 20 words, the
        // index goes back to 19. If words arrived, index 20 is now the first new word and is left
        // alone.
        if (onSpinner && !m_pages.hasLoader() && words > 0 && m_controller->currentQuickReviewIndex >= words)
            m_controller->setQuickReviewIndex(words - 1);
    } else
        m_pages.sync({}, false);
    emit stateChanged();
}

bool QuickReviewPageState::showPager() const
{
    if (!m_controller)
        return false;
    if (m_controller->currentQuickWord())
        return true;
    // Swiped onto the spinner page while the next words load.
    return m_controller->isQuickReviewMode && m_pages.hasLoader() &&
           m_controller->currentQuickReviewIndex == m_pages.wordCount();
}

// One-based for display: index 0 is position 1, and 0 means there is no controller.
int QuickReviewPageState::position() const { return m_controller ? m_controller->currentQuickReviewIndex + 1 : 0; }

int QuickReviewPageState::total() const { return m_controller ? int(m_controller->quickReviewWords.size()) : 0; }

void QuickReviewPageState::start()
{
    QPointer<QuickReviewPageState> self(this);
    // The opening work is put off to a microtask, which may run after the page is destroyed; the
    // captured QPointer detects that.
    zf::Clock::instance().microtask([self] {
        if (!self)
            return;
        try {
            WordbookWordsController *controller = self->m_controller.data();
            if (!controller) {
                log(QStringLiteral("WordbookWordsController 未注册，无法初始化"));
                return;
            }
            if (controller->quickReviewWords.isEmpty())
                return;
            const int index = controller->currentQuickReviewIndex;
            self->_preloadNextWords(*controller, index);
            // The index is checked against the list because it can stand outside the words, for
            // instance on the spinner page.
            if (QuickReviewSpeech::current().autoPlay() && index >= 0 && index < controller->quickReviewWords.size())
                self->playLater(openingPlayDelay, controller->quickReviewWords[index]);
        } catch (...) {
            log(QStringLiteral("获取 WordbookWordsController 失败: ") + zf::errorText(std::current_exception()));
        }
    });
}

void QuickReviewPageState::pageChanged(int index)
{
    WordbookWordsController *controller = m_controller.data();
    if (!controller || index < 0)
        return;
    const int length = int(controller->quickReviewWords.size());
    controller->setQuickReviewIndex(index);
    // Counts the words after this one: of 20 words, index 17 leaves 2. On the spinner page, index
    // 20, it is -1, which still passes the threshold test. The isLoadingMore() check keeps further
    // swipes from requesting again during a load.
    const int remaining = length - index - 1;
    if (remaining <= loadMoreRemaining && controller->hasNext() && !controller->isLoadingMore()) {
        log(QStringLiteral("滑动到第") + QString::number(index) + QStringLiteral("个单词，剩余") + QString::number(remaining) +
            QStringLiteral("个，触发加载更多"));
        WordbookQuickReview::loadMore(controller);
    }
    _preloadNextWords(*controller, index);
    // `length` was taken before any loading was requested, so the spinner page, whose index equals
    // it, plays nothing.
    if (QuickReviewSpeech::current().autoPlay() && index < length)
        playLater(swipePlayDelay, controller->quickReviewWords[index]);
    emit stateChanged();
}

void QuickReviewPageState::reload()
{
    if (m_controller)
        WordbookQuickReview::start(m_controller);
}

void QuickReviewPageState::leave(bool stopReview)
{
    // The review is ended before navigating back; with `stopReview` false the controller keeps its
    // review state.
    if (stopReview && m_controller)
        m_controller->stopQuickReview();
    zf::Router::instance().back();
}

void QuickReviewPageState::_preloadNextWords(WordbookWordsController &controller, int start)
{
    const QList<RussianWordDto> &words = controller.quickReviewWords;
    if (words.isEmpty() || start < 0)
        return;
    // The window begins with the current word and is cut at the end of the list, so a start on the
    // spinner page gives an empty loop.
    const int end = std::min(start + preloadCount, int(words.size()));
    QuickReviewSpeech &speech = QuickReviewSpeech::current();
    for (int p = start; p < end; ++p) {
        const RussianWordDto &word = words[p];
        if (word.word.isEmpty())
            continue;
        // The nearer the word, the more urgent: from start 4, word 4 is critical, word 5 high and
        // later ones normal. Example sentences are normal even for the current word, so they do
        // not compete with the words' own audio.
        const TtsPreloadPriority priority = p == start       ? TtsPreloadPriority::critical
                                            : p == start + 1 ? TtsPreloadPriority::high
                                                             : TtsPreloadPriority::normal;
        speech.preload(word.word, priority);
        if (word.examples && !word.examples->isEmpty())
            speech.preload(*word.examples, TtsPreloadPriority::normal);
    }
}

void QuickReviewPageState::playLater(std::chrono::milliseconds delay, const RussianWordDto &word)
{
    // The word is taken now, so a quick second swipe does not redirect this playback; nothing
    // plays once the page or the controller is gone. A playback asked for later that has already
    // played (a swipe's shorter wait overtaking the opening's) is the word on screen: this one,
    // older, stays silent rather than speak after it. So does one during whose wait the learner
    // played or stopped something: speaking now would cut that off (or stop the very word the
    // learner just started).
    QPointer<WordbookWordsController> controller(m_controller);
    const QString wordId = word.wordId;
    const QString text = word.word;
    // Numbers the requests in the order asked, which can differ from the order in which their
    // timers fire.
    const int asked = ++m_playsAsked;
    const quint64 audioBefore = m_controller ? m_controller->audioService.requestsBegun() : 0;
    zf::Clock::instance().singleShot(delay, this, [this, controller, wordId, text, asked, audioBefore] {
        // If the opening asks as 1 and a swipe as 2, and the swipe plays first, m_lastPlayed is 2
        // and the opening's timer stops here.
        if (!controller || asked < m_lastPlayed)
            return;
        const quint64 audioNow = controller->audioService.requestsBegun();
        // A changed count silences this playback unless the page's own last playback accounts for
        // it. With 5 requests at the start and 6 after that playback, a count of 6 may go on,
        // while 7 means something else has used the audio since.
        if (audioNow != audioBefore && audioNow != m_audioAfterOwnPlay)
            return;
        m_lastPlayed = asked;
        QuickReviewSpeech::current().play(*controller, wordId, text);
        // Checked again because the controller may go away during play(). The count is read
        // afterwards so that it includes any requests the playback itself began.
        if (controller)
            m_audioAfterOwnPlay = controller->audioService.requestsBegun();
    });
}
