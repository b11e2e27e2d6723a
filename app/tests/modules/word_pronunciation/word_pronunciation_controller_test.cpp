#include "screenshots.h"
#include <gtest/gtest.h>

#include "feature_test.h"
#include "in_reach.h"
#include "large_text.h"
#include "text_fit.h"
#include "screen_size.h"
#include "fake_playback_device.h"

#include "base/http_utils.h"
#include "global/services/auth_service.h"
#include "speech/tts_audio_player.h"
#include "global/services/user_manager.h"
#include "modules/word_pronunciation/word_pronunciation_binding.h"
#include "modules/word_pronunciation/word_pronunciation_controller.h"
#include "utils/toast_utils.h"
#include "widgets/refresh_control_state.h"

#include "clock.h"
#include "container.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <chrono>
#include <functional>

using namespace std::chrono_literals;

namespace {

const QString kPrivet = QStringLiteral("09265d344fe6720780fae6df"); // 25 recordings
const QString kKot = QStringLiteral("dd505c2a24c52eacdeae625d");    // 5 recordings

QCoro::Task<bool> finished(QCoro::Task<void> task)
{
    co_await std::move(task);
    co_return true;
}

// Writes a small file where the controller asks, like the microphone would.
class FakeRecorder : public PronunciationRecorder
{
public:
    bool hasPermission() override { return permitted; }
    void start(const QString &path, const PronunciationRecordingSettings &settings) override
    {
        if (throwsNonStandard)
            throw 42;
        if (!startFailure.isEmpty())
            throw std::runtime_error(startFailure.toStdString());
        ++starts;
        lastSettings = settings;
        m_path = path;
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(QByteArray(2048, '\x11'));
    }
    QCoro::Task<std::optional<QString>> stop() override
    {
        // A microphone that takes its time to close its file, as a real one may.
        if (stopTakes > std::chrono::milliseconds(0))
            co_await zf::delay(stopTakes);
        const QString path = m_path;
        m_path.clear();
        if (path.isEmpty())
            co_return std::nullopt;
        co_return path;
    }
    void dispose() override { ++disposed; }

    bool permitted = true;
    QString startFailure;
    bool throwsNonStandard = false;
    std::chrono::milliseconds stopTakes{0};
    PronunciationRecordingSettings lastSettings;
    int starts = 0;
    int disposed = 0;

private:
    QString m_path;
};

class FakePermission : public MicrophonePermission
{
public:
    MicrophonePermissionStatus status() override
    {
        if (statusFails)
            throw std::runtime_error("no plugin");
        return current;
    }
    MicrophonePermissionStatus request() override
    {
        ++requests;
        if (requestFails)
            throw std::runtime_error("request failed");
        return afterRequest;
    }
    void openAppSettings() override { ++settingsOpened; }

    MicrophonePermissionStatus current = MicrophonePermissionStatus::granted;
    MicrophonePermissionStatus afterRequest = MicrophonePermissionStatus::granted;
    bool statusFails = false;
    bool requestFails = false;
    int requests = 0;
    int settingsOpened = 0;
};

// The tab of `wordId` in a page, as the word pages host it (below).
QByteArray tabSnippet(const QString &wordId, bool bounded);

class WordPronunciationControllerTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        UserManager::resetInstance();
        httpUtils().identity.sessionToken = [] { return UserManager::_instance().getSessionToken(); };
        auth = zf::Container::instance().put<AuthService>(std::make_unique<AuthService>());
        signIn();
        auto &container = zf::Container::instance();
        if (container.isRegistered<TtsAudioPlayer>())
            container.remove<TtsAudioPlayer>(QString(), true);
        player = container.put(std::make_unique<TtsAudioPlayer>([this] {
            auto device = std::make_unique<zt::FakePlaybackDevice>();
            playback = device.get();
            return device;
        }));
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&toastHost);
        QObject::connect(&ToastCenter::instance(), &ToastCenter::toastRequested, &toastHost, [this](const QVariantMap &toast) {
            toasts.append(toast.value(QStringLiteral("message")).toString());
        });
        auto recorderOwned = std::make_unique<FakeRecorder>();
        recorder = recorderOwned.get();
        permission = std::make_shared<FakePermission>();
        controller = container.put(std::make_unique<WordPronunciationController>(std::move(recorderOwned), permission));
        controller->temporaryFolder = folders.root();
    }
    void TearDown() override
    {
        ToastCenter::instance().detach(&toastHost);
        QObject::disconnect(&ToastCenter::instance(), nullptr, &toastHost, nullptr);
        zt::FeatureTest::TearDown();
        httpUtils().identity.sessionToken = nullptr;
        UserManager::resetInstance();
    }
    void signIn()
    {
        UserManager::_instance().setSessionToken(QStringLiteral("tok-secret-123"));
        UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = QStringLiteral("10086"),
                                                                  .email = QStringLiteral("bear@example.com"),
                                                                  .avatar = QStringLiteral("/uploads/a.png"),
                                                                  .nickname = QStringLiteral("小熊")});
        auth->isLoggedIn.setValue(true);
    }
    void run(QCoro::Task<void> task) { ASSERT_TRUE(zt::awaitVoid(std::move(task))); }
    template<typename T>
    T get(QCoro::Task<T> task)
    {
        auto value = zt::await(std::move(task));
        EXPECT_TRUE(value);
        return value ? *value : T{};
    }
    // The signed-in learner has `count` recordings of `wordId`, answered 20 a page by the query
    // of the own recordings (the backend's data holds too few for a second page).
    void serveOwnRecordings(const QString &wordId, int count)
    {
        backend.replaceRoute(QStringLiteral("POST"), WordPronunciationApi::myQueryPath,
                             [wordId, count](const zt::RecordedRequest &request) {
            const QJsonObject asked = request.jsonBody();
            QJsonArray list;
            if (asked.value(QStringLiteral("wordId")).toString() == wordId) {
                const int page = asked.value(QStringLiteral("page")).toInt(1);
                for (int i = (page - 1) * WordPronunciationApi::pageSize; i < std::min(count, page * WordPronunciationApi::pageSize); ++i)
                    list.append(QJsonObject{{QStringLiteral("id"), 7000 + i},
                                            {QStringLiteral("wordId"), wordId},
                                            {QStringLiteral("userId"), QStringLiteral("10086")},
                                            {QStringLiteral("audioUrl"), QStringLiteral("/uploads/own.m4a")},
                                            {QStringLiteral("duration"), 2}});
            }
            return zt::StandInReply::object(QJsonObject{{QStringLiteral("code"), 2000},
                                                        {QStringLiteral("message"), QStringLiteral("查询成功")},
                                                        {QStringLiteral("data"), QJsonObject{{QStringLiteral("list"), list}}}});
        });
    }
    QStringList recordingFiles() const
    {
        return QDir(folders.root()).entryList({QStringLiteral("pronunciation_*.m4a")}, QDir::Files);
    }
    // The tab of `kKot` on its own recordings, loaded, in a 420 × 640 window; its recording dialog.
    QObject *ownTabsRecordingDialog()
    {
        QQuickItem *root = loadSnippet(tabSnippet(kKot, true), QSize(420, 640));
        if (!root)
            return nullptr;
        zt::runUntil([&] { return controller->allLoaded() && !controller->isLoadingList(); });
        controller->switchTab(1);
        zt::runUntil([&] { return controller->myLoaded() && !controller->isLoadingList(); });
        return root->findChild<QObject *>(QStringLiteral("pronunciationRecordingDialog"));
    }
    // The tab's item `name` once it shows (a dialog's items show as it opens).
    QQuickItem *shownItem(const char *name)
    {
        QQuickItem *found = nullptr;
        zt::runUntil([&] { return zt::isShown(found = find(QString::fromLatin1(name))); }, std::chrono::seconds(5));
        return found;
    }

    AuthService *auth = nullptr;
    TtsAudioPlayer *player = nullptr;
    zt::FakePlaybackDevice *playback = nullptr;
    FakeRecorder *recorder = nullptr;
    std::shared_ptr<FakePermission> permission;
    WordPronunciationController *controller = nullptr;
    QObject toastHost;
    QStringList toasts;
};

} // namespace

TEST_F(WordPronunciationControllerTest, PagesOfTwentyThenNineteenAndNoRepeats)
{
    run(controller->initWordPronunciations(kPrivet));
    EXPECT_EQ(controller->allPronunciations().size(), 20);
    EXPECT_TRUE(controller->hasMoreAll());
    EXPECT_TRUE(controller->myPronunciations().isEmpty());
    EXPECT_FALSE(controller->hasMoreMy());
    EXPECT_EQ(controller->allCountText(), QStringLiteral("20"));

    run(controller->loadAllPronunciations(true));
    EXPECT_EQ(controller->allPronunciations().size(), 25);
    EXPECT_EQ(controller->allPage(), 2);
    EXPECT_FALSE(controller->hasMoreAll());
    const int requests = backend.countFor(WordPronunciationApi::wordQueryPath);
    controller->loadMoreAllPronunciations();
    EXPECT_EQ(backend.countFor(WordPronunciationApi::wordQueryPath), requests);

    // A further page that repeats what is listed ends paging without moving the counter.
    controller->refreshAllPronunciations();
    zt::runUntil([&] { return !controller->isLoadingList(); });
    QByteArray repeat = "[";
    for (int i = 0; i < 20; ++i)
        repeat += QByteArray(i ? "," : "") + QByteArray::number(controller->allPronunciations()[i].id.value_or(0)).prepend("{\"id\":").append("}");
    repeat += "]";
    backend.setFault(WordPronunciationApi::wordQueryPath, zt::StandInFault{.body = repeat, .times = 1});
    run(controller->loadAllPronunciations(true));
    EXPECT_EQ(controller->allPronunciations().size(), 20);
    EXPECT_EQ(controller->allPage(), 1);
    EXPECT_FALSE(controller->hasMoreAll());

    QByteArray nineteen = "[";
    for (int i = 0; i < 19; ++i)
        nineteen += QByteArray(i ? "," : "") + "{\"id\":" + QByteArray::number(1000 + i) + "}";
    nineteen += "]";
    backend.setFault(WordPronunciationApi::wordQueryPath, zt::StandInFault{.body = nineteen, .times = 1});
    controller->refreshAllPronunciations();
    zt::runUntil([&] { return !controller->isLoadingList(); });
    EXPECT_EQ(controller->allPronunciations().size(), 19);
    EXPECT_FALSE(controller->hasMoreAll());
}

