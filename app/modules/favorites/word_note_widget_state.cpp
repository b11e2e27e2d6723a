/*
 * Holds the state behind the notes block of one word and turns the loaded notes into cards.
 * start() triggers the first load, and later loads come from a new word or from reload().
 * _loadNotes fetches through WordNoteService, writes the outcome to the public fields and calls
 * sync(), which refreshes the card rows and then the properties. Any code that changes those
 * fields has to end in sync(), or the view keeps showing the former state.
 */
#include "word_note_widget_state.h"

#include "word_note_service.h"
#include "word_note_setting.h"

#include "design/design_tokens.h"
#include "design/palette.h"
#include "global/services/auth_service.h"
#include "utils/log_utils.h"

#include "base/controller/while_alive.h"

#include "clock.h"
#include "container.h"

#include <exception>

namespace {

const QString kTag = QStringLiteral("WordNoteWidget");

} // namespace

QColor WordNoteSnackbar::background(const QString &title)
{
    static const Palette &palette = Palette::shared(QStringLiteral(":/favorites/palette.json"));
    QColor colour = title == QStringLiteral("成功") ? DesignTokens::primary() : palette.color(QStringLiteral("noteAlert"));
    colour.setAlphaF(0.9);
    return colour;
}

const QStringList &WordNoteSnackbar::colorNames()
{
    // Has to list each name that background() asks the palette for.
    static const QStringList names{QStringLiteral("noteAlert")};
    return names;
}

bool wordNoteUserSignedIn()
{
    auto *auth = zf::Container::instance().tryFind<AuthService>();
    return auth && auth->isLoggedInValue();
}

WordNoteWidgetState::WordNoteWidgetState(QObject *parent) : QObject(parent)
{
    // The setting is one input of shown(), so a change needs sync() as well as its own signal.
    connect(&WordNoteSetting::instance(), &WordNoteSetting::isWordNoteEnabledChanged, this, [this] {
        emit isWordNoteEnabledChanged();
        sync();
    });
    m_changes.capture();
}

WordNoteWidgetState::~WordNoteWidgetState() = default;

bool WordNoteWidgetState::isWordNoteEnabled() const { return WordNoteSetting::instance().isWordNoteEnabled(); }

void WordNoteWidgetState::setWordId(const QString &wordId)
{
    if (wordId == m_wordId)
        return;
    m_wordId = wordId;
    emit wordIdChanged();
    // Before start() the id is merely stored; start() then loads whichever word was set last.
    if (m_started) {
        _isExpanded = false;
        // A word without an id gets no load of its own: it shows as having no notes (the create
        // button), not as the former word's notes or as that word's load still running.
        if (m_wordId.isEmpty()) {
            _notes.clear();
            _isLoading = false;
            _errorMessage.clear();
        }
        sync();
        reload();
    }
}

void WordNoteWidgetState::start()
{
    if (m_started)
        return;
    m_started = true;
    reload();
}

// The task is dropped, so nobody would receive an exception from _loadNotes; that is why it
// catches everything itself.
void WordNoteWidgetState::reload() { _loadNotes(); }

void WordNoteWidgetState::toggleExpanded()
{
    _isExpanded = !_isExpanded;
    sync();
}

bool WordNoteWidgetState::mayCreate()
{
    if (wordNoteUserSignedIn())
        return true;
    emit snackbar(QStringLiteral("提示"), QStringLiteral("请先登录"), WordNoteSnackbar::background(QStringLiteral("提示")));
    return false;
}

