/*
 * Loads, plays and deletes the user's own recordings. Each change to the list is announced by one
 * signal, and the handler connected in the constructor rebuilds the page's rows from it. Taps
 * arrive by row index, are checked against the current list and then become coroutines working on
 * a copy of the recording. Those coroutines wait through whileAlive or whileCurrent and return
 * early on an empty result, so nothing touches the controller once the page has closed. Two id
 * sets steer deletion: one blocks a second request, the other keeps deleted recordings out of
 * later lists.
 */
#include "my_audio_controller.h"

#include "base/controller/assign_if_changed.h"

#include "base/app_utils.h"
#include "design/design_units.h"
#include "speech/tts_audio_player.h"
#include "modules/word_pronunciation/api/word_pronunciation_api.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/dialog_utils.h"

#include "container.h"
#include "error_text.h"
#include "reactive.h"
#include "router.h"

#include <QPointer>
#include <QScopeGuard>


namespace {

void log(const QString &message) { LogUtils::printLog(MyAudioController::tag, message); }
// The operation is joined to the tag, so a failed load is logged under
// "MyAudioController.loadPronunciations".
void audioLogError(const QString &operation, const QString &message)
{
    LogUtils::printErrorStack(message, QString(), MyAudioController::tag + u'.' + operation);
}

// The removal's answer told, also once the page has gone meanwhile (the learner confirmed and went
// back): the server removed the recording (or refused to) all the same. Whether it was removed.
QCoro::Task<bool> deletedAndTold(QCoro::Task<HttpResponse<ApiResponse<QString>>> deleting)
{
    // A free function that uses no controller member, because it may finish after the controller
    // is gone. The request is a by-value parameter and therefore lives as long as this coroutine
    // does.
    try {
        const auto reply = co_await std::move(deleting);
        // Success needs both the HTTP status 200 and the code 2000 in the body; a 200 with another
        // code is a refusal.
        if (reply.data && reply.statusCode == 200 && reply.data->hasCode(2000)) {
            ToastUtils::showSuccess(QStringLiteral("删除成功"));
            co_return true;
        }
        // The body's own message wins; with no body, or with a missing or empty message, the
        // reply's status message is shown.
        const QString message = reply.data && reply.data->message && !reply.data->message->isEmpty() ? *reply.data->message
                                                                                                      : reply.statusMessage;
        ToastUtils::showError(message);
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        audioLogError(QStringLiteral("deletePronunciation"), error);
        ToastUtils::showError(QStringLiteral("删除失败: ") + error);
    }
    co_return false;
}

} // namespace

MyAudioController::MyAudioController(WordPronunciationApi &api, TtsAudioPlayer *player) : m_api(api), m_player(player)
{
    // The rows are derived data: whoever changes m_pronunciations has to emit
    // pronunciationsChanged, or the page keeps showing the former rows. A recording without an id
    // still gets a row, with a null recordingId.
    connect(this, &MyAudioController::pronunciationsChanged, this, [this] {
        QVariantList rows;
        for (const WordPronunciationModel &item : m_pronunciations)
            rows.append(QVariantMap{{QStringLiteral("recordingId"), item.id ? QVariant(*item.id) : QVariant()},
                                    {QStringLiteral("durationText"), durationText(item.duration)}});
        m_rows.setRows(rows);
    });
}

// The player given or found in onInit comes first; the fallback serves calls made when neither
// exists.
TtsAudioPlayer &MyAudioController::player() const { return m_player ? *m_player : TtsAudioPlayer::to(); }

void MyAudioController::onInit()
{
    BaseController::onInit();
    if (!m_player)
        m_player = zf::Container::instance().tryFind<TtsAudioPlayer>();
    launch(loadPronunciations(), QStringLiteral("加载我的音频失败: "), false);
    // The mark on the playing row is cleared here for each state other than playing, so a
    // recording that reaches its end needs no further handling. Without a registered player there
    // is nothing to listen to.
    if (m_player)
        workers << zf::ever<TtsState>(m_player->ttsState.bindable(), [this](const TtsState &state) {
            if (state != TtsState::playing)
                setPlayingId(std::nullopt);
        });
}

void MyAudioController::onClose()
{
    // The recording that plays, or is still being fetched, ends with the page, its row's listener
    // with it.
    m_plays.drop();
    // m_playingId is tested as well because it is set before the sound starts: during the fetch
    // isPlaying may still be false. QCoro tasks start at once, so the stop goes ahead although its
    // result is not awaited.
    if (m_player && (m_player->isPlaying.value() || m_playingId)) {
        auto stopping = m_player->stop();
        Q_UNUSED(stopping);
    }
    BaseController::onClose();
}