TEST_F(WordPronunciationControllerTest, CachedForFiveMinutesAndDroppedByARefresh)
{
    run(controller->initWordPronunciations(kPrivet));
    run(controller->initWordPronunciations(kKot));
    EXPECT_EQ(controller->allPronunciations().size(), 5);
    const int asked = backend.countFor(WordPronunciationApi::wordQueryPath);
    time.advance(299s);
    run(controller->initWordPronunciations(kPrivet));
    EXPECT_EQ(backend.countFor(WordPronunciationApi::wordQueryPath), asked);
    EXPECT_EQ(controller->allPronunciations().size(), 20);
    time.advance(2s);
    run(controller->initWordPronunciations(kKot));
    EXPECT_EQ(backend.countFor(WordPronunciationApi::wordQueryPath), asked + 1);

    const int mine = backend.countFor(WordPronunciationApi::myQueryPath);
    controller->refreshMyPronunciations();
    zt::runUntil([&] { return backend.countFor(WordPronunciationApi::myQueryPath) > mine && !controller->isLoadingList(); });
    EXPECT_EQ(backend.countFor(WordPronunciationApi::myQueryPath), mine + 1);
}

// A word's cached list keeps the pages it was scrolled through: back on the word within five
// minutes, its further page is there and paging stays ended, without a request.
TEST_F(WordPronunciationControllerTest, TheCacheKeepsTheFurtherPagesOfAWord)
{
    run(controller->initWordPronunciations(kPrivet));
    run(controller->loadAllPronunciations(true));
    ASSERT_EQ(controller->allPronunciations().size(), 25);
    run(controller->initWordPronunciations(kKot));
    EXPECT_EQ(controller->allPronunciations().size(), 5);
    const int asked = backend.countFor(WordPronunciationApi::wordQueryPath);
    run(controller->initWordPronunciations(kPrivet));
    EXPECT_EQ(backend.countFor(WordPronunciationApi::wordQueryPath), asked);
    EXPECT_EQ(controller->allPronunciations().size(), 25);
    EXPECT_EQ(controller->allPage(), 2);
    EXPECT_FALSE(controller->hasMoreAll());
}

TEST_F(WordPronunciationControllerTest, AReplyForAnEarlierWordIsDropped)
{
    backend.setFault(WordPronunciationApi::wordQueryPath, zt::StandInFault{.hold = true, .times = 1});
    auto first = zt::start(finished(controller->initWordPronunciations(kPrivet)));
    zt::runUntil([&] { return backend.heldCount() == 1; });
    run(controller->initWordPronunciations(kKot));
    EXPECT_EQ(controller->allPronunciations().size(), 5);
    backend.releaseHeld();
    zt::runUntil([&] { return first->done; });
    EXPECT_EQ(controller->allPronunciations().size(), 5);
    EXPECT_EQ(*controller->currentWordId(), kKot);
}

// A further page that fails, however it fails, leaves the list, its page counter and its has-more
// flag as they were: the same page is asked for again and comes in once the server answers. A
// first page that fails empties the list and ends its paging. Both lists.
TEST_F(WordPronunciationControllerTest, AFailedFurtherPageKeepsTheListAndIsAskedForAgain)
{
    serveOwnRecordings(kPrivet, 25);
    const struct
    {
        const char *name;
        zt::StandInFault fault;
    } failures[] = {
        {"server error", {.status = 500, .body = QByteArray(R"({"code":5000,"message":"服务器错误"})")}},
        {"refused", {.body = QByteArray(R"({"code":4001,"message":"请求过于频繁"})")}},
        {"connection dropped", {.dropConnection = true}},
    };
    run(controller->initWordPronunciations(kPrivet));
    for (const bool mine : {false, true}) {
        const QString path = mine ? WordPronunciationApi::myQueryPath : WordPronunciationApi::wordQueryPath;
        const auto rows = [&] { return (mine ? controller->myPronunciations() : controller->allPronunciations()).size(); };
        const auto hasMore = [&] { return mine ? controller->hasMoreMy() : controller->hasMoreAll(); };
        const auto page = [&] { return mine ? controller->myPage() : controller->allPage(); };
        const auto refresh = [&] {
            if (mine)
                controller->refreshMyPronunciations();
            else
                controller->refreshAllPronunciations();
            ASSERT_TRUE(zt::runUntil([&] { return !controller->isLoadingList(); }));
        };
        const auto loadMore = [&] {
            if (mine)
                controller->loadMoreMyPronunciations();
            else
                controller->loadMoreAllPronunciations();
            ASSERT_TRUE(zt::runUntil([&] { return !controller->isLoadingMore(); }));
        };
        const auto pageAsked = [&] { return backend.lastFor(path)->jsonBody().value(QStringLiteral("page")).toInt(); };
        for (const auto &failure : failures) {
            SCOPED_TRACE(std::string(mine ? "mine, " : "all, ") + failure.name);
            refresh();
            ASSERT_EQ(rows(), 20);
            backend.setFault(path, failure.fault);
            // The HTTP client may try a dropped exchange again on its own: counted as "more".
            int asked = backend.countFor(path);
            loadMore();
            EXPECT_GT(backend.countFor(path), asked);
            EXPECT_EQ(pageAsked(), 2);
            EXPECT_EQ(rows(), 20);
            EXPECT_EQ(page(), 1);
            EXPECT_TRUE(hasMore());
            asked = backend.countFor(path);
            loadMore();
            EXPECT_GT(backend.countFor(path), asked) << "the failed page is asked for again";
            EXPECT_EQ(pageAsked(), 2);
            EXPECT_EQ(rows(), 20);
            backend.clearFaults();
            loadMore();
            EXPECT_EQ(pageAsked(), 2);
            EXPECT_EQ(rows(), 25);
            EXPECT_EQ(page(), 2);
            EXPECT_FALSE(hasMore());

            backend.setFault(path, failure.fault);
            refresh();
            EXPECT_EQ(rows(), 0) << "a failed first page empties the list";
            EXPECT_FALSE(hasMore());
            backend.clearFaults();
        }
    }
}

