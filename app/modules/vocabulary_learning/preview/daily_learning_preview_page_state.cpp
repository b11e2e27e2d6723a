/*
 * Pages through a fixed list of words and hands over to the session through a callback given at
 * construction. The current page index is the state behind the title, the button label and the
 * visible rows; changing it goes through _showPage, which rebuilds the rows and then signals.
 * start() is called once the page exists and either preloads the audio of all words or leaves the
 * page. Paging past the last group and skipping the preview both end in startLearning, which fires
 * once.
 */
#include "daily_learning_preview_page_state.h"

#include "speech/tts_preload_manager.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"
#include "router.h"

#include <QPointer>

namespace {

// One replacement for the whole process, created on first use and returned by reference so that
// the setter can assign to it. While it is empty, the registered manager does the preloading.
DailyLearningPreviewPageState::Preloader &preloaderSeam()
{
    static DailyLearningPreviewPageState::Preloader preloader;
    return preloader;
}

void log(const QString &message) { LogUtils::printLog(DailyLearningPreviewPageState::tag, message); }

} // namespace

DailyLearningPreviewPageState::DailyLearningPreviewPageState(QList<TodayWordDto> words, std::function<void()> onStart,
                                                             QObject *parent)
    : BaseController(parent), m_words(std::move(words)), m_onStart(std::move(onStart)),
      m_currentWords(new VariantListModel({"id", "word", "translation", "pronunciation", "pronunciationLabel", "partOfSpeech"},
                                          this)),
      m_faqItems(new VariantListModel({"question", "answer"}, this))
{
    m_currentWords->setRows(currentWords());
    m_faqItems->setRows(faqItems());
}

DailyLearningPreviewPageState::~DailyLearningPreviewPageState() = default;

void DailyLearningPreviewPageState::setPreloaderForTesting(Preloader preloader) { preloaderSeam() = std::move(preloader); }

// Rounds up: 23 words give (23 + 9) / 10 = 3 pages, 20 give 29 / 10 = 2, and no words give 0.
int DailyLearningPreviewPageState::_totalPages() const { return int((m_words.size() + pageSize - 1) / pageSize); }

QList<TodayWordDto> DailyLearningPreviewPageState::_currentWords() const
{
    // mid() stops at the end of the list, so the last group may be shorter: page index 2 of 23
    // words starts at 20 and yields 3.
    return m_words.mid(qsizetype(_currentPage) * pageSize, pageSize);
}

QVariantMap DailyLearningPreviewPageState::wordView(const TodayWordDto &word)
{
    return {{QStringLiteral("id"), word.id},
            {QStringLiteral("word"), word.word},
            {QStringLiteral("translation"), word.translation},
            {QStringLiteral("pronunciation"), word.pronunciation},
            {QStringLiteral("pronunciationLabel"), pronunciationLabel(word.pronunciation)},
            {QStringLiteral("partOfSpeech"), word.partOfSpeech.value_or(QString())}};
}

QString DailyLearningPreviewPageState::pronunciationLabel(const QString &pronunciation)
{
    QString bare = pronunciation.trimmed();
    // Strips any run of opening marks, and the next loop any run of closing ones, so nested pairs
    // go too: "[/ abc /]" becomes " abc ", is trimmed again and ends as "[abc]". A bare "[]" is
    // reduced to nothing and gives "". The emptiness checks are needed because front() and back()
    // require a character.
    while (!bare.isEmpty() && (bare.front() == u'[' || bare.front() == u'/'))
        bare.remove(0, 1);
    while (!bare.isEmpty() && (bare.back() == u']' || bare.back() == u'/'))
        bare.chop(1);
    bare = bare.trimmed();
    return bare.isEmpty() ? QString() : u'[' + bare + u']';
}

QVariantList DailyLearningPreviewPageState::currentWords() const
{
    QVariantList list;
    for (const TodayWordDto &word : _currentWords())
        list.append(wordView(word));
    return list;
}

QString DailyLearningPreviewPageState::title() const
{
    return QStringLiteral("第 ") + QString::number(_currentPage + 1) + QStringLiteral(" / ") +
           QString::number(_totalPages()) + QStringLiteral(" 组");
}