void MyAudioController::setPlayingId(std::optional<qint64> id)
{
    assignIfChanged(this, m_playingId, id, &MyAudioController::playingIdChanged);
}

QCoro::Task<void> MyAudioController::loadPronunciations()
{
    setLoading(true);
    QList<WordPronunciationModel> list;
    try {
        const auto reply = co_await whileAlive(m_api.getMyAllPronunciations());
        // An empty result means the controller ended during the wait; from here on no member may
        // be used.
        if (!reply)
            co_return;
        if (reply->statusCode == 200 && reply->data && reply->data->hasCode(2000) && reply->data->data) {
            list = reply->data->data->pronunciations;
            log(QStringLiteral("加载我的音频成功，数量: ") + QString::number(list.size()));
        } else {
            log(QStringLiteral("加载我的音频失败: HTTP ") + QString::number(reply->statusCode.value_or(0)) + QStringLiteral(", ") +
                (reply->data ? reply->data->message.value_or(QString()) : QStringLiteral("无响应数据")));
        }
    } catch (...) {
        audioLogError(QStringLiteral("loadPronunciations"), zf::errorText(std::current_exception()));
    }
    // A list asked for before a delete went through may still hold the deleted recording.
    list.removeIf([this](const WordPronunciationModel &item) { return item.id && m_deletedIds.contains(*item.id); });
    // After a failed request the list is empty at this point, and it replaces the former one in
    // the same way as a loaded list.
    m_pronunciations = list;
    emit pronunciationsChanged();
    setLoading(false);
}

QCoro::Task<void> MyAudioController::playPronunciation(WordPronunciationModel recording)
{
    if (!recording.id) {
        ToastUtils::showError(QStringLiteral("发音ID缺失，无法播放"));
        co_return;
    }
    if (recording.audioUrl.isEmpty()) {
        ToastUtils::showError(QStringLiteral("音频地址缺失，无法播放"));
        co_return;
    }
    // Taken before the first wait, so this tap outdates an earlier one whose recording is still
    // being fetched.
    const LatestRequest::Ticket play = m_plays.begin();
    try {
        TtsAudioPlayer &audio = player();
        // A tap on the row that is playing stops it. The id is known to be set here, so two empty
        // ids cannot match.
        if (m_playingId == recording.id && audio.isPlaying.value()) {
            if (co_await whileAlive(audio.stop()))
                setPlayingId(std::nullopt);
            co_return;
        }
        if (!co_await whileAlive(audio.stop()))
            co_return;
        // Marked only after the stop has ended, since leaving the playing state makes the listener
        // from onInit clear the mark. It is set ahead of the fetch so that the row reacts to the
        // tap at once.
        setPlayingId(recording.id);
        const QString address = AppUtils::appendHost(recording.audioUrl);
        log(QStringLiteral("播放音频: ") + recording.audioUrl + QStringLiteral(" -> ") + address);
        const std::optional<bool> started = co_await whileCurrent(m_plays, play, audio.playUserAudioUrl(address));
        // Empty when a newer tap or the closing page took over: that is no failure, so no toast
        // appears. A false value is the player's own refusal and is told.
        if (!started)
            co_return;
        if (!*started) {
            // Only this recording's mark is removed; by now another row may hold it.
            if (m_playingId == recording.id)
                setPlayingId(std::nullopt);
            ToastUtils::showError(QStringLiteral("播放失败，请稍后重试"));
        }
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        audioLogError(QStringLiteral("playPronunciation"), error);
        setPlayingId(std::nullopt);
        ToastUtils::showError(playFailureText(error));
    }
}

