/*
 * Sends the word-note requests and keeps the last successful list in _cachedNotes, stamped by
 * _cacheTime. Create, update and delete run through clearingCacheAfter, so a write that went
 * through drops that list. getNotesByWordId builds on getMyNotes, where _isLoading and the cache
 * are what concurrent callers share. The service can be destroyed while a coroutine waits, so
 * after a wait members are touched only once a QPointer shows that it still exists.
 */
#include "word_note_service.h"

#include "global/services/user_manager.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"

#include <QPointer>

#include <exception>

namespace {

const QString kTag = QStringLiteral("WordNoteService");

} // namespace

WordNoteService::WordNoteService(HttpUtils &client, QObject *parent) : QObject(parent), m_client(client)
{
    // Set before the watcher is installed, because the handler compares against it. A change to
    // the user's other data keeps the same userId, returns early and leaves the cache alone.
    m_userId = UserManager::_instance().userInfo.value().userId;
    m_userWorker = zf::ever<UserInfoBean>(UserManager::_instance().userInfo.bindable(), [this](const UserInfoBean &user) {
        if (user.userId == m_userId)
            return;
        m_userId = user.userId;
        // getMyNotes remembers this number before its request; raising it here is what keeps a
        // list already on its way out of the new user's cache.
        ++m_userGeneration;
        _clearCache();
    });
}

WordNoteService::~WordNoteService() = default;

WordNoteService &WordNoteService::_instance()
{
    return zf::Container::instance().service<WordNoteService>([] { return std::make_unique<WordNoteService>(httpUtils()); });
}

bool WordNoteService::_isCacheValid() const
{
    if (!_cachedNotes || !_cacheTime)
        return false;
    // The limit is exclusive: at 299,999 ms the list is still valid, at 300,000 ms it is not.
    const qint64 ageMs = _cacheTime->msecsTo(zf::Clock::instance().now());
    return ageMs < std::chrono::duration_cast<std::chrono::milliseconds>(cacheLifetime).count();
}

void WordNoteService::_clearCache()
{
    _cachedNotes.reset();
    _cacheTime.reset();
    LogUtils::printLog(kTag, QStringLiteral("笔记缓存已清除"));
}

namespace {

// A write's reply: the cached list goes after a success, and also when the reply did not read,
// since the write may have gone through all the same.
template <typename Response>
QCoro::Task<Response> clearingCacheAfter(QPointer<WordNoteService> service, QCoro::Task<Response> call)
{
    Response response;
    try {
        response = co_await std::move(call);
    } catch (...) {
        // The service may have gone during the wait; the exception is passed on to the caller
        // either way.
        if (service)
            service->_clearCache();
        throw;
    }
    // Just the response's isOk() is asked, not the envelope's success flag, so an accepted request
    // whose body reports a failure clears the cache too.
    if (service && response.isOk())
        service->_clearCache();
    co_return response;
}

} // namespace

QCoro::Task<WordNoteCreateResponse> WordNoteService::createWordNote(CreateWordNoteRequest request)
{
    QPointer<WordNoteService> self(this);
    PostArgs<ApiResponse<WordNote>> args;
    args.decoder = &CreateWordNoteModelFactory::fromJson;
    auto postCall = m_client.post<ApiResponse<WordNote>>(createPath, PostBody(request.toJson()), args);
    auto writing = clearingCacheAfter(self, std::move(postCall));
    co_return co_await std::move(writing);
}

QCoro::Task<WordNoteHintResponse> WordNoteService::updateWordNote(UpdateWordNoteRequest request)
{
    QPointer<WordNoteService> self(this);
    PostArgs<ApiResponse<Json>> args;
    args.decoder = &HintModelFactory::fromJson;
    auto postCall = m_client.post<ApiResponse<Json>>(updatePath, PostBody(request.toJson()), args);
    auto writing = clearingCacheAfter(self, std::move(postCall));
    co_return co_await std::move(writing);
}