QString DailyLearningPreviewPageState::mainButtonLabel() const
{
    // The index counts from 0: with 3 pages, 0 and 1 offer the next group and 2 offers the start.
    // _nextPage uses the same condition, so label and action must change together.
    return _currentPage < _totalPages() - 1 ? QStringLiteral("下一组") : QStringLiteral("开始学习");
}

QVariantList DailyLearningPreviewPageState::faqItems()
{
    const auto item = [](const QString &question, const QString &answer) {
        return QVariantMap{{QStringLiteral("question"), question}, {QStringLiteral("answer"), answer}};
    };
    return {
        item(QStringLiteral("每日学习包含哪些内容？"),
             QStringLiteral("每日为您推荐精选单词，通过发音、拼写、例句全方位学习，帮助您循序渐进地掌握俄语词汇。")),
        item(QStringLiteral("如何算完成学习？"),
             QStringLiteral("浏览完所有单词卡片并完成最后的复习测试，系统将自动记录您的学习进度。")),
        item(QStringLiteral("重音标记是什么？"),
             QStringLiteral("单词上方的红色标记表示重音位置。俄语重音对发音和语义至关重要，请务必注意。")),
        item(QStringLiteral("如何收藏单词？"),
             QStringLiteral("点击卡片底部的爱心图标即可收藏。您可以在“收藏”模块中查看所有收藏的单词。")),
    };
}

void DailyLearningPreviewPageState::start()
{
    // A repeated call would preload again or request a second step back.
    if (m_setUp)
        return;
    m_setUp = true;
    if (m_words.isEmpty()) {
        log(QStringLiteral("没有可预览的单词，返回上一页"));
        goBackWhenShown();
        return;
    }
    // The task is dropped on purpose; a QCoro task starts at once and carries on without its
    // handle.
    _preloadAudioInBackground();
}

void DailyLearningPreviewPageState::goBackWhenShown()
{
    // After the push that shows the page has finished; only while this preview is on top.
    QPointer<DailyLearningPreviewPageState> self(this);
    zf::Clock::instance().microtask([self] {
        auto &router = zf::Router::instance();
        // The page may be destroyed or covered before the microtask runs. Without both checks,
        // back() could close some other page.
        if (self && router.current() && router.current()->controller() == self.data())
            router.back();
    });
}

QCoro::Task<void> DailyLearningPreviewPageState::_preloadAudioInBackground()
{
    // The items are copied out before the first wait, and no member is used after it, so the page
    // may be destroyed while the preload runs.
    QList<QVariantMap> items;
    items.reserve(m_words.size());
    for (const TodayWordDto &word : std::as_const(m_words))
        items.append({{QStringLiteral("text"), word.word}, {QStringLiteral("language"), QStringLiteral("ru")}});
    try {
        if (preloaderSeam()) {
            auto preloading = preloaderSeam()(std::move(items), immediatePreloads);
            co_await preloading;
            co_return;
        }
        // The manager is process-wide and outlives the page.
        auto *manager = zf::Container::instance().tryFind<TtsPreloadManager>();
        if (!manager)
            co_return;
        auto preloading = manager->preloadLearningWords(std::move(items), immediatePreloads);
        co_await preloading;
    } catch (...) {
        // Nobody awaits this task, so a failure is only logged; the preview works without
        // preloaded audio.
        log(QStringLiteral("音频预加载失败: ") + zf::errorText(std::current_exception()));
    }
}

void DailyLearningPreviewPageState::_nextPage()
{
    if (_currentPage < _totalPages() - 1) {
        ++_currentPage;
        _showPage();
        return;
    }
    startLearning();
}

void DailyLearningPreviewPageState::_previousPage()
{
    if (_currentPage <= 0)
        return;
    --_currentPage;
    _showPage();
}

void DailyLearningPreviewPageState::_showPage()
{
    // New rows, not the old ones changed: each card of the group is made for its word.
    m_currentWords->clear();
    // The page index has already moved, so this reads the new group. The signal follows the rows,
    // so listeners find title, label and words in agreement.
    m_currentWords->setRows(currentWords());
    emit pageChanged();
}

void DailyLearningPreviewPageState::startLearning()
{
    if (m_startCalled)
        return;
    // Set before the callback, so a second press or a call made from within the callback does not
    // open the session again.
    m_startCalled = true;
    if (m_onStart)
        m_onStart();
}
