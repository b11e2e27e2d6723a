#pragma once

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"
#include "global/upload/file_upload_utils.h"
#include "services/user_statistics/learning_milestone_service.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace zf {
class Binding;
class Middleware;
}

// The developer page's settings: the local test server the host switch offers beside the
// production backend. A deployment (or a test) replaces it in the container's instance; the
// environment may name it (ZORKAMO_DEV_TEST_SERVER_URL).
struct DevSettings
{
    QString testServerUrl = QStringLiteral("http://127.0.0.1:9000");
    static constexpr const char *testServerVariable = "ZORKAMO_DEV_TEST_SERVER_URL";
    static DevSettings &settings();
};

// The state and the manual tests of the developer page. Nothing here runs by itself beyond what
// onInit loads. No token, key or password is shown; log texts are shown and shared masked.
class DevController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // The log files as rows of name and path, newest change first.
    Q_PROPERTY(QAbstractItemModel *logFiles READ logFilesModel CONSTANT)
    Q_PROPERTY(bool hasLogFiles READ hasLogFiles NOTIFY logFilesChanged)
    Q_PROPERTY(bool isLoadingLog READ isLoadingLog NOTIFY logTextChanged)
    Q_PROPERTY(QString logText READ logText NOTIFY logTextChanged)
    Q_PROPERTY(QString versionName READ versionName NOTIFY versionChanged)
    Q_PROPERTY(QString buildNumber READ buildNumber NOTIFY versionChanged)
    // What draws the window and why (the host's choice at start).
    Q_PROPERTY(QString sceneGraph READ sceneGraph CONSTANT)
    Q_PROPERTY(QString baseUrl READ baseUrl NOTIFY hostChanged)
    Q_PROPERTY(QVariantList hostSelection READ hostSelection NOTIFY hostChanged)
    Q_PROPERTY(QString localIpv4 READ localIpv4 NOTIFY localIpv4Changed)
    Q_PROPERTY(QString ttsTestResult READ ttsTestResult NOTIFY ttsChanged)
    Q_PROPERTY(bool isTestingTts READ isTestingTts NOTIFY ttsChanged)
    // [{text, error}]: the speech service's status lines.
    // The speech status lines: text, error.
    Q_PROPERTY(QAbstractItemModel *ttsStatusLines READ ttsStatusLinesModel CONSTANT)
    Q_PROPERTY(bool holidayDebugMode READ holidayDebugMode NOTIFY holidayChanged)
    Q_PROPERTY(QString currentHolidayName READ currentHolidayName NOTIFY holidayChanged)
    Q_PROPERTY(QStringList holidayChips READ holidayChips CONSTANT)
    // The picture of the upload test, "" before one was picked.
    Q_PROPERTY(QString pickedImagePath READ pickedImagePath NOTIFY pickedImageChanged)
    // The signed-in user's avatar address, shown until a picture is picked; "" without one.
    Q_PROPERTY(QString userAvatar READ userAvatar NOTIFY userAvatarChanged)