QCoro::Task<WordNoteHintResponse> WordNoteService::deleteWordNote(qint64 noteId)
{
    QPointer<WordNoteService> self(this);
    auto deleteCall = m_client.deleteRequest<ApiResponse<Json>>(deletePathPrefix + QString::number(noteId),
                                                                 &HintModelFactory::fromJson);
    auto writing = clearingCacheAfter(self, std::move(deleteCall));
    co_return co_await std::move(writing);
}

QCoro::Task<WordNoteListResponse> WordNoteService::getMyNotes()
{
    QPointer<WordNoteService> self(this);
    // A caller that finds a load running sleeps for loadingPoll and starts over. If that load
    // filled the cache, the next round answers from it; if it failed, the first waiter to wake
    // leaves the loop and sends its own request.
    for (;;) {
        if (!self)
            co_return WordNoteListResponse{};
        if (self->_isCacheValid()) {
            // Builds the same shape as a successful network reply, so callers need no separate
            // path for cached notes.
            WordNoteListResponse cached;
            cached.statusCode = 200;
            cached.statusMessage = QStringLiteral("OK (from cache)");
            ApiResponse<QList<WordNote>> envelope;
            envelope.success = true;
            envelope.message = QStringLiteral("获取成功（缓存）");
            envelope.code = 2000;
            envelope.data = *self->_cachedNotes;
            cached.data = std::move(envelope);
            co_return cached;
        }
        if (!self->_isLoading)
            break;
        auto pause = zf::delay(loadingPoll);
        co_await pause;
    }

    // No suspension lies between the check of this flag in the loop and setting it here, so two
    // callers on the same thread cannot both start a request.
    _isLoading = true;
    const quint64 generation = m_userGeneration;
    PostArgs<ApiResponse<QList<WordNote>>> args;
    args.decoder = &WordNoteListModelFactory::fromJson;
    auto postCall = m_client.post<ApiResponse<QList<WordNote>>>(listPath, PostBody(Json::object()), args);
    WordNoteListResponse response;
    try {
        response = co_await postCall;
    } catch (...) {
        // Without this reset a failed request would leave the other callers polling for good.
        if (self)
            self->_isLoading = false;
        throw;
    }
    if (!self)
        co_return response;
    _isLoading = false;
    // A list is stored only if the request, the envelope and its data are all good and the user is
    // unchanged: sent at generation 3 and answered at generation 4, it is returned but not cached.
    if (response.isOk() && response.data && response.data->success == true && response.data->data
        && generation == m_userGeneration) {
        _cachedNotes = *response.data->data;
        _cacheTime = zf::Clock::instance().now();
    }
    co_return response;
}

QCoro::Task<WordNoteListResponse> WordNoteService::getNotesByWordId(QString wordId)
{
    auto listCall = getMyNotes();
    // Nothing after this wait uses a member, so the filtering also works if the service has gone
    // meanwhile.
    const WordNoteListResponse all = co_await listCall;
    WordNoteListResponse answer;
    answer.statusCode = all.statusCode;
    answer.statusMessage = all.statusMessage;
    ApiResponse<QList<WordNote>> envelope;
    if (all.isOk() && all.data && all.data->success == true && all.data->data) {
        envelope.success = true;
        envelope.message = all.data->message;
        envelope.code = all.data->code;
        QList<WordNote> notes;
        // A note without a wordId matches no word, not even an empty one.
        for (const WordNote &note : *all.data->data)
            if (note.wordId && *note.wordId == wordId)
                notes.append(note);
        envelope.data = std::move(notes);
    } else {
        envelope.success = false;
        // The backend's own message whenever it sent one, even an empty one; ours only when it sent none.
        envelope.message = all.data && all.data->message ? *all.data->message : QStringLiteral("获取笔记失败");
        envelope.code = all.data ? all.data->code : std::nullopt;
        // A failure still carries an envelope with an empty list, so callers tell it from a word
        // without notes by the success flag.
        envelope.data = QList<WordNote>();
    }
    answer.data = std::move(envelope);
    co_return answer;
}