// The models the tab binds stay consistent through a further page, another word, a word back
// from the cache and a refused first page; a row's role "item" is the controller's recording.
TEST_F(WordPronunciationControllerTest, TheListModelsFollowPagesWordsTheCacheAndARefusal)
{
    QAbstractItemModel *all = controller->allModel();
    QAbstractItemModelTester allChecked{all, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester myChecked{controller->myModel(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    const int itemRole = all->roleNames().key("item");
    const auto rowIds = [&] {
        QList<qint64> ids;
        for (int row = 0; row < all->rowCount(); ++row)
            ids << all->data(all->index(row, 0), itemRole).toMap().value(QStringLiteral("id")).toLongLong();
        return ids;
    };
    const auto listedIds = [&] {
        QList<qint64> ids;
        for (const auto &model : controller->allPronunciations())
            ids << model.id.value_or(0);
        return ids;
    };

    run(controller->initWordPronunciations(kPrivet));
    run(controller->loadAllPronunciations(true));
    EXPECT_EQ(all->rowCount(), 25);
    EXPECT_EQ(rowIds(), listedIds());
    run(controller->initWordPronunciations(kKot));
    EXPECT_EQ(all->rowCount(), 5);
    run(controller->initWordPronunciations(kPrivet));
    EXPECT_EQ(all->rowCount(), 25);
    EXPECT_EQ(rowIds(), listedIds());

    backend.setFault(WordPronunciationApi::wordQueryPath, zt::StandInFault{.status = 500, .body = QByteArray("{}")});
    controller->refreshAllPronunciations();
    zt::runUntil([&] { return !controller->isLoadingList(); });
    EXPECT_EQ(all->rowCount(), 0) << "a refused first page empties the list";
    EXPECT_FALSE(controller->hasMoreAll());
}

TEST_F(WordPronunciationControllerTest, MicrophonePermissionAnswers)
{
    using S = MicrophonePermissionStatus;
    const struct
    {
        const char *name;
        S status;
        S afterRequest;
        bool statusFails;
        bool requestFails;
        bool allowed;
        const char *toast; // nullptr: none
        int settings;
    } cases[] = {
        {"granted", S::granted, S::granted, false, false, true, nullptr, 0},
        {"denied then granted", S::denied, S::granted, false, false, true, nullptr, 0},
        {"denied then denied", S::denied, S::denied, false, false, false, "需要麦克风权限才能录音", 0},
        {"denied then permanently", S::denied, S::permanentlyDenied, false, false, false, "请在设置中开启麦克风权限", 1},
        {"permanently denied", S::permanentlyDenied, S::granted, false, false, false, "请在设置中开启麦克风权限", 1},
        {"restricted", S::restricted, S::granted, false, false, false, "需要麦克风权限才能录音", 0},
        {"status fails", S::granted, S::granted, true, false, false, "请重新构建应用以启用录音功能", 0},
        {"request fails", S::denied, S::granted, false, true, false, "请求麦克风权限失败，请重试", 0},
    };
    run(controller->initWordPronunciations(kKot));
    for (const auto &c : cases) {
        // Past the toast host's window for repeated messages.
        time.advance(5s);
        toasts.clear();
        *permission = FakePermission();
        permission->current = c.status;
        permission->afterRequest = c.afterRequest;
        permission->statusFails = c.statusFails;
        permission->requestFails = c.requestFails;
        EXPECT_EQ(get(controller->uploadPronunciation()), c.allowed) << c.name;
        // A toast that is due is waited for; where none is, late ones get the same 20 ms as before.
        const QString toast = c.toast ? QString::fromUtf8(c.toast) : QString();
        zt::runUntil([&] { return !toast.isEmpty() && toasts.join(u'|') == toast; }, toast.isEmpty() ? 20ms : 5000ms);
        EXPECT_EQ(toasts.join(u'|'), toast) << c.name;
        EXPECT_EQ(permission->settingsOpened, c.settings) << c.name;
    }
}

TEST_F(WordPronunciationControllerTest, ARecorderThatCannotStartAnswersNoWithItsReason)
{
    const struct
    {
        const char *name;
        const char *failure;
        bool nonStandard;
        const char *toast; // nullptr: any "启动录音失败: " text
    } cases[] = {
        {"device busy", "device busy", false, "启动录音失败: device busy"},
        {"permission in the text", "Microphone Permission denied", false, "录音权限未授予，请授予麦克风权限"},
        {"Chinese permission text", "没有麦克风", false, "录音权限未授予，请授予麦克风权限"},
        {"not a standard exception", "", true, nullptr},
    };
    run(controller->initWordPronunciations(kKot));
    for (const auto &c : cases) {
        time.advance(5s);
        toasts.clear();
        recorder->startFailure = QString::fromUtf8(c.failure);
        recorder->throwsNonStandard = c.nonStandard;
        EXPECT_FALSE(get(controller->startRecording())) << c.name;
        EXPECT_FALSE(controller->isRecording()) << c.name;
        EXPECT_FALSE(controller->recordingPath()) << c.name;
        if (c.toast) {
            const QString toast = QString::fromUtf8(c.toast);
            zt::runUntil([&] { return toasts.contains(toast); }, 5000ms);
            EXPECT_EQ(toasts.join(u'|'), toast) << c.name;
        } else {
            zt::runUntil([&] { return !toasts.isEmpty(); }, 5000ms);
            ASSERT_EQ(toasts.size(), 1) << c.name;
            EXPECT_TRUE(toasts.first().startsWith(QStringLiteral("启动录音失败: "))) << c.name;
        }
    }
    // A recorder that works again starts.
    recorder->startFailure.clear();
    recorder->throwsNonStandard = false;
    EXPECT_TRUE(get(controller->startRecording()));
}

TEST_F(WordPronunciationControllerTest, SignedOutUploadGoesToLogin)
{
    auth->isLoggedIn.setValue(false);
    run(controller->initWordPronunciations(kKot));
    EXPECT_FALSE(get(controller->uploadPronunciation()));
    EXPECT_TRUE(zt::runUntil([&] { return toasts.contains(QStringLiteral("请先登录")); }, 5s));
    EXPECT_FALSE(controller->myLoaded());
}

// The own list follows the login while a panel shows it: signing in (from its login prompt) loads
// the learner's recordings of the word, signing out drops them.
TEST_F(WordPronunciationControllerTest, TheOwnListFollowsASignInAndASignOut)
{
    run(controller->initWordPronunciations(kKot));
    ASSERT_TRUE(get(controller->startRecording()));
    time.advance(3s);
    run(controller->finishRecordingAndUpload());
    ASSERT_EQ(controller->myPronunciations().size(), 1);

    auth->isLoggedIn.setValue(false);
    EXPECT_TRUE(controller->myPronunciations().isEmpty());
    EXPECT_FALSE(controller->myLoaded());

    // The word opened again while signed out: its panel offers the login.
    run(controller->initWordPronunciations(kPrivet));
    run(controller->initWordPronunciations(kKot));
    EXPECT_TRUE(controller->myPronunciations().isEmpty());
    signIn();
    EXPECT_TRUE(zt::runUntil([&] { return controller->myLoaded() && !controller->isLoadingList(); }, 5s));
    ASSERT_EQ(controller->myPronunciations().size(), 1);
    EXPECT_TRUE(controller->myPronunciations().first().isMine.value_or(false));
}

TEST_F(WordPronunciationControllerTest, RecordUploadAndPlayEndToEnd)
{
    run(controller->initWordPronunciations(kKot));
    EXPECT_TRUE(controller->myPronunciations().isEmpty());
    ASSERT_TRUE(get(controller->startRecording()));
    EXPECT_EQ(recorder->lastSettings.bitRate, 128000);
    EXPECT_EQ(recorder->lastSettings.sampleRate, 44100);
    EXPECT_EQ(recorder->lastSettings.channels, 2);
    ASSERT_TRUE(controller->recordingPath());
    EXPECT_TRUE(QFileInfo(*controller->recordingPath()).fileName().startsWith(QStringLiteral("pronunciation_")));
    EXPECT_FALSE(get(controller->startRecording()));
    time.advance(65s);
    EXPECT_EQ(controller->recordingDurationText(), QStringLiteral("01:05"));

    run(controller->finishRecordingAndUpload());
    EXPECT_FALSE(controller->isRecording());
    EXPECT_FALSE(controller->isUploading());
    EXPECT_TRUE(recordingFiles().isEmpty());
    const auto sent = backend.lastFor(WordPronunciationApi::uploadPath);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->query.queryItemValue(QStringLiteral("duration")), QStringLiteral("65"));
    ASSERT_EQ(controller->myPronunciations().size(), 1);
    const auto own = controller->myPronunciations().first();
    EXPECT_TRUE(own.isMine.value_or(false));
    EXPECT_EQ(own.displayName(), QStringLiteral("小熊"));
    // The all list does not show it until it is approved.
    EXPECT_EQ(controller->allPronunciations().size(), 5);
    EXPECT_TRUE(zt::runUntil([&] { return toasts.contains(QStringLiteral("上传成功，等待审核")); }, 5s));

    // 500 ms later the new recording plays.
    time.advance(600ms);
    zt::runUntil([&] { return controller->playingId().has_value() && playback && !playback->played.isEmpty(); });
    EXPECT_EQ(controller->playingId(), own.id);
    ASSERT_TRUE(playback);
    EXPECT_EQ(playback->played.size(), 1);
}

TEST_F(WordPronunciationControllerTest, ShortRecordingHasNoDurationAndCancelLeavesNoFile)
{
    run(controller->initWordPronunciations(kKot));
    ASSERT_TRUE(get(controller->startRecording()));
    EXPECT_EQ(recordingFiles().size(), 1);
    run(controller->cancelRecording());
    EXPECT_TRUE(recordingFiles().isEmpty());
    EXPECT_FALSE(controller->isRecording());
    EXPECT_EQ(controller->recordingSeconds(), 0);

    ASSERT_TRUE(get(controller->startRecording()));
    time.advance(500ms);
    run(controller->finishRecordingAndUpload());
    const auto sent = backend.lastFor(WordPronunciationApi::uploadPath);
    ASSERT_TRUE(sent);
    EXPECT_FALSE(sent->query.hasQueryItem(QStringLiteral("duration")));

    // Closing the controller while recording removes the file.
    ASSERT_TRUE(get(controller->startRecording()));
    controller->onClose();
    EXPECT_TRUE(recordingFiles().isEmpty());
}

// The tab left while its upload runs: the recording's file still goes, and the answer shows
// nothing and touches nothing.
TEST_F(WordPronunciationControllerTest, TheTabLeftDuringTheUploadStillRemovesTheRecording)
{
    run(controller->initWordPronunciations(kKot));
    ASSERT_TRUE(get(controller->startRecording()));
    time.advance(2s);
    auto upload = finished(controller->finishRecordingAndUpload());
    zf::Container::instance().remove<WordPronunciationController>();
    controller = nullptr;
    ASSERT_TRUE(zt::await(std::move(upload)));
    EXPECT_TRUE(backend.lastFor(WordPronunciationApi::uploadPath).has_value());
    EXPECT_TRUE(recordingFiles().isEmpty());
    zt::runUntil([] { return false; }, 20ms);
    EXPECT_FALSE(toasts.contains(QStringLiteral("上传成功，等待审核")));
}

// The tab left while the removal of an own recording is on its way: the answer is still told on the
// page the learner went to, the server's refusal as well as the removal.
TEST_F(WordPronunciationControllerTest, ADeleteAnsweredAfterTheTabWasLeftIsStillTold)
{
    struct Case
    {
        const char *what;
        std::optional<QByteArray> reply;
        const char *told;
    };
    const Case cases[] = {
        {"removed", std::nullopt, "删除成功"},
        {"refused", QByteArray(R"({"success":false,"code":4003,"message":"无权删除该发音","data":null})"), "无权删除该发音"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!controller) {
            auto recorderOwned = std::make_unique<FakeRecorder>();
            recorder = recorderOwned.get();
            controller = zf::Container::instance().put(
                std::make_unique<WordPronunciationController>(std::move(recorderOwned), permission));
            controller->temporaryFolder = folders.root();
        }
        run(controller->initWordPronunciations(kKot));
        ASSERT_TRUE(get(controller->startRecording()));
        time.advance(2s);
        run(controller->finishRecordingAndUpload());
        ASSERT_FALSE(controller->myPronunciations().isEmpty());
        toasts.clear();
        backend.setFault(WordPronunciationApi::deletePath, zt::StandInFault{.body = c.reply, .hold = true});
        auto removal = finished(controller->deletePronunciation(controller->myPronunciations().first()));
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
        zf::Container::instance().remove<WordPronunciationController>();
        controller = nullptr;
        backend.clearFaults();
        backend.releaseHeld();
        ASSERT_TRUE(zt::await(std::move(removal)));
        EXPECT_TRUE(zt::runUntil([&] { return toasts.contains(QString::fromUtf8(c.told)); })) << toasts.join(u'\n').toStdString();
    }
}

// "完成" tapped again while the microphone closes its file: the recording goes up once, with one
// answer, and the second tap neither stops the recorder again nor sends anything.
TEST_F(WordPronunciationControllerTest, FinishTappedAgainWhileTheRecordingStopsUploadsItOnce)
{
    run(controller->initWordPronunciations(kKot));
    ASSERT_TRUE(get(controller->startRecording()));
    time.advance(3s);
    const int before = backend.countFor(WordPronunciationApi::uploadPath);
    recorder->stopTakes = 500ms;
    controller->finishRecordingFromView();
    controller->finishRecordingFromView();
    time.advance(600ms);
    ASSERT_TRUE(zt::runUntil([&] { return toasts.contains(QStringLiteral("上传成功，等待审核")); }, 5s));
    zt::runUntil([] { return false; }, 50ms);
    EXPECT_EQ(backend.countFor(WordPronunciationApi::uploadPath), before + 1);
    EXPECT_EQ(toasts.count(QStringLiteral("上传成功，等待审核")), 1) << toasts.join(u'\n').toStdString();
    EXPECT_FALSE(toasts.contains(QStringLiteral("录音失败，未生成文件"))) << toasts.join(u'\n').toStdString();
    EXPECT_EQ(controller->myPronunciations().size(), 1);
    EXPECT_TRUE(recordingFiles().isEmpty());

    // Once answered, the next recording finishes as before.
    recorder->stopTakes = 0ms;
    ASSERT_TRUE(get(controller->startRecording()));
    time.advance(2s);
    controller->finishRecordingFromView();
    ASSERT_TRUE(zt::runUntil([&] { return backend.countFor(WordPronunciationApi::uploadPath) == before + 2; }, 5s));
}

TEST_F(WordPronunciationControllerTest, PlaysOnlyTheBackendsOwnRecordings)
{
    run(controller->initWordPronunciations(kKot));
    WordPronunciationModel foreign;
    foreign.id = 7;
    foreign.audioUrl = QStringLiteral("https://elsewhere.example/a.m4a");
    run(controller->playPronunciation(foreign));
    time.advance(5s);
    WordPronunciationModel schemeless = foreign;
    schemeless.audioUrl = QStringLiteral("//elsewhere.example/a.m4a");
    run(controller->playPronunciation(schemeless));
    zt::runUntil([&] { return toasts.count(QStringLiteral("播放失败，请稍后重试")) >= 2; }, 5s);
    EXPECT_EQ(toasts.count(QStringLiteral("播放失败，请稍后重试")), 2);
    EXPECT_FALSE(controller->playingId());
    EXPECT_TRUE(!playback || playback->played.isEmpty());

    const auto listed = controller->allPronunciations().first();
    run(controller->playPronunciation(listed));
    EXPECT_EQ(controller->playingId(), listed.id);
    // A second tap stops it.
    run(controller->playPronunciation(listed));
    EXPECT_FALSE(controller->playingId());

    WordPronunciationModel noId;
    noId.audioUrl = QStringLiteral("/a");
    run(controller->playPronunciation(noId));
    EXPECT_TRUE(zt::runUntil([&] { return toasts.contains(QStringLiteral("发音ID异常，暂无法播放")); }, 5s));
}

// The page left while a recording is still fetched: it does not play later over the page shown
// next, and tells nothing there.
TEST_F(WordPronunciationControllerTest, LeavingThePageEndsTheRecordingStillFetched)
{
    run(controller->initWordPronunciations(kKot));
    const auto listed = controller->allPronunciations().first();
    backend.setFault(QUrl(listed.audioUrl).path(), zt::StandInFault{.hold = true, .times = 1});
    auto playing = zt::start(finished(controller->playPronunciation(listed)));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    toasts.clear();
    controller->onClose();
    backend.releaseHeld();
    zt::runUntil([&] { return playing->done; }, 5s);
    zt::runUntil([] { return false; }, 200ms);
    EXPECT_TRUE(!playback || !playback->playing) << "the recording fetched late does not play";
    EXPECT_TRUE(!playback || playback->played.isEmpty());
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u' ').toStdString();
}

TEST_F(WordPronunciationControllerTest, DeletesOwnRecordingFromTheOwnListOnly)
{
    run(controller->initWordPronunciations(kKot));
    ASSERT_TRUE(get(controller->startRecording()));
    time.advance(2s);
    run(controller->finishRecordingAndUpload());
    ASSERT_EQ(controller->myPronunciations().size(), 1);
    const auto own = controller->myPronunciations().first();
    time.advance(600ms);
    zt::runUntil([&] { return controller->playingId().has_value(); });
    run(controller->deletePronunciation(own));
    EXPECT_TRUE(controller->myPronunciations().isEmpty());
    EXPECT_FALSE(controller->playingId());
    EXPECT_FALSE(controller->isLoading());

    // Someone else's recording is refused by the server and stays.
    run(controller->deletePronunciation(controller->allPronunciations().first()));
    EXPECT_EQ(controller->allPronunciations().size(), 5);
}

// A second tap while the first one's work is still on its way adds nothing: the start waits for
// the recording that plays to stop, the deletion for the server's answer.
TEST_F(WordPronunciationControllerTest, ATapRepeatedWhileTheFirstIsOnItsWayDoesNothingMore)
{
    run(controller->initWordPronunciations(kKot));

    // Start: a recording plays, so the first tap stops it and pauses before the microphone opens.
    run(controller->playPronunciation(controller->allPronunciations().first()));
    ASSERT_TRUE(zt::runUntil([&] { return player->isPlaying.value(); }, 5s));
    controller->startRecordingFromView();
    controller->startRecordingFromView();
    time.advance(300ms);
    ASSERT_TRUE(zt::runUntil([&] { return controller->isRecording(); }, 5s));
    zt::runUntil([] { return false; }, 50ms);
    EXPECT_EQ(recorder->starts, 1) << "the microphone opens once";
    EXPECT_EQ(recordingFiles().size(), 1);
    time.advance(2s);
    run(controller->finishRecordingAndUpload());
    EXPECT_TRUE(recordingFiles().isEmpty()) << "no recording is left behind";
    ASSERT_EQ(controller->myPronunciations().size(), 1);

    // Delete: the row stays until the server answers, and is deleted once.
    const QVariant id = *controller->myPronunciations().first().id;
    toasts.clear();
    const int before = backend.countFor(WordPronunciationApi::deletePath);
    backend.setFault(WordPronunciationApi::deletePath, zt::StandInFault{.hold = true, .times = 1});
    controller->deleteItem(id);
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    controller->deleteItem(id);
    zt::runUntil([] { return false; }, 50ms);
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return controller->myPronunciations().isEmpty() && !controller->isLoading(); }, 5s));
    zt::runUntil([] { return false; }, 50ms);
    EXPECT_EQ(backend.countFor(WordPronunciationApi::deletePath), before + 1);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("删除成功")});

    // Once answered, another recording is deleted as before.
    ASSERT_TRUE(get(controller->startRecording()));
    time.advance(2s);
    run(controller->finishRecordingAndUpload());
    ASSERT_EQ(controller->myPronunciations().size(), 1);
    controller->deleteItem(*controller->myPronunciations().first().id);
    EXPECT_TRUE(zt::runUntil([&] { return controller->myPronunciations().isEmpty(); }, 5s));
}

