/*
 * Keeps the draft of one note and sends it to the note service as a create, an update or a delete.
 * A start method fills the draft and raises the opening count; a save or delete copies that count
 * before it waits and compares it when the reply comes, which decides whether it may change the
 * sheet's state. The busy flag holds off a second request within one opening. Property changes are
 * told by a retell once the fields are set.
 */
#include "word_note_edit_dialog_state.h"

#include "base/controller/while_alive.h"

#include "word_note_service.h"
#include "word_note_widget_state.h"

#include "utils/log_utils.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QRectF>

#include <exception>
#include <stdexcept>

namespace {

const QString kTag = QStringLiteral("WordNoteEditDialog");

// A failed operation, told to the user as "Exception: " and its message.
class NoteFailure : public std::runtime_error
{
public:
    // The text goes in as UTF-8 and failureText() reads it back as UTF-8, so a Chinese message
    // survives what().
    explicit NoteFailure(const QString &message) : std::runtime_error(("Exception: " + message).toStdString()) {}
};

QString failureText(const std::exception &error) { return QString::fromUtf8(error.what()); }

template<typename T>
bool succeeded(const HttpResponse<ApiResponse<T>> &response)
{
    // An answered request still fails when it has no body or when its body does not say true.
    return response.isOk() && response.data && response.data->success == true;
}

template<typename T>
QString messageOr(const HttpResponse<ApiResponse<T>> &response, const QString &fallback)
{
    if (response.data && response.data->message && !response.data->message->isEmpty())
        return *response.data->message;
    return fallback;
}

} // namespace

WordNoteEditDialogState::WordNoteEditDialogState(QObject *parent) : QObject(parent)
{
    if (QInputMethod *input = QGuiApplication::inputMethod()) {
        connect(input, &QInputMethod::keyboardRectangleChanged, this, &WordNoteEditDialogState::keyboardHeightChanged);
        connect(input, &QInputMethod::visibleChanged, this, &WordNoteEditDialogState::keyboardHeightChanged);
    }
    m_changes.capture();
}

double WordNoteEditDialogState::keyboardHeight() const
{
    const QInputMethod *input = QGuiApplication::inputMethod();
    return input && input->isVisible() ? input->keyboardRectangle().height() : 0.0;
}

WordNoteEditDialogState::~WordNoteEditDialogState() = default;

// Clearing the flag belongs with raising the count: an older request will find another count and
// leave the flag alone, so it would not free the new sheet. Callers retell after setting their own
// fields.
void WordNoteEditDialogState::beginOpening()
{
    ++m_opening;
    _isSubmitting = false;
}

// Counting the end too makes a reply late as soon as the sheet is gone: started at 1, closed at 2,
// it no longer matches, even before the next opening makes it 3.
void WordNoteEditDialogState::end()
{
    beginOpening();
    m_changes.retell();
}

void WordNoteEditDialogState::startCreate(const QString &wordId, const QString &word)
{
    beginOpening();
    m_wordId = wordId;
    m_word = word;
    m_note.reset();
    m_title.clear();
    m_content.clear();
    _isShared = true;
    m_result.reset();
    m_changes.retell();
}

void WordNoteEditDialogState::startEdit(const WordNote &note, const QString &word)
{
    beginOpening();
    m_wordId = note.wordId.value_or(QString());
    m_word = word;
    m_note = note;
    m_title = note.title.value_or(QString()).left(maxTitleLength);
    m_content = note.content.left(maxContentLength);
    _isShared = note.shared();
    m_result.reset();
    m_changes.retell();
}

void WordNoteEditDialogState::startEditFrom(WordNoteWidgetState *block, int index, const QString &word)
{
    // A null block or an index out of range leaves the current draft and opening as they are.
    if (block && index >= 0 && index < block->noteCount())
        startEdit(block->noteAt(index), word);
}

void WordNoteEditDialogState::setTitle(const QString &title)
{
    // Cutting comes before comparing: a 51st character added to the end of a full title gives the
    // same text and tells no change.
    const QString cut = title.left(maxTitleLength);
    if (cut == m_title)
        return;
    m_title = cut;
    m_changes.retell();
}

void WordNoteEditDialogState::setContent(const QString &content)
{
    const QString cut = content.left(maxContentLength);
    if (cut == m_content)
        return;
    m_content = cut;
    m_changes.retell();
}

void WordNoteEditDialogState::setIsShared(bool shared)
{
    if (_isShared == shared)
        return;
    _isShared = shared;
    m_changes.retell();
}

QString WordNoteEditDialogState::headerText() const
{
    return isEditMode() ? QStringLiteral("编辑笔记") : QStringLiteral("创建笔记");
}

QString WordNoteEditDialogState::submitText() const
{
    return isEditMode() ? QStringLiteral("保存笔记") : QStringLiteral("创建笔记");
}

// size() and left() both count UTF-16 units, so the counter reads 50/50 exactly at the cut; an
// emoji may take two.
QString WordNoteEditDialogState::titleCounter() const { return QStringLiteral("%1/%2").arg(m_title.size()).arg(maxTitleLength); }

QString WordNoteEditDialogState::contentCounter() const
{
    return QStringLiteral("%1/%2").arg(m_content.size()).arg(maxContentLength);
}

void WordNoteEditDialogState::say(const QString &title, const QString &message)
{
    emit snackbar(title, message, WordNoteSnackbar::background(title));
}