public:
    static inline const QString tag = QStringLiteral("DevController");
    static inline const QString noIpv4 = QStringLiteral("未找到有效IPv4");
    static inline const QString ipv4Failed = QStringLiteral("未获取到ipv4信息-失败");

    explicit DevController(QObject *parent = nullptr);

    void onInit() override;

    QVariantList logFiles() const;
    QAbstractItemModel *logFilesModel() { return &m_logFilesModel; }
    bool hasLogFiles() const { return !m_logFileList.isEmpty(); }
    // The log folder's entries (full paths), newest change first.
    const QStringList &logFileList() const { return m_logFileList; }
    QString versionName() const { return m_versionName; }
    QString buildNumber() const { return m_buildNumber; }
    static QString sceneGraph();
    QString baseUrl() const;
    QVariantList hostSelection() const;
    QList<bool> hostFlags() const { return m_hostSelection; }
    QString localIpv4() const { return m_localIpv4; }
    QString ttsTestResult() const { return m_ttsTestResult; }
    bool isTestingTts() const { return m_isTestingTts; }
    QVariantList ttsStatusLines() const;
    QAbstractItemModel *ttsStatusLinesModel() { return &m_ttsStatusLinesModel; }
    bool holidayDebugMode() const;
    QString currentHolidayName() const;
    QStringList holidayChips() const;

    QCoro::Task<void> loadVersionInfo();
    QCoro::Task<void> getFileLogList();
    QCoro::Task<void> clearLogCache();

    // The host switch: 0 the local test server, 1 the production backend. Only https addresses
    // and plain http on this machine (loopback) are taken: every request carries the session token,
    // which plain http to another machine would send in the clear. Another address is refused with
    // a toast and nothing changes. Answers whether it switched.
    Q_INVOKABLE bool switchHost(int index);
    // https with a host, or http to a loopback host.
    static bool isAllowedBaseUrl(const QString &url);

    // The interfaces' IPv4 addresses (loopback left out) as "name:address/" one after the other.
    Q_INVOKABLE QString getLocalIpv4();
    using InterfaceAddresses = QList<std::pair<QString, QList<QHostAddress>>>;
    static QString describeIpv4(const InterfaceAddresses &interfaces);
    // The machine's interfaces and their addresses, link-local ones left out; replaceable in tests.
    static InterfaceAddresses machineInterfaces();
    std::function<InterfaceAddresses()> listInterfaces = machineInterfaces;

    // The log file's text, masked; "null" when it cannot be read or is not one of the log folder's.
    Q_INVOKABLE QString readLog(const QString &path) const;
    // A file's whole text read as UTF-8; nothing when it cannot be read or is not valid UTF-8.
    // Runs on any thread.
    static std::optional<QString> readUtf8(const QString &path);
    // The log page's text: loadLog reads the file off the UI thread (isLoadingLog meanwhile) and
    // then shows what readLog gives. Opening another log drops the answer of the one before.
    bool isLoadingLog() const { return m_loadingLog; }
    QString logText() const { return m_logText; }
    Q_INVOKABLE void loadLog(const QString &path);
    QCoro::Task<void> _loadLog(QString path);
    // How loadLog reads a file: readUtf8 on a worker thread; replaceable in tests.
    static QCoro::Task<std::optional<QString>> readUtf8InWorker(QString path);
    std::function<QCoro::Task<std::optional<QString>>(QString)> readLogFile = readUtf8InWorker;
    Q_INVOKABLE void jumpToLogPage(const QString &path);
    // Shares a masked copy of the log file.
    Q_INVOKABLE void shareLogFile(const QString &path);
    Q_INVOKABLE void requestClearLogCache();
    // Session tokens, user ids, passwords and keys in a log text read "***".
    static QString maskedLog(const QString &text);

    Q_INVOKABLE void clearSpData();
    Q_INVOKABLE void jumpToTestInputPage();
    Q_INVOKABLE void jumpToTtsTestPage();

    QCoro::Task<void> testTtsService();
    QCoro::Task<void> playTtsAudio(QString text, QString language);
    QCoro::Task<void> clearAudioCache();
    QVariantMap getAudioCacheStats() const;
    Q_INVOKABLE void requestTtsTest();
    Q_INVOKABLE void requestPlay(const QString &text, const QString &language);
    Q_INVOKABLE void requestClearAudioCache();

    Q_INVOKABLE void setHolidayDebugMode(bool on);
    Q_INVOKABLE void selectHolidayChip(int index);

    Q_INVOKABLE void triggerFireworks();
    Q_INVOKABLE void triggerHeartRain();
    Q_INVOKABLE void triggerSnowRain();
    Q_INVOKABLE void triggerDancingBear();
    Q_INVOKABLE void triggerHolidayBanner();
    Q_INVOKABLE void triggerCheckInSuccessHaptic();
    // Confetti over the whole window for two seconds.
    Q_INVOKABLE void triggerCheckInConfetti();
    static constexpr auto confettiDuration = std::chrono::seconds(2);

    // The milestone dialog tests over the me tab's dialog and queue.
    static QList<LearningMilestone> testMilestones(); // test_single, test_1, test_2, test_3
    QCoro::Task<void> testSingleMilestoneDialog();
    Q_INVOKABLE void requestSingleMilestoneDialog();
    Q_INVOKABLE void testMultipleMilestoneDialogs();
    Q_INVOKABLE void clearMilestoneQueue();

    // The image upload test: the page's picker hands the chosen file here (a local file address);
    // a cancelled pick changes nothing.
    Q_INVOKABLE void onImagePicked(const QUrl &file);
    const PickedFile &pickedImage() const { return m_pickedImage; }
    QString pickedImagePath() const { return m_pickedImage.path; }
    QString userAvatar() const;
    // Compresses the picked picture when that makes it smaller and sends it; without a picked
    // picture it says so and sends nothing.
    QCoro::Task<ImgUrlBean> startUploadImg();
    Q_INVOKABLE void requestUpload();
    Q_INVOKABLE void openCheckIn();
    Q_INVOKABLE void openCheckInPosterPage();
    QCoro::Task<void> testCheckInPoster();
    Q_INVOKABLE void requestCheckInPoster();

signals:
    void logFilesChanged();
    void logTextChanged();
    void versionChanged();
    void hostChanged();
    void localIpv4Changed();
    void ttsChanged();
    void holidayChanged();
    void pickedImageChanged();
    void userAvatarChanged();

private:
    void appendTts(const QString &text);
    void setTtsResult(const QString &text);
    void runEffect(const QString &toast, const QString &failure, bool needsOverlay, const std::function<void()> &effect);

    QStringList m_logFileList;
    LatestRequest m_logReads;
    bool m_loadingLog = false;
    QString m_logText;
    VariantListModel m_logFilesModel{{"name", "path"}};
    VariantListModel m_ttsStatusLinesModel{{"text", "error"}};
    QString m_versionName;
    QString m_buildNumber;
    QList<bool> m_hostSelection{true, false};
    QString m_localIpv4;
    QString m_ttsTestResult;
    bool m_isTestingTts = false;
    bool m_isUploadingImage = false;
    PickedFile m_pickedImage;
};

// Registers the controller lazily, made again after it was removed.
std::shared_ptr<zf::Binding> devBinding();
// Lets "/dev" open only after the about page's access code was accepted in this run.
std::shared_ptr<zf::Middleware> developerGate();

// The developer page pushed directly from the about page: registers a DevController when none is
// registered and shows the page, once the access code was accepted in this run.
class DevPageWithBinding
{
public:
    static bool open();
};