TEST(WordPronunciationTextTest, CountsAndTimes)
{
    EXPECT_EQ(WordPronunciationController::countText(0), QString());
    EXPECT_EQ(WordPronunciationController::countText(99), QStringLiteral("99"));
    EXPECT_EQ(WordPronunciationController::countText(100), QStringLiteral("99+"));
    EXPECT_EQ(WordPronunciationController::durationText(65), QStringLiteral("01:05"));
    EXPECT_EQ(WordPronunciationController::durationText(0), QStringLiteral("00:00"));
    EXPECT_EQ(WordPronunciationController::recordingFileName(1700000000123), QStringLiteral("pronunciation_1700000000123.m4a"));
    WordPronunciationModel model;
    EXPECT_EQ(WordPronunciationController::itemOf(model).value(QStringLiteral("durationText")).toString(), QStringLiteral("0\""));
}

namespace {

QByteArray tabSnippet(const QString &wordId, bool bounded)
{
    return QStringLiteral(R"(
import Zorkamo.WordPronunciation
Rectangle {
    color: "#F3F4F8"
    WordPronunciationTab {
        objectName: "tab"
        x: 10; y: 10; width: parent.width - 20; height: parent.height - 20
        wordId: "%1"
        word: "привет"
        bounded: %2
    }
})").arg(wordId, bounded ? QStringLiteral("true") : QStringLiteral("false")).toUtf8();
}

} // namespace