QCoro::Task<void> WordNoteWidgetState::_loadNotes()
{
    if (m_wordId.isEmpty())
        co_return;
    _isLoading = true;
    _errorMessage.clear();
    sync();
    // A copy, because m_wordId can change during the wait; comparing the two afterwards shows
    // whether this load is still the current one.
    const QString wordId = m_wordId;
    QList<WordNote> loaded;
    QString error;
    try {
        auto notesCall = WordNoteService::_instance().getNotesByWordId(wordId);
        const std::optional<WordNoteListResponse> answer = co_await whileAlive(this, std::move(notesCall));
        // None means this object was destroyed during the wait, so no member may be touched any
        // more.
        if (!answer)
            co_return;
        const WordNoteListResponse &response = *answer;
        // A reply that reports failure is only logged: the error message stays empty and the block
        // shows as having no notes. An exception, by contrast, sets _errorMessage below, and
        // shown() then hides the block.
        if (!response.isOk() || !response.data) {
            LogUtils::printLog(kTag, QStringLiteral("加载笔记失败: %1 - %2")
                                         .arg(response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("null"),
                                              response.statusMessage));
        } else if (response.data->success != true || !response.data->data) {
            LogUtils::printLog(kTag, QStringLiteral("加载笔记失败: ") + response.data->message.value_or(QStringLiteral("未知错误")));
        } else {
            loaded = *response.data->data;
            LogUtils::printLog(kTag, QStringLiteral("加载笔记成功: %1条").arg(loaded.size()));
        }
    } catch (const std::exception &failure) {
        error = QString::fromUtf8(failure.what());
    } catch (...) {
        error = QStringLiteral("unknown error");
    }
    if (!error.isEmpty()) {
        LogUtils::printErrorStack(QStringLiteral("加载笔记异常: ") + error, QString(), kTag);
        loaded.clear();
    }
    // A load for a word the block no longer shows leaves the newer word's load to finish: its
    // notes, its error and its loading flag are that load's.
    if (wordId == m_wordId) {
        if (!error.isEmpty())
            _errorMessage = QStringLiteral("加载笔记失败，请稍后重试");
        _notes = loaded;
        _isLoading = false;
    }
    sync();
}

QString WordNoteWidgetState::dateLabel(const QDateTime &updatedAt, const QDateTime &now)
{
    const QDateTime local = updatedAt.toLocalTime();
    // With now on 10 March at 08:00, a note from 9 March at 23:00 gives 1 and reads "昨天 23:00".
    // One from 4 March gives 6 and reads "6天前", while 3 March gives 7 and prints the full date, as
    // do negative results.
    const qint64 days = local.date().daysTo(now.toLocalTime().date());
    if (days == 0)
        return QStringLiteral("今天 ") + local.toString(QStringLiteral("HH:mm"));
    if (days == 1)
        return QStringLiteral("昨天 ") + local.toString(QStringLiteral("HH:mm"));
    if (days > 1 && days < 7)
        return QStringLiteral("%1天前").arg(days);
    return local.toString(QStringLiteral("yyyy-MM-dd"));
}

void WordNoteWidgetState::sync()
{
    m_cards.setRows(visibleNotes());
    m_changes.retell();
}

QVariantList WordNoteWidgetState::visibleNotes() const
{
    QVariantList cards;
    // With five notes this is 2 when collapsed and 5 when expanded; a single note gives 1 either
    // way.
    const qsizetype count = _isExpanded ? _notes.size() : std::min<qsizetype>(_notes.size(), collapsedCount);
    // Taken once, so that all cards are labelled against the same day.
    const QDateTime now = zf::Clock::instance().now();
    for (qsizetype i = 0; i < count; ++i) {
        const WordNote &note = _notes.at(i);
        QVariantMap card = note.toVariant();
        // Cards always start at the front of _notes, so this index is also the one noteAt()
        // expects.
        card.insert(QStringLiteral("index"), int(i));
        // Replaces the title from toVariant(), which is empty for an untitled note, with a default
        // heading.
        card.insert(QStringLiteral("title"), note.title && !note.title->isEmpty() ? *note.title : QStringLiteral("我的笔记"));
        card.insert(QStringLiteral("dateText"), note.updatedAt ? dateLabel(*note.updatedAt, now) : QString());
        cards.append(card);
    }
    return cards;
}

QString WordNoteWidgetState::showMoreText() const
{
    if (_isExpanded)
        return QStringLiteral("收起笔记");
    // Counts the hidden notes: five notes give 3. The lower bound keeps the number from going
    // negative with fewer than two notes.
    return QStringLiteral("显示更多笔记 (%1条)").arg(std::max<qsizetype>(0, _notes.size() - collapsedCount));
}