void WordNoteEditDialogState::setSubmitting(bool submitting)
{
    _isSubmitting = submitting;
    m_changes.retell();
}

// The task runs at once up to its first wait, so the flag is already up when a second tap gets
// here. The coroutine itself does not check it.
void WordNoteEditDialogState::submit()
{
    if (!_isSubmitting)
        _submitNote();
}

void WordNoteEditDialogState::deleteConfirmed()
{
    if (!_isSubmitting)
        _deleteNote();
}

QCoro::Task<void> WordNoteEditDialogState::_submitNote()
{
    const QString content = m_content.trimmed();
    if (content.isEmpty()) {
        say(QStringLiteral("提示"), QStringLiteral("笔记内容不能为空"));
        co_return;
    }
    if (!wordNoteUserSignedIn()) {
        say(QStringLiteral("提示"), QStringLiteral("请先登录"));
        co_return;
    }
    setSubmitting(true);
    // Everything sent is copied before the wait, because the user can type on or open another note
    // meanwhile; the result then describes what was sent.
    const quint64 opening = m_opening;
    const QString trimmedTitle = m_title.trimmed();
    const std::optional<QString> title = trimmedTitle.isEmpty() ? std::nullopt : std::optional<QString>(trimmedTitle);
    const int shared = _isShared ? 1 : 0;
    const std::optional<WordNote> original = m_note;
    const QString wordId = m_wordId;
    QString failure;
    std::optional<WordNote> saved;
    try {
        if (!original) {
            auto createCall = WordNoteService::_instance().createWordNote(CreateWordNoteRequest{wordId, title, content, shared});
            const std::optional<WordNoteCreateResponse> response = co_await whileAlive(this, std::move(createCall));
            // Without a reply the coroutine ends here and touches no member, the busy flag
            // included.
            if (!response)
                co_return;
            if (!succeeded(*response))
                throw NoteFailure(messageOr(*response, QStringLiteral("创建笔记失败")));
            if (response->data->data) {
                saved = *response->data->data;
            } else {
                // The server confirmed without sending the note, so the result is made from the
                // sent values and is given no id.
                WordNote made;
                made.wordId = wordId;
                made.title = title;
                made.content = content;
                made.isShared = shared;
                saved = made;
            }
        } else {
            auto updateCall = WordNoteService::_instance().updateWordNote(UpdateWordNoteRequest{original->noteId, title, content, shared});
            const std::optional<WordNoteHintResponse> response = co_await whileAlive(this, std::move(updateCall));
            if (!response)
                co_return;
            if (!succeeded(*response))
                throw NoteFailure(messageOr(*response, QStringLiteral("更新笔记失败")));
            LogUtils::printLog(kTag, QStringLiteral("更新笔记成功"));
            saved = original->copyWith(title, content, shared);
        }
    } catch (const std::exception &error) {
        // A non-empty text marks the failure from here on; a NoteFailure has at least its prefix.
        failure = failureText(error);
    } catch (...) {
        failure = QStringLiteral("Exception: unknown error");
    }
    const bool sheetShown = opening == m_opening;
    if (sheetShown)
        setSubmitting(false);
    if (!failure.isEmpty()) {
        LogUtils::printErrorStack(QStringLiteral("提交笔记异常: ") + failure, QString(), kTag);
        say(QStringLiteral("错误"), failure);
        co_return;
    }
    if (sheetShown) {
        // Set before finished(), so that its receiver can read the result.
        m_result = saved;
        m_changes.retell();
        emit finished();
    } else {
        emit savedAfterClose();
    }
    // Reads the copy, not m_note, which a receiver of finished() or a later opening may have
    // replaced.
    say(QStringLiteral("成功"), original ? QStringLiteral("笔记已更新") : QStringLiteral("笔记已创建"));
}

QCoro::Task<void> WordNoteEditDialogState::_deleteNote()
{
    // In create mode, or for a note without an id, nothing is sent and nothing is said.
    if (!m_note || !m_note->noteId)
        co_return;
    setSubmitting(true);
    const quint64 opening = m_opening;
    const qint64 noteId = *m_note->noteId;
    QString failure;
    try {
        auto deleteCall = WordNoteService::_instance().deleteWordNote(noteId);
        const std::optional<WordNoteHintResponse> response = co_await whileAlive(this, std::move(deleteCall));
        if (!response)
            co_return;
        if (!succeeded(*response))
            throw NoteFailure(messageOr(*response, QStringLiteral("删除笔记失败")));
        LogUtils::printLog(kTag, QStringLiteral("删除笔记成功"));
    } catch (const std::exception &error) {
        failure = failureText(error);
    } catch (...) {
        failure = QStringLiteral("Exception: unknown error");
    }
    const bool sheetShown = opening == m_opening;
    if (sheetShown)
        setSubmitting(false);
    if (!failure.isEmpty()) {
        LogUtils::printErrorStack(QStringLiteral("删除笔记异常: ") + failure, QString(), kTag);
        say(QStringLiteral("错误"), failure);
        co_return;
    }
    if (sheetShown) {
        // finished() with no result is how a delete differs from a save.
        m_result.reset();
        m_changes.retell();
        emit finished();
    } else {
        emit savedAfterClose();
    }
    say(QStringLiteral("成功"), QStringLiteral("笔记已删除"));
}