TEST_F(WordPronunciationControllerTest, TabShowsBothListsAndTheirStates)
{
    ASSERT_TRUE(loadSnippet(tabSnippet(kPrivet, true), QSize(420, 640)));
    zt::runUntil([&] { return controller->allPronunciations().size() == 20 && !controller->isLoadingList(); });
    // The tab's header follows the list once its rows are laid out.
    zt::runUntil([&] { return zt::shownTexts(pages().root()).contains(QStringLiteral("20")); }, 5s);
    const QStringList texts = zt::shownTexts(pages().root());
    EXPECT_TRUE(texts.contains(QStringLiteral("用户发音")));
    EXPECT_TRUE(texts.contains(QStringLiteral("20")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("word_pronunciation-all-420.png"))));

    controller->switchTab(1);
    zt::runUntil([&] { return controller->myLoaded(); });
    zt::runUntil([&] { return zt::isShown(find(QStringLiteral("pronunciationUploadButton"))); }, 5s);
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("pronunciationUploadButton"))));
    EXPECT_TRUE(zt::shownTexts(pages().root()).contains(QStringLiteral("暂无我的发音")));
    // The microphones are icons of the icon font beside the texts, not emoji in them.
    EXPECT_TRUE(zt::shownTexts(pages().root()).contains(QStringLiteral("录制发音")));
    EXPECT_EQ(find(QStringLiteral("pronunciationUploadIcon"))->property("name").toString(), QStringLiteral("mic"));
    EXPECT_EQ(find(QStringLiteral("pronunciationEmptyIcon"))->property("name").toString(), QStringLiteral("mic_none"));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("word_pronunciation-mine-420.png"))));

    // The record button's check passes: the dialog opens; recording shows the elapsed time.
    QObject *dialog = pages().root()->findChild<QObject *>(QStringLiteral("pronunciationRecordingDialog"));
    ASSERT_TRUE(dialog);
    controller->requestRecording(find(QStringLiteral("tab")));
    zt::runUntil([&] { return dialog->property("opened").toBool(); });
    const auto dialogTexts = [dialog] { return zt::shownTexts(dialog->property("contentItem").value<QQuickItem *>()); };
    EXPECT_TRUE(dialogTexts().contains(QStringLiteral("点击开始录音")));
    ASSERT_TRUE(get(controller->startRecording()));
    time.advance(65s);
    EXPECT_TRUE(zt::runUntil([&] { return dialogTexts().contains(QStringLiteral("01:05")); }, 5s));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("word_pronunciation-recording-420.png"))));
    // Closing the dialog while recording throws the recording away.
    QMetaObject::invokeMethod(dialog, "close");
    zt::runUntil([&] { return !controller->isRecording(); });
    EXPECT_TRUE(recordingFiles().isEmpty());

    auth->isLoggedIn.setValue(false);
    EXPECT_TRUE(zt::runUntil([&] { return zt::shownTexts(pages().root()).contains(QStringLiteral("登录后分享发音")); }, 5s));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("pronunciationUploadButton"))));
}

// The panel asks for its word's recordings once it has been drawn, not while it is being made; a
// word changed after that is asked for at once, the same word again not at all.
TEST_F(WordPronunciationControllerTest, ThePanelLoadsAfterItsFirstFrameAndFollowsItsWord)
{
    QQmlComponent component(&pages().engine());
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport Zorkamo.Widgets\n" + tabSnippet(kPrivet, true), QUrl());
    std::unique_ptr<QQuickItem> host(qobject_cast<QQuickItem *>(component.create()));
    ASSERT_NE(host, nullptr) << component.errorString().toStdString();
    host->setParentItem(pages().window().contentItem());
    host->setSize(QSizeF(420, 640));
    EXPECT_FALSE(controller->currentWordId().has_value()) << "asked for while the panel was being made";
    pages().render();
    ASSERT_TRUE(zt::runUntil([&] { return controller->allPronunciations().size() == 20 && !controller->isLoadingList(); }));
    EXPECT_EQ(controller->currentWordId(), kPrivet);

    auto *tab = host->findChild<QQuickItem *>(QStringLiteral("tab"));
    ASSERT_NE(tab, nullptr);
    const int asked = backend.countFor(WordPronunciationApi::wordQueryPath);
    tab->setProperty("wordId", kKot);
    EXPECT_EQ(controller->currentWordId(), kKot) << "a new word is asked for at once";
    ASSERT_TRUE(zt::runUntil([&] { return controller->allPronunciations().size() == 5 && !controller->isLoadingList(); }));
    EXPECT_GT(backend.countFor(WordPronunciationApi::wordQueryPath), asked);
    const int afterKot = backend.countFor(WordPronunciationApi::wordQueryPath);
    tab->setProperty("wordId", kKot);
    zt::runUntil([] { return false; }, 200ms);
    EXPECT_EQ(backend.countFor(WordPronunciationApi::wordQueryPath), afterKot) << "the same word again";
}

// The list asks for the next page only once it is scrolled to its end, shows its indicator
// meanwhile, and stops when the last page is in.
TEST_F(WordPronunciationControllerTest, ScrollingTheTabToItsEndLoadsTheNextPage)
{
    ASSERT_TRUE(loadSnippet(tabSnippet(kPrivet, true), QSize(420, 640)));
    zt::runUntil([&] { return controller->allPronunciations().size() == 20 && !controller->isLoadingList(); });
    zt::runUntil([] { return false; }, 200ms);
    EXPECT_EQ(controller->allPronunciations().size(), 20);

    auto *list = find(QStringLiteral("pronunciationList"));
    ASSERT_NE(list, nullptr);
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    zt::runUntil([&] { return controller->allPronunciations().size() == 25; });
    EXPECT_EQ(controller->allPronunciations().size(), 25);
    EXPECT_EQ(list->property("count").toInt(), 25) << "the second page's rows follow the first page's";
    EXPECT_FALSE(controller->hasMoreAll());
    zt::runUntil([] { return false; }, 200ms);
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("pronunciationLoadingMore"))));
}

// Scrolled to its end while the next page fails, a list asks once, keeps its rows and its footer,
// and asks nothing more while it rests there; scrolled up and back to the end it asks again, and
// once the server answers the page comes in. Both tabs.
TEST_F(WordPronunciationControllerTest, AFailedNextPageIsAskedForAgainWhenTheEndComesBackIntoView)
{
    serveOwnRecordings(kPrivet, 25);
    ASSERT_TRUE(loadSnippet(tabSnippet(kPrivet, true), QSize(420, 640)));
    ASSERT_TRUE(zt::runUntil([&] { return controller->allLoaded() && controller->myLoaded() && !controller->isLoadingList(); }));
    QQuickItem *list = find(QStringLiteral("pronunciationList"));
    ASSERT_NE(list, nullptr);
    const auto rows = [&] { return list->property("count").toInt(); };
    const auto footerShown = [&] { return zt::isShown(find(QStringLiteral("pronunciationFooter"))); };
    const auto rest = [&] { zt::runUntil([&] { pages().render(); return false; }, 300ms); };
    const auto scrollToEnd = [&] {
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        pages().render();
    };
    const auto scrollToTop = [&] {
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        pages().render();
    };
    for (const int tab : {0, 1}) {
        SCOPED_TRACE(tab == 0 ? "all" : "mine");
        const QString path = tab == 0 ? WordPronunciationApi::wordQueryPath : WordPronunciationApi::myQueryPath;
        controller->switchTab(tab);
        ASSERT_TRUE(zt::runUntil([&] { pages().render(); return zt::isShown(list) && rows() == 20; }));
        scrollToTop();
        rest();
        const int asked = backend.countFor(path);

        backend.setFault(path, zt::StandInFault{.status = 500, .body = QByteArray(R"({"code":5000,"message":"服务器错误"})")});
        scrollToEnd();
        ASSERT_TRUE(zt::runUntil([&] { return backend.countFor(path) == asked + 1 && !controller->isLoadingMore(); }));
        rest();
        EXPECT_EQ(backend.countFor(path), asked + 1) << "asked again while the list rests at its end";
        EXPECT_EQ(rows(), 20);
        EXPECT_TRUE(footerShown());

        scrollToTop();
        rest();
        EXPECT_EQ(backend.countFor(path), asked + 1);
        scrollToEnd();
        ASSERT_TRUE(zt::runUntil([&] { return backend.countFor(path) == asked + 2 && !controller->isLoadingMore(); }));
        rest();
        EXPECT_EQ(backend.countFor(path), asked + 2);
        EXPECT_EQ(rows(), 20);
        EXPECT_TRUE(footerShown());

        backend.clearFaults();
        scrollToTop();
        scrollToEnd();
        ASSERT_TRUE(zt::runUntil([&] { return rows() == 25; }));
        rest();
        EXPECT_EQ(backend.countFor(path), asked + 3);
        EXPECT_FALSE(footerShown()) << "the last page is in";
    }
}