QCoro::Task<void> MyAudioController::deletePronunciation(WordPronunciationModel recording)
{
    if (!recording.id) {
        ToastUtils::showError(QStringLiteral("无法删除：发音ID为空"));
        co_return;
    }
    const qint64 id = *recording.id;
    if (m_deletingIds.contains(id))
        co_return;
    // Entered before the request goes out and removed by the guard on every way out, including an
    // exception. The guard holds a QPointer because it may run after the controller was destroyed.
    m_deletingIds.insert(id);
    const auto deleting = qScopeGuard([self = QPointer<MyAudioController>(this), id] {
        if (self)
            self->m_deletingIds.remove(id);
    });
    // The request is already running when the wait below begins. Leaving the page ends only the
    // wait, and the toast still comes.
    auto removal = deletedAndTold(m_api.deletePronunciation(id));
    const std::optional<bool> deleted = co_await whileAlive(std::move(removal));
    if (!deleted || !*deleted)
        co_return;
    // Remembered before the rows go, for a load that was sent earlier and answers later.
    m_deletedIds.insert(id);
    // Row by row, so the list keeps its other rows and where it was scrolled to.
    for (qsizetype row = m_pronunciations.size() - 1; row >= 0; --row) {
        if (m_pronunciations[row].id != id)
            continue;
        m_pronunciations.removeAt(row);
        m_rows.removeRows(int(row), 1);
    }
    emit pronunciationsChanged();
    // A deleted recording must not play on. A failing stop has its own handler because the removal
    // has already succeeded; otherwise the error would leave under the text for a failed deletion.
    if (m_playingId == id) {
        try {
            if (co_await whileAlive(player().stop()))
                setPlayingId(std::nullopt);
        } catch (...) {
            audioLogError(QStringLiteral("deletePronunciation"), zf::errorText(std::current_exception()));
        }
    }
}

void MyAudioController::reload(const QJSValue &done)
{
    // Without a callback the default value is not callable, and the load simply ends.
    const auto finish = [done]() mutable {
        if (done.isCallable())
            done.call();
    };
    launch(loadPronunciations(), finish, QStringLiteral("加载我的音频失败: "), false, finish);
}

void MyAudioController::playAt(int index)
{
    // The index comes from the page and may be outdated after a reload or a deletion, so it is
    // checked on each call.
    if (index < 0 || index >= m_pronunciations.size())
        return;
    launch(playPronunciation(m_pronunciations[index]), QStringLiteral("播放失败: "), false);
}

void MyAudioController::deleteAt(int index)
{
    if (index < 0 || index >= m_pronunciations.size())
        return;
    launch(deletePronunciation(m_pronunciations[index]), QStringLiteral("删除失败: "), false);
}

void MyAudioController::confirmDeleteAt(int index)
{
    if (index < 0 || index >= m_pronunciations.size())
        return;
    // Copied before the dialog opens. The list can change while it is shown: if row 0 goes
    // meanwhile, index 2 would name a different recording than the one asked about.
    const WordPronunciationModel recording = m_pronunciations[index];
    if (recording.id && m_deletingIds.contains(*recording.id))
        return;
    launch(
        DialogUtils::showConfirmDialog(QStringLiteral("删除"), QStringLiteral("确定要永久删除这条语音记录吗？此操作无法撤销。"), {},
                                       QStringLiteral("删除确认"), QStringLiteral("取消"), true, true,
                                       QStringLiteral("warning"), QStringLiteral("red"),
                                       {{QStringLiteral("cardRadius"), DesignUnits::radiusXLarge},
                                        {QStringLiteral("cancelAsText"), true}}),
        [this, recording](std::optional<bool> confirmed) {
            // A dialog closed without an answer counts as a refusal.
            if (confirmed.value_or(false))
                launch(deletePronunciation(recording), QStringLiteral("删除失败: "), false);
        },
        QStringLiteral("删除失败: "), false);
}

QString MyAudioController::headerTitle() const { return QStringLiteral("已保存 ") + QString::number(count()) + QStringLiteral(" 条语音"); }

QString MyAudioController::durationText(const std::optional<int> &seconds)
{
    // 12 seconds give 12", a missing duration gives --".
    return (seconds ? QString::number(*seconds) : QStringLiteral("--")) + u'"';
}

QString MyAudioController::playFailureText(const QString &error)
{
    // The limit counts the error alone, without the prefix: 50 characters stay whole, while 51
    // become the first 50 and "...".
    return QStringLiteral("播放失败: ") + (error.size() > maxErrorChars ? error.left(maxErrorChars) + QStringLiteral("...") : error);
}

std::shared_ptr<zf::Binding> myAudioBinding()
{
    // An existing registration is kept. The controller is built without a player and looks for the
    // registered one in onInit.
    return zf::makeBinding([] {
        auto &container = zf::Container::instance();
        if (!container.isRegistered<MyAudioController>())
            container.lazyPut<MyAudioController>([] { return std::make_unique<MyAudioController>(WordPronunciationApi::_instance()); });
    });
}
