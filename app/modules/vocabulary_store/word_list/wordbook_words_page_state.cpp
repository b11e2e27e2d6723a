/*
 * Turns the controller's values into what the word-list page shows and into the reactions of its
 * buttons, keeping no copies of its own. setController ties the controller's signals to
 * m_changes.retell(), and the getters then compute their answers afresh, most of them from busy()
 * and showList(). The export and refresh handlers test the same conditions again before acting.
 * WordDifficulty stands apart: it maps a difficulty text to a label and to a colour of the shared
 * palette.
 */
#include "wordbook_words_page_state.h"

#include "wordbook_quick_review.h"

#include "design/palette.h"
#include "utils/toast_utils.h"

namespace {

// The chip's colour `name` in the store's palette.
QColor difficultyColor(const char *name)
{
    // The palette is looked up on the first call only; later calls reuse the reference.
    static const Palette &palette = Palette::shared(QStringLiteral(":/vocabulary_store/palette.json"));
    return palette.color(QLatin1String(name));
}

} // namespace

// These are the names that _getDifficultyColor passes to difficultyColor, so a level added there
// needs its colour name here too.
const QStringList &WordDifficulty::colorNames()
{
    static const QStringList names{QStringLiteral("easyDifficulty"), QStringLiteral("mediumDifficulty"),
                                   QStringLiteral("hardDifficulty"), QStringLiteral("unknownDifficulty")};
    return names;
}

QString WordDifficulty::_getDifficultyText(const QString &difficulty)
{
    const QString level = difficulty.toLower();
    if (level == QStringLiteral("easy") || level == QStringLiteral("初级"))
        return QStringLiteral("初级");
    if (level == QStringLiteral("medium") || level == QStringLiteral("中级"))
        return QStringLiteral("中级");
    if (level == QStringLiteral("hard") || level == QStringLiteral("高级"))
        return QStringLiteral("高级");
    // The text comes back as it was given, not lower-cased: "Expert" stays "Expert".
    return difficulty;
}

QColor WordDifficulty::_getDifficultyColor(const QString &difficulty)
{
    // These tests must stay in step with those in _getDifficultyText, or a chip's label and colour
    // would disagree. "HARD" becomes "hard" and so gets hardDifficulty.
    const QString level = difficulty.toLower();
    if (level == QStringLiteral("easy") || level == QStringLiteral("初级"))
        return difficultyColor("easyDifficulty");
    if (level == QStringLiteral("medium") || level == QStringLiteral("中级"))
        return difficultyColor("mediumDifficulty");
    if (level == QStringLiteral("hard") || level == QStringLiteral("高级"))
        return difficultyColor("hardDifficulty");
    return difficultyColor("unknownDifficulty");
}

QString WordDifficulty::wordTooltip(bool cardTappable)
{
    return cardTappable ? QStringLiteral("点击查看词典，点击卡片进入快速刷题") : QStringLiteral("点击查看词典");
}

void WordbookWordsPageState::setController(WordbookWordsController *controller)
{
    // Setting the same controller again would connect its signals twice and retell every change
    // twice.
    if (m_controller == controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    // The page's values all follow from the controller's: each of its changes is read again.
    const auto update = [this] { m_changes.retell(); };
    if (m_controller) {
        // Passing `this` as the context object ends the connection when the page state is
        // destroyed, so the lambda can't run on a dead object.
        connect(m_controller, &WordbookWordsController::changed, this, update);
        connect(m_controller, &BaseController::isLoadingChanged, this, update);
        connect(m_controller->exporter(), &WordbookExportService::loadingTextChanged, this, update);
    }
    // Runs for a null controller too, so the page falls back to the empty values.
    update();
}

// False without a controller, also after the controller was destroyed, since the QPointer then
// reads as null. "Not busy" therefore doesn't prove that a controller exists.
bool WordbookWordsPageState::busy() const { return m_controller && m_controller->isLoading(); }

QString WordbookWordsPageState::bodyKind() const
{
    // Tested first, so the quick review's loading wins over the page's own.
    if (m_controller && m_controller->isLoadingQuickReview())
        return QStringLiteral("quickReviewLoading");
    // The first load of an empty page; a search's reload keeps its field on the page (it may
    // have matched nothing), so the learner goes on typing into it.
    if (busy() && m_controller->wordCount() == 0 && m_controller->searchKeyword().isEmpty())
        return QStringLiteral("loading");
    return QStringLiteral("content");
}

bool WordbookWordsPageState::showList() const { return m_controller && m_controller->wordCount() > 0; }

// Without a controller busy() is false, and it is showList() that keeps the export disabled.
bool WordbookWordsPageState::exportEnabled() const { return !busy() && showList(); }

bool WordbookWordsPageState::quickReviewReady() const
{
    return m_controller && !busy() && !m_controller->isLoadingQuickReview() && showList();
}

// Not the opposite of quickReviewReady: with an idle controller and no words, both are false.
bool WordbookWordsPageState::quickReviewWaiting() const
{
    return m_controller && (busy() || m_controller->isLoadingQuickReview());
}

QString WordbookWordsPageState::exportLoadingText() const
{
    return m_controller ? m_controller->exporter()->loadingText() : QString();
}

void WordbookWordsPageState::exportTapped()
{
    if (!m_controller)
        return;
    // Must come before the test for words: during a first load the count is still 0, and the
    // learner would be told that there is nothing to export.
    if (busy()) {
        ToastUtils::showError(QStringLiteral("数据正在加载中，请稍候"));
        return;
    }
    if (!showList()) {
        ToastUtils::showError(QStringLiteral("没有单词可以导出"));
        return;
    }
    m_controller->startExport();
}

void WordbookWordsPageState::quickReviewTapped(const QString &startWordId)
{
    if (!m_controller)
        return;
    // The controller's quick review runs the whole flow: its waiting toasts, the snapshot of the
    // list, the start, the quick-review page and the restore when it closes.
    WordbookQuickReview::open(m_controller, startWordId);
}

void WordbookWordsPageState::refreshTapped()
{
    if (m_controller && !busy())
        m_controller->refresh();
}

QString WordbookWordsPageState::playingWordId() const
{
    if (!m_controller || !m_controller->audioService.isPlaying())
        return QString();
    return m_controller->audioService.currentPlayingId();
}