// A panel that shows every row (inside an outer scroll view) has the end of its list in view: it
// asks for the next page as each page comes in. One that failed is asked for once, not again while
// the panel rests, and again when the tab is shown anew.
TEST_F(WordPronunciationControllerTest, APanelShowingEveryRowAsksForAFailedPageOnceUntilItsTabIsShownAgain)
{
    serveOwnRecordings(kPrivet, 25);
    ASSERT_TRUE(loadSnippet(tabSnippet(kPrivet, false), QSize(420, 640)));
    QQuickItem *list = find(QStringLiteral("pronunciationList"));
    ASSERT_NE(list, nullptr);
    const auto rows = [&] { return list->property("count").toInt(); };
    const auto footerShown = [&] { return zt::isShown(find(QStringLiteral("pronunciationFooter"))); };
    const auto rest = [&] { zt::runUntil([&] { pages().render(); return false; }, 300ms); };
    const auto showTab = [&](int tab) {
        controller->switchTab(tab);
        pages().render();
    };
    const QString path = WordPronunciationApi::myQueryPath;
    ASSERT_TRUE(zt::runUntil([&] { pages().render(); return rows() == 25; })) << "both pages of everyone's, unscrolled";
    EXPECT_FALSE(footerShown());

    backend.setFault(path, zt::StandInFault{.status = 500, .body = QByteArray(R"({"code":5000,"message":"服务器错误"})")});
    const int asked = backend.countFor(path);
    showTab(1);
    ASSERT_TRUE(zt::runUntil([&] { return backend.countFor(path) == asked + 1 && !controller->isLoadingMore(); }));
    rest();
    EXPECT_EQ(backend.countFor(path), asked + 1) << "asked again while the panel rests";
    EXPECT_EQ(rows(), 20);
    EXPECT_TRUE(footerShown());

    showTab(0);
    showTab(1);
    ASSERT_TRUE(zt::runUntil([&] { return backend.countFor(path) == asked + 2 && !controller->isLoadingMore(); }));
    rest();
    EXPECT_EQ(backend.countFor(path), asked + 2);
    EXPECT_EQ(rows(), 20);

    backend.clearFaults();
    showTab(0);
    showTab(1);
    ASSERT_TRUE(zt::runUntil([&] { pages().render(); return rows() == 25; }));
    EXPECT_FALSE(footerShown());
}

using PronunciationItemViewTest = zt::FeatureTest;

// The own recording's "more" button names itself while the pointer rests on it.
TEST_F(PronunciationItemViewTest, OwnRecordingMoreButtonHasItsTooltip)
{
    QQuickItem *row = loadSnippet(R"qml(import Zorkamo.WordPronunciation
PronunciationItem {
    width: 360
    inOwnList: true
    item: ({ id: 7, userId: "1", displayName: "小熊", isMine: true, uploadTimeText: "12-28 10:00" })
})qml", QSize(400, 200));
    ASSERT_NE(row, nullptr);
    QQuickItem *more = zt::findItem(row, QStringLiteral("pronunciationMoreButton"));
    ASSERT_TRUE(zt::isShown(more));
    const QPoint over = more->mapToScene(QPointF(more->width() / 2, more->height() / 2)).toPoint();
    QTest::mouseMove(&pages().window(), over - QPoint(30, 0));
    QTest::mouseMove(&pages().window(), over);
    QObject *tip = nullptr;
    ASSERT_TRUE(zt::runUntil([&] {
        pages().render();
        for (QQuickItem *layer : pages().window().contentItem()->childItems())
            if (layer->inherits("QQuickOverlay"))
                for (QQuickItem *popupItem : layer->childItems())
                    if (popupItem->parent() && popupItem->parent()->inherits("QQuickToolTip")
                        && popupItem->parent()->property("visible").toBool())
                        tip = popupItem->parent();
        return tip != nullptr;
    }, 2s));
    EXPECT_EQ(tip->property("text").toString(), QStringLiteral("更多操作"));
}

namespace {

// Clicks the middle of `item` in the harness's window.
void click(zt::PageHarness &pages, QQuickItem *item)
{
    ASSERT_NE(item, nullptr);
    pages.render();
    QTest::mouseClick(&pages.window(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

} // namespace

// Several panels share the controller (a flash card's back behind the one on top, a drawer over a
// stage): the record button opens the dialog of its own panel only.
TEST_F(WordPronunciationControllerTest, TheRecordButtonOpensTheDialogOfItsOwnPanelOnly)
{
    QQuickItem *root = loadSnippet(QStringLiteral(R"(
import Zorkamo.WordPronunciation
Column {
    WordPronunciationTab { objectName: "front"; width: 400; height: 300; wordId: "%1"; word: "кот" }
    WordPronunciationTab { objectName: "behind"; width: 400; height: 300; wordId: "%1"; word: "кот" }
})").arg(kKot).toUtf8(), QSize(420, 640));
    ASSERT_NE(root, nullptr);
    zt::runUntil([&] { return controller->allLoaded() && !controller->isLoadingList(); });
    controller->switchTab(1);
    zt::runUntil([&] { return controller->myLoaded() && !controller->isLoadingList(); });
    QQuickItem *front = zt::findItem(root, QStringLiteral("front"));
    QQuickItem *behind = zt::findItem(root, QStringLiteral("behind"));
    ASSERT_TRUE(front && behind);
    QQuickItem *button = zt::findItem(front, QStringLiteral("pronunciationUploadButton"));
    ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(button); }, 5s));
    click(pages(), button);
    QObject *frontDialog = front->findChild<QObject *>(QStringLiteral("pronunciationRecordingDialog"));
    QObject *behindDialog = behind->findChild<QObject *>(QStringLiteral("pronunciationRecordingDialog"));
    ASSERT_TRUE(frontDialog && behindDialog);
    EXPECT_TRUE(zt::runUntil([&] { return frontDialog->property("opened").toBool(); }, 5s));
    zt::runUntil([] { return false; }, 100ms);
    EXPECT_FALSE(behindDialog->property("visible").toBool()) << "the other panel's dialog stays shut";

    // The open dialog holds the keys: Escape and Back close it.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
        if (!frontDialog->property("opened").toBool()) {
            click(pages(), button);
            ASSERT_TRUE(zt::runUntil([&] { return frontDialog->property("opened").toBool(); }, 5s)) << key;
        }
        QTest::keyClick(&pages().window(), key);
        EXPECT_TRUE(zt::runUntil([&] { return !frontDialog->property("visible").toBool(); }, 5s)) << key << ": closed";
    }
}

// The delete confirmation: Escape and Back close it and delete nothing; "删除" deletes the
// recording it was opened for, even when an upload has put a new one above it meanwhile.
TEST_F(WordPronunciationControllerTest, TheDeleteConfirmationTakesItsKeysAndDeletesTheRecordingItWasOpenedFor)
{
    run(controller->initWordPronunciations(kKot));
    ASSERT_TRUE(get(controller->startRecording()));
    time.advance(2s);
    run(controller->finishRecordingAndUpload());
    ASSERT_EQ(controller->myPronunciations().size(), 1);
    const auto first = controller->myPronunciations().first();

    QQuickItem *root = loadSnippet(tabSnippet(kKot, true), QSize(420, 640));
    ASSERT_NE(root, nullptr);
    attachOverlay();
    controller->switchTab(1);
    QObject *dialog = root->findChild<QObject *>(QStringLiteral("pronunciationDeleteDialog"));
    ASSERT_NE(dialog, nullptr);
    const auto openDialog = [&] {
        QQuickItem *more = nullptr;
        zt::runUntil([&] { return zt::isShown(more = find(QStringLiteral("pronunciationMoreButton"))); }, 5s);
        click(pages(), more);
        return zt::runUntil([&] { return dialog->property("opened").toBool(); }, 5s);
    };
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
        ASSERT_TRUE(openDialog()) << key;
        QTest::keyClick(&pages().window(), key);
        EXPECT_TRUE(zt::runUntil([&] { return !dialog->property("visible").toBool(); }, 5s)) << key << ": closed";
        EXPECT_EQ(controller->myPronunciations().size(), 1) << key << ": nothing deleted";
    }

    ASSERT_TRUE(openDialog());
    ASSERT_TRUE(get(controller->startRecording()));
    time.advance(3s);
    run(controller->finishRecordingAndUpload());
    ASSERT_EQ(controller->myPronunciations().size(), 2);
    ASSERT_NE(controller->myPronunciations().first().id, first.id) << "the new recording stands first";
    const auto second = controller->myPronunciations().first();
    QQuickItem *confirm = nullptr;
    for (QQuickItem *item : zt::findItems(pages().window().contentItem(), QStringLiteral("deleteConfirmButton")))
        confirm = item;
    click(pages(), confirm);
    ASSERT_TRUE(zt::runUntil([&] { return controller->myPronunciations().size() == 1; }, 5s));
    EXPECT_EQ(controller->myPronunciations().first().id, second.id) << "the recording asked about is the one deleted";
}

// The dialog closed while its start still waits for the playing recording to stop: the
// microphone does not open behind the closed dialog.
TEST_F(WordPronunciationControllerTest, ADialogClosedWhileItsRecordingStartsNeverOpensTheMicrophone)
{
    QQuickItem *root = loadSnippet(tabSnippet(kKot, true), QSize(420, 640));
    ASSERT_NE(root, nullptr);
    zt::runUntil([&] { return controller->allLoaded() && !controller->isLoadingList(); });
    controller->switchTab(1);
    zt::runUntil([&] { return controller->myLoaded() && !controller->isLoadingList(); });
    QObject *dialog = root->findChild<QObject *>(QStringLiteral("pronunciationRecordingDialog"));
    ASSERT_NE(dialog, nullptr);
    const auto openDialog = [&] {
        QQuickItem *button = zt::findItem(root, QStringLiteral("pronunciationUploadButton"));
        zt::runUntil([&] { return zt::isShown(button); }, 5s);
        click(pages(), button);
        return zt::runUntil([&] { return dialog->property("opened").toBool(); }, 5s);
    };
    const auto tapStart = [&] {
        QQuickItem *start = nullptr;
        zt::runUntil([&] { return zt::isShown(start = find(QStringLiteral("recordingStartButton"))); }, 5s);
        click(pages(), start);
    };
    ASSERT_TRUE(openDialog());
    run(controller->playPronunciation(controller->allPronunciations().first()));
    ASSERT_TRUE(zt::runUntil([&] { return player->isPlaying.value(); }, 5s));
    tapStart();
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    ASSERT_TRUE(zt::runUntil([&] { return !dialog->property("visible").toBool(); }, 5s));
    time.advance(300ms);
    zt::runUntil([] { return false; }, 50ms);
    EXPECT_FALSE(controller->isRecording());
    EXPECT_EQ(recorder->starts, 0);
    EXPECT_TRUE(recordingFiles().isEmpty());

    // Opened again, the dialog records as before.
    ASSERT_TRUE(openDialog());
    tapStart();
    EXPECT_TRUE(zt::runUntil([&] { return controller->isRecording(); }, 5s));
    EXPECT_EQ(recorder->starts, 1);
}

// A panel taken down while its dialog records (its page or slot torn down under the open dialog)
// takes the recording with it: the shared controller is left idle and no file stays behind. A
// panel whose dialog is shut going away leaves the other panel's recording alone.
TEST_F(WordPronunciationControllerTest, APanelTakenDownWhileItsDialogRecordsThrowsTheRecordingAway)
{
    QQuickItem *root = loadSnippet(QStringLiteral(R"(
import Zorkamo.WordPronunciation
Column {
    WordPronunciationTab { objectName: "front"; width: 400; height: 300; wordId: "%1"; word: "кот" }
    WordPronunciationTab { objectName: "behind"; width: 400; height: 300; wordId: "%1"; word: "кот" }
})").arg(kKot).toUtf8(), QSize(420, 640));
    ASSERT_NE(root, nullptr);
    zt::runUntil([&] { return controller->allLoaded() && !controller->isLoadingList(); });
    controller->switchTab(1);
    zt::runUntil([&] { return controller->myLoaded() && !controller->isLoadingList(); });
    QQuickItem *front = zt::findItem(root, QStringLiteral("front"));
    ASSERT_NE(front, nullptr);
    QObject *dialog = front->findChild<QObject *>(QStringLiteral("pronunciationRecordingDialog"));
    ASSERT_NE(dialog, nullptr);
    QQuickItem *button = zt::findItem(front, QStringLiteral("pronunciationUploadButton"));
    ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(button); }, 5s));
    click(pages(), button);
    ASSERT_TRUE(zt::runUntil([&] { return dialog->property("opened").toBool(); }, 5s));
    click(pages(), shownItem("recordingStartButton"));
    time.advance(1s);
    ASSERT_TRUE(zt::runUntil([&] { return controller->isRecording(); }, 5s)) << toasts.join(u'\n').toStdString();
    ASSERT_EQ(recordingFiles().size(), 1);

    delete zt::findItem(root, QStringLiteral("behind"));
    zt::runUntil([] { return false; }, 50ms);
    EXPECT_TRUE(controller->isRecording()) << "a shut dialog going away keeps the other one's recording";
    EXPECT_EQ(recordingFiles().size(), 1);

    delete front;
    zt::runUntil([&] { return !controller->isRecording(); }, 2s);
    EXPECT_FALSE(controller->isRecording());
    EXPECT_TRUE(recordingFiles().isEmpty());
    EXPECT_EQ(controller->recordingSeconds(), 0);
}

// "完成录音" hands the take to the upload: a second tap on it while the microphone still closes
// its file, or the dialog's × meanwhile, neither throws the take away nor closes the dialog
// before the upload is done; the take is uploaded once and the dialog then closes.
TEST_F(WordPronunciationControllerTest, TheTakeBeingFinishedSurvivesASecondTapOrAClose)
{
    QObject *dialog = ownTabsRecordingDialog();
    ASSERT_NE(dialog, nullptr);
    for (const char *second : {"finishRecordingButton", "recordingDialogClose"}) {
        SCOPED_TRACE(second);
        toasts.clear();
        const int before = backend.countFor(WordPronunciationApi::uploadPath);
        click(pages(), shownItem("pronunciationUploadButton"));
        ASSERT_TRUE(zt::runUntil([&] { return dialog->property("opened").toBool(); }, 5s));
        click(pages(), shownItem("recordingStartButton"));
        // A start may first wait for what plays to stop.
        time.advance(1s);
        ASSERT_TRUE(zt::runUntil([&] { return controller->isRecording(); }, 5s)) << toasts.join(u'\n').toStdString();
        time.advance(3s);
        recorder->stopTakes = 500ms;
        click(pages(), shownItem("finishRecordingButton"));
        click(pages(), shownItem(second));
        zt::runUntil([] { return false; }, 50ms);
        if (QByteArray(second) == "finishRecordingButton")
            EXPECT_TRUE(dialog->property("opened").toBool()) << "open until the upload is done";
        time.advance(600ms);
        ASSERT_TRUE(zt::runUntil([&] { return toasts.contains(QStringLiteral("上传成功，等待审核")); }, 5s))
            << toasts.join(u'\n').toStdString();
        zt::runUntil([] { return false; }, 100ms);
        EXPECT_EQ(backend.countFor(WordPronunciationApi::uploadPath), before + 1);
        EXPECT_FALSE(toasts.contains(QStringLiteral("录音文件不存在"))) << toasts.join(u'\n').toStdString();
        EXPECT_TRUE(zt::runUntil([&] { return !dialog->property("visible").toBool(); }, 5s));
        EXPECT_FALSE(controller->isRecording());
        // The take is deleted once its upload has answered and the list is read again.
        EXPECT_TRUE(zt::runUntil([&] { return recordingFiles().isEmpty(); }, 5s)) << recordingFiles().join(u' ').toStdString();
        recorder->stopTakes = 0ms;
        // Past the repeat window of toasts, so that the next success shows again.
        time.advance(6s);
    }
}

// "完成录音" tapped, and the dialog dismissed while the microphone still closes its file and the
// record button opened it again: the take is still uploaded and told, but its end leaves the
// dialog opened since alone (it stays open, ready for the next take).
TEST_F(WordPronunciationControllerTest, AnUploadEndingAfterItsDialogWentLeavesTheNextOpeningOpen)
{
    QObject *dialog = ownTabsRecordingDialog();
    ASSERT_NE(dialog, nullptr);
    const auto openDialog = [&] {
        click(pages(), shownItem("pronunciationUploadButton"));
        return zt::runUntil([&] { return dialog->property("opened").toBool(); }, 5s);
    };
    struct Dismissal
    {
        const char *what;
        std::function<void()> dismiss;
    };
    const Dismissal dismissals[] = {
        {"Escape", [&] { QTest::keyClick(&pages().window(), Qt::Key_Escape); }},
        {"the close button", [&] { click(pages(), shownItem("recordingDialogClose")); }},
        {"a tap outside", [&] { QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPoint(4, 4)); }},
    };
    for (const Dismissal &d : dismissals) {
        SCOPED_TRACE(d.what);
        toasts.clear();
        const int before = backend.countFor(WordPronunciationApi::uploadPath);
        ASSERT_TRUE(openDialog());
        click(pages(), shownItem("recordingStartButton"));
        time.advance(1s);
        ASSERT_TRUE(zt::runUntil([&] { return controller->isRecording(); }, 5s)) << toasts.join(u'\n').toStdString();
        time.advance(3s);
        recorder->stopTakes = 500ms;
        click(pages(), shownItem("finishRecordingButton"));
        d.dismiss();
        ASSERT_TRUE(zt::runUntil([&] { return !dialog->property("visible").toBool(); }, 5s));

        ASSERT_TRUE(openDialog());
        time.advance(600ms);
        ASSERT_TRUE(zt::runUntil([&] { return toasts.contains(QStringLiteral("上传成功，等待审核")); }, 5s))
            << toasts.join(u'\n').toStdString();
        EXPECT_EQ(backend.countFor(WordPronunciationApi::uploadPath), before + 1) << "the take was uploaded";
        zt::runUntil([] { return false; }, 100ms);
        EXPECT_TRUE(dialog->property("opened").toBool()) << "the late upload closes no later opening";
        EXPECT_TRUE(zt::isShown(shownItem("recordingStartButton"))) << "ready for the next take";
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        ASSERT_TRUE(zt::runUntil([&] { return !dialog->property("visible").toBool(); }, 5s));
        recorder->stopTakes = 0ms;
        // Past the repeat window of toasts, so that the next success shows again.
        time.advance(6s);
    }
}

// On a short window (a phone held sideways, a low desktop window) the dialog is no taller than the
// window: its body scrolls, so that the start button, then 重录 and 完成录音, come into reach with a
// drag, opened at that size or with the window made short while it is open; 重录 takes its tap.
TEST_F(WordPronunciationControllerTest, OnAShortWindowTheRecordingDialogsButtonsComeIntoReach)
{
    QObject *dialog = ownTabsRecordingDialog();
    ASSERT_NE(dialog, nullptr);
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
            zt::resizeScreen(pages(), whileOpen ? QSize(420, 640) : size);
            ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "open"));
            ASSERT_TRUE(zt::runUntil([&] { return dialog->property("opened").toBool(); }, 5s));
            if (whileOpen)
                zt::resizeScreen(pages(), size);
            pages().render();
            auto *body = dialog->property("contentItem").value<QQuickItem *>();
            ASSERT_NE(body, nullptr);
            const auto settle = [] { zt::runUntil([] { return false; }, 400ms); };
            EXPECT_TRUE(zt::wholeInSight(shownItem("recordingDialogClose"))) << "the dialog shows from its title";
            QQuickItem *start = shownItem("recordingStartButton");
            ASSERT_TRUE(zt::dragIntoSight(pages(), body, start, settle)) << "the start button comes into reach";
            click(pages(), start);
            time.advance(1s);
            ASSERT_TRUE(zt::runUntil([&] { return controller->isRecording(); }, 5s)) << toasts.join(u'\n').toStdString();
            pages().render();
            QQuickItem *finish = shownItem("finishRecordingButton");
            QQuickItem *again = shownItem("reRecordButton");
            EXPECT_TRUE(zt::dragIntoSight(pages(), body, finish, settle)) << "完成录音 comes into reach";
            EXPECT_TRUE(zt::wholeInSight(again)) << "重录 comes into reach";
            click(pages(), again);
            EXPECT_TRUE(zt::runUntil([&] { return !controller->isRecording(); }, 5s)) << "重录 takes its tap";
            QTest::keyClick(&pages().window(), Qt::Key_Escape);
            ASSERT_TRUE(zt::runUntil([&] { return !dialog->property("visible").toBool(); }, 5s));
        }
    }
}

// While recording, the elapsed time and both buttons read whole on a phone and a desktop window at
// the normal and the largest text size: the figures of the time stand apart, each as wide as it is
// drawn, and neither "重录" nor "完成录音" is cut.
TEST_F(WordPronunciationControllerTest, TheRecordingFaceReadsWholeAtEveryTextSize)
{
    QObject *dialog = ownTabsRecordingDialog();
    ASSERT_NE(dialog, nullptr);
    const struct
    {
        QSize window;
        double scale;
    } looks[] = {{QSize(360, 760), 1.0}, {QSize(360, 760), 1.6}, {QSize(1280, 800), 1.6}};
    for (const auto &look : looks) {
        SCOPED_TRACE(testing::Message() << look.window.width() << " px at " << look.scale);
        zt::resizeScreen(pages(), look.window);
        ASSERT_TRUE(zt::setTextScale(pages(), look.scale));
        ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "open"));
        ASSERT_TRUE(zt::runUntil([&] { return dialog->property("opened").toBool(); }, 5s));
        pages().render();
        click(pages(), shownItem("recordingStartButton"));
        time.advance(1s);
        ASSERT_TRUE(zt::runUntil([&] { return controller->isRecording(); }, 5s)) << toasts.join(u'\n').toStdString();
        pages().render();
        QQuickItem *elapsed = shownItem("recordingElapsed");
        ASSERT_NE(elapsed, nullptr);
        int figures = 0;
        for (QQuickItem *figure : elapsed->childItems()) {
            if (!figure->isVisible() || figure->objectName() != QLatin1String("recordingElapsedFigure"))
                continue;
            ++figures;
            EXPECT_GE(figure->width() + 0.5, figure->implicitWidth())
                << "\"" << figure->property("text").toString().toStdString() << "\" is drawn " << figure->implicitWidth()
                << " px wide in a cell of " << figure->width();
        }
        EXPECT_EQ(figures, 5) << "MM:SS";
        for (const char *name : {"reRecordButton", "finishRecordingButton"})
            EXPECT_TRUE(zt::clippedTexts(shownItem(name)).isEmpty()) << name;
        // A third of the row for "重录" where its label fits in it, the rest for "完成录音".
        if (look.scale == 1.0)
            EXPECT_NEAR(shownItem("finishRecordingButton")->width(), 2 * shownItem("reRecordButton")->width(), 1.0);
        click(pages(), shownItem("reRecordButton"));
        ASSERT_TRUE(zt::runUntil([&] { return !controller->isRecording(); }, 5s));
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        ASSERT_TRUE(zt::runUntil([&] { return !dialog->property("visible").toBool(); }, 5s));
    }
}

// In a box of limited height a pull past the top of the list asks for its first page again and
// shows the refresh until that page is in; inside an outer scroll view the list has no pull.
TEST_F(WordPronunciationControllerTest, APullRefreshesTheListInABoundedPanelOnly)
{
    for (const bool bounded : {true, false}) {
        SCOPED_TRACE(bounded);
        QQuickItem *root = loadSnippet(tabSnippet(kKot, bounded), QSize(420, 640));
        ASSERT_NE(root, nullptr);
        zt::runUntil([&] { return controller->allLoaded() && !controller->isLoadingList(); });
        QQuickItem *list = find(QStringLiteral("pronunciationList"));
        ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(list); }, 5s));
        QQuickItem *control = find(QStringLiteral("pronunciationRefresh"));
        auto *refresh = control ? control->findChild<RefreshControlState *>() : nullptr;
        if (!bounded) {
            EXPECT_EQ(refresh, nullptr);
            EXPECT_FALSE(list->property("interactive").toBool());
            continue;
        }
        ASSERT_NE(refresh, nullptr);
        const double top = list->property("originY").toDouble() - list->property("topMargin").toDouble();
        const int asked = backend.countFor(WordPronunciationApi::wordQueryPath);
        list->setProperty("contentY", top - 120);
        EXPECT_TRUE(refresh->refreshing());
        ASSERT_TRUE(zt::runUntil([&] { return !refresh->refreshing(); }, 5s));
        EXPECT_EQ(backend.countFor(WordPronunciationApi::wordQueryPath), asked + 1);
        EXPECT_EQ(controller->allPronunciations().size(), 5);
    }
}

// Half a second after an upload the new recording plays, for a learner who has done nothing
// since. One who has tapped another recording meanwhile keeps hearing it; one who has gone on to
// another word hears nothing of the word left.
TEST_F(WordPronunciationControllerTest, TheNewRecordingPlaysOnlyIfNothingElseWasStartedSinceTheUpload)
{
    struct Case
    {
        const char *name;
        bool tapsAnother;
        bool opensAnotherWord;
    };
    for (const Case c : {Case{"taps another recording", true, false}, Case{"opens another word", false, true}}) {
        SCOPED_TRACE(c.name);
        run(controller->initWordPronunciations(kKot));
        ASSERT_TRUE(get(controller->startRecording()));
        time.advance(5s);
        toasts.clear();
        run(controller->finishRecordingAndUpload());
        ASSERT_TRUE(zt::runUntil([&] { return toasts.contains(QStringLiteral("上传成功，等待审核")); }, 5s));
        ASSERT_FALSE(controller->myPronunciations().isEmpty());
        const auto own = controller->myPronunciations().first();
        std::optional<qint64> heard;
        const auto listed = controller->allPronunciations().first();
        if (c.tapsAnother) {
            run(controller->playPronunciation(listed));
            ASSERT_EQ(controller->playingId(), listed.id);
            heard = listed.id;
        }
        if (c.opensAnotherWord)
            run(controller->initWordPronunciations(kPrivet));
        const qsizetype playedBefore = playback ? playback->played.size() : 0;
        time.advance(600ms);
        zt::runUntil([] { return false; }, 100ms);
        EXPECT_EQ(controller->playingId(), heard) << "the upload's playback does not take over";
        EXPECT_EQ(playback ? playback->played.size() : 0, playedBefore);
        if (c.tapsAnother)
            run(controller->playPronunciation(listed)); // a second tap stops it
    }
}

// A deletion the server answers after the learner went on to another word still takes the
// recording out of the word it belonged to: coming back to that word shows it gone.
TEST_F(WordPronunciationControllerTest, ARecordingDeletedWhileAnotherWordIsShownStaysGoneFromItsWord)
{
    run(controller->initWordPronunciations(kKot));
    ASSERT_TRUE(get(controller->startRecording()));
    time.advance(2s);
    run(controller->finishRecordingAndUpload());
    ASSERT_EQ(controller->myPronunciations().size(), 1);
    const WordPronunciationModel own = controller->myPronunciations().first();
    time.advance(600ms);
    zt::runUntil([] { return false; }, 50ms);

    backend.setFault(WordPronunciationApi::deletePath, zt::StandInFault{.hold = true, .times = 1});
    auto deletion = controller->deletePronunciation(own);
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    run(controller->initWordPronunciations(kPrivet));
    backend.releaseHeld();
    run(std::move(deletion));

    const int asked = backend.countFor(WordPronunciationApi::myQueryPath);
    run(controller->initWordPronunciations(kKot));
    EXPECT_EQ(backend.countFor(WordPronunciationApi::myQueryPath), asked) << "the word's own list comes from its cache";
    for (const WordPronunciationModel &shown : controller->myPronunciations())
        EXPECT_NE(shown.id, own.id) << "the deleted recording is not shown again";
}
