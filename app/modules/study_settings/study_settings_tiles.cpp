/*
 * Holds the state and rules behind the settings page's tiles for the learning goal, speech, theme,
 * background, font size and haptics. Services are looked up in the container when needed and may
 * be absent, in which case the getters answer a default. The speech part works on a copy in page
 * units: load() fills it from the speech service, the choosers change it and save() writes it
 * back. The appearance part keeps no copy; it reads the services and is woken by their signals. A
 * picked background file is stored as a reduced copy before the theme service hears of it.
 */
#include "study_settings_tiles.h"

#include "study_settings_palette.h"

#include "global/services/font_size_service.h"
#include "global/services/haptic_feedback_service.h"
#include "speech/hybrid_tts_service.h"
#include "global/services/learning_goal_service.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "speech/tts_settings_manager.h"
#include "speech/tts_types.h"
#include "widgets/dialog_utils.h"
#include "widgets/file_dialog_folder.h"
#include "base/controller/while_alive.h"
#include "error_text.h"
#include "reactive.h"
#include <QPointer>
#include "modules/alphabet/alphabet_controller.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>

#include "container.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// Null while no such service is registered, so the callers test the pointer before using it. The
// lookup is repeated on each call, which lets a service registered later be found.
HybridTtsService *speech() { return zf::Container::instance().tryFind<HybridTtsService>(); }
SherpaOnnxTtsService *offlineVoices() { return zf::Container::instance().tryFind<SherpaOnnxTtsService>(); }

QVariantMap pair(const char *firstKey, const QString &first, const char *secondKey, const QString &second)
{
    return {{QLatin1String(firstKey), first}, {QLatin1String(secondKey), second}};
}

} // namespace

// Rounds to the nearest multiple of 5 and never answers less than 5: 12 gives 10, 12.5 gives 15
// and 1 gives 5. The inner `std::max` keeps the upper bound from falling below the lower one,
// which `std::clamp` does not allow.
int SettingsTileRules::snapGoal(double value, int maxGoal)
{
    const int snapped = int(std::round(value / 5.0)) * 5;
    return std::clamp(snapped, 5, std::max(5, maxGoal));
}

// The tiny addend makes up for binary fractions before the cut: 1.15 * 100 comes out just under
// 115 and would otherwise be shown as 114.
int SettingsTileRules::fontPercent(double scale) { return int(std::trunc(scale * 100.0 + 1e-9)); }

// A key missing from the table is shown as it is, so a scheme added to the theme service appears
// under its raw key until it gets a name here.
QString SettingsTileRules::schemeDisplayName(const QString &scheme)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("purple"), QStringLiteral("紫色")},     {QStringLiteral("blue"), QStringLiteral("蓝色")},
        {QStringLiteral("green"), QStringLiteral("绿色")},      {QStringLiteral("orange"), QStringLiteral("橙色")},
        {QStringLiteral("teal"), QStringLiteral("青绿色")},     {QStringLiteral("pink"), QStringLiteral("粉色")},
        {QStringLiteral("indigo"), QStringLiteral("靛蓝色")},   {QStringLiteral("cyan"), QStringLiteral("青色")},
        {QStringLiteral("amber"), QStringLiteral("琥珀色")},    {QStringLiteral("deepPurple"), QStringLiteral("深紫色")},
        {QStringLiteral("lightBlue"), QStringLiteral("浅蓝色")}, {QStringLiteral("lime"), QStringLiteral("酸橙绿")},
        {QStringLiteral("brown"), QStringLiteral("棕色")},      {QStringLiteral("rose"), QStringLiteral("玫瑰色")},
        {QStringLiteral("emerald"), QStringLiteral("翡翠绿")},  {QStringLiteral("navy"), QStringLiteral("海军蓝")},
        {QStringLiteral("black"), QStringLiteral("黑色")},      {QStringLiteral("custom"), QStringLiteral("自定义")},
    };
    return names.value(scheme, scheme);
}

QVariantList SettingsTileRules::schemes()
{
    QVariantList list;
    for (const QString &key : ThemeService::colorSchemeNames())
        list << pair("key", key, "name", schemeDisplayName(key));
    return list;
}

QVariantList SettingsTileRules::backgrounds()
{
    QVariantList list;
    // `source` is the asset path with "qrc:/" put directly before it: "images/a.jpg" becomes
    // "qrc:/images/a.jpg". The path therefore has to come without a leading slash. The bare path
    // is handed out as well, for selecting the picture.
    for (const BackgroundImageInfo &info : ThemeService::availableBackgroundImages())
        list << QVariantMap{{QStringLiteral("id"), info.id},
                            {QStringLiteral("name"), info.name},
                            {QStringLiteral("assetPath"), info.assetPath},
                            {QStringLiteral("source"), QStringLiteral("qrc:/") + info.assetPath}};
    return list;
}

// Translates the module's own icon names into the ligatures of the icon font. Several names may
// share one ligature, as "tune" and "tuning" do, and an unknown name gives "circle", so a mistyped
// icon shows up as a circle and not as an error.
QString SettingsTileRules::iconName(const QString &icon)
{
    static const QHash<QString, QString> ligatures{
        {QStringLiteral("shuffle"), QStringLiteral("shuffle")},
        {QStringLiteral("preview"), QStringLiteral("preview")},
        {QStringLiteral("speakerOff"), QStringLiteral("volume_off")},
        {QStringLiteral("flip"), QStringLiteral("flip")},
        {QStringLiteral("spellCheck"), QStringLiteral("spellcheck")},
        {QStringLiteral("refresh"), QStringLiteral("refresh")},
        {QStringLiteral("translate"), QStringLiteral("translate")},
        {QStringLiteral("speaker"), QStringLiteral("volume_up")},
        {QStringLiteral("skip"), QStringLiteral("skip_next")},
        {QStringLiteral("keyboard"), QStringLiteral("keyboard")},
        {QStringLiteral("groups"), QStringLiteral("view_module")},
        {QStringLiteral("analytics"), QStringLiteral("analytics")},
        {QStringLiteral("leaf"), QStringLiteral("eco")},
        {QStringLiteral("people"), QStringLiteral("people")},
        {QStringLiteral("tree"), QStringLiteral("account_tree")},
        {QStringLiteral("note"), QStringLiteral("note")},
        {QStringLiteral("language"), QStringLiteral("language")},
        {QStringLiteral("book"), QStringLiteral("menu_book")},
        {QStringLiteral("mic"), QStringLiteral("mic")},
        {QStringLiteral("campaign"), QStringLiteral("campaign")},
        {QStringLiteral("chat"), QStringLiteral("chat")},
        {QStringLiteral("bell"), QStringLiteral("notifications")},
        {QStringLiteral("alarm"), QStringLiteral("alarm")},
        {QStringLiteral("restart"), QStringLiteral("restart_alt")},
        {QStringLiteral("cleaning"), QStringLiteral("cleaning_services")},
        {QStringLiteral("handWash"), QStringLiteral("clean_hands")},
        {QStringLiteral("moon"), QStringLiteral("dark_mode")},
        {QStringLiteral("sun"), QStringLiteral("light_mode")},
        {QStringLiteral("palette"), QStringLiteral("palette")},
        {QStringLiteral("dropper"), QStringLiteral("colorize")},
        {QStringLiteral("picture"), QStringLiteral("image")},
        {QStringLiteral("followSystem"), QStringLiteral("brightness_auto")},
        {QStringLiteral("brightness"), QStringLiteral("brightness_medium")},
        {QStringLiteral("fontSize"), QStringLiteral("format_size")},
        {QStringLiteral("vibration"), QStringLiteral("vibration")},
        {QStringLiteral("letters"), QStringLiteral("abc")},
        {QStringLiteral("flag"), QStringLiteral("flag")},
        {QStringLiteral("warning"), QStringLiteral("warning")},
        {QStringLiteral("tune"), QStringLiteral("tune")},
        {QStringLiteral("school"), QStringLiteral("school")},
        {QStringLiteral("settingsPanel"), QStringLiteral("admin_panel_settings")},
        {QStringLiteral("globe"), QStringLiteral("public")},
        {QStringLiteral("cloud"), QStringLiteral("cloud")},
        {QStringLiteral("cloudOutline"), QStringLiteral("cloud_queue")},
        {QStringLiteral("bolt"), QStringLiteral("bolt")},
        {QStringLiteral("wave"), QStringLiteral("graphic_eq")},
        {QStringLiteral("tuning"), QStringLiteral("tune")},
        {QStringLiteral("voice"), QStringLiteral("record_voice_over")},
        {QStringLiteral("clock"), QStringLiteral("schedule")},
        {QStringLiteral("send"), QStringLiteral("send")},
        {QStringLiteral("check"), QStringLiteral("check")},
        {QStringLiteral("checkCircle"), QStringLiteral("check_circle")},
        {QStringLiteral("download"), QStringLiteral("download")},
        {QStringLiteral("play"), QStringLiteral("play_arrow")},
        {QStringLiteral("speakerSmall"), QStringLiteral("volume_down")},
        {QStringLiteral("font"), QStringLiteral("font_download")},
    };
    return ligatures.value(icon, QStringLiteral("circle"));
}

QColor SettingsTileRules::schemeColor(const QString &scheme) { return ThemeService::getColorSchemePrimary(scheme); }

// Answers an empty string on success and the error text on failure, after showing a toast in both
// cases. Each failed step throws, so that one handler reports them all and nothing leaves the
// method as an exception. The theme service is called last, when the copy is already written.
QString SettingsTileRules::useBackgroundFile(const QUrl &picked)
{
    try {
        // A plain path without a scheme is not a local file to QUrl, so its text is taken as the
        // path. Other addresses end up here as well and fail the file check that follows.
        const QString source = picked.isLocalFile() ? picked.toLocalFile() : picked.toString();
        if (source.isEmpty() || !QFileInfo(source).isFile())
            throw std::runtime_error("文件不存在");
        // Only a picture becomes the background. It is kept at most 1920 x 1080, as a JPEG of
        // quality 85, which its ".jpg" name says.
        QImageReader reader(source);
        // Has to be set before read(): it applies the orientation stored in the picture, so a
        // photo taken upright is not turned on its side. The width and height compared below are
        // then those the user sees.
        reader.setAutoTransform(true);
        QImage picture = reader.read();
        if (picture.isNull())
            throw std::runtime_error("不是可读取的图片");
        // Only a picture too large in one direction is scaled, and its proportions are kept: 4000
        // x 3000 becomes 1440 x 1080. Smaller pictures are not enlarged.
        if (picture.width() > backgroundMaxWidth || picture.height() > backgroundMaxHeight)
            picture = picture.scaled(backgroundMaxWidth, backgroundMaxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QString folder = zf::Folders::documents() + QStringLiteral("/backgrounds");
        if (!QDir().mkpath(folder))
            throw std::runtime_error("无法创建背景文件夹");
        // The time in milliseconds gives each pick a path of its own, so the theme service
        // receives a different path when the user replaces one custom picture with another.
        const QString target = folder + QStringLiteral("/custom_background_")
                               + QString::number(zf::Clock::instance().now().toMSecsSinceEpoch()) + QStringLiteral(".jpg");
        QFile::remove(target);
        // JPEG has no transparency, so the picture is brought to a format without an alpha channel
        // before it is written.
        if (!picture.convertToFormat(QImage::Format_RGB32).save(target, "JPEG", backgroundQuality))
            throw std::runtime_error("复制图片失败");
        ThemeService *theme = zf::Container::instance().tryFind<ThemeService>();
        if (!theme)
            throw std::runtime_error("主题服务未初始化");
        theme->setCustomBackgroundImage(target);
        ToastUtils::showSuccess(QStringLiteral("背景图片设置成功"));
        return {};
    } catch (...) {
        // Whatever fails, the background stays as it was and the user is told why.
        const QString text = zf::errorText(std::current_exception());
        ToastUtils::showError(QStringLiteral("选择图片失败: ") + text);
        return text;
    }
}

// Tries the folder used last, then the user's pictures folder, then the home folder. The first two
// are checked on disk because a remembered folder may have been deleted or be on a drive that is
// no longer connected.
QUrl SettingsTileRules::backgroundPickerFolder()
{
    const QString last = FileDialogFolder::lastFolder();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return QUrl::fromLocalFile(last);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QUrl::fromLocalFile(!pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath());
}

bool SettingsTileRules::fileExists(const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

QString SettingsTileRules::percentText(double value) { return QString::number(tts::roundHalfAway(value)) + u'%'; }

LearningGoalSettingsState::LearningGoalSettingsState(QObject *parent) : QObject(parent)
{
    // The largest goal is the service's constant and the stored goal a preference: both are read
    // at once, so the slider never shows a stand-in range of 20 of 30 before jumping.
    const int maxGoal = LearningGoalService::maxGoal;
    const int stored = LearningGoalService::getDailyGoal();
    m_maxGoal = maxGoal;
    m_goal = validGoal(stored, maxGoal);
    // Written back only when the stored goal had to be corrected, so opening the page with a valid
    // goal stores nothing. With a maximum of at least 15, a stored 12 becomes 15 here and is saved
    // as such.
    if (m_goal != stored)
        LearningGoalService::setDailyGoal(m_goal);
}

// Brings a stored goal onto the slider's steps of 5, rounding up where snapGoal() rounds to the
// nearest. 12 gives (12 + 4) / 5 * 5 = 15 in whole numbers, while 15 stays 15. When rounding up
// would pass the maximum it rounds down instead: with a maximum of 32, a stored 33 is capped to
// 32, raised to 35 and answered as 30.
int LearningGoalSettingsState::validGoal(int stored, int maxGoal)
{
    if (stored < 5)
        return 5;
    const int capped = std::min(stored, maxGoal);
    const int raised = (capped + 4) / 5 * 5;
    return raised > maxGoal ? capped / 5 * 5 : raised;
}

// Takes the goal as given, without snapping or limiting it, so the value has to be a valid step
// already. An unchanged goal neither writes nor signals, which keeps a slider that reports the
// same step repeatedly from storing it each time.
void LearningGoalSettingsState::changeGoal(int goal)
{
    if (goal == m_goal)
        return;
    m_goal = goal;
    LearningGoalService::setDailyGoal(goal);
    emit goalChanged();
}

// Loads the stored speech values first, then starts to follow the offline voices' download and
// tries the neural voices' connection. Both services are optional; the download is followed only
// if its service is registered by the time this object is made.
HybridTtsSettingsState::HybridTtsSettingsState(QObject *parent) : QObject(parent)
{
    load();
    if (SherpaOnnxTtsService *offline = offlineVoices()) {
        // The three watches share one signal because the download text is put together from the
        // model and the progress. Their handles are kept in a member, so they go with this object,
        // which the lambdas point to.
        m_downloadWatch.push_back(zf::ever<bool>(offline->isDownloading.bindable(), [this](const bool &) { emit downloadChanged(); }));
        m_downloadWatch.push_back(zf::ever<double>(offline->downloadProgress.bindable(), [this](const double &) { emit downloadChanged(); }));
        m_downloadWatch.push_back(
            zf::ever<QString>(offline->currentModel.bindable(), [this](const QString &) { emit downloadChanged(); }));
    }
    // The neural voices' connection is tried once in the background; its answer is not shown.
    if (HybridTtsService *tts = speech()) {
        auto probe = tts->testEdgeTtsConnection();
        Q_UNUSED(probe)
    }
    // Comes after load(), so the starting point for later retell() calls is the loaded values and
    // not the fields' initial ones.
    m_changes.capture();
}

// Any language other than "zh" gets the Russian sentence.
QString HybridTtsSettingsState::testText(const QString &language)
{
    return language == QLatin1String("zh") ? QStringLiteral("你好，欢迎使用Zorkamo。") : QStringLiteral("Привет! Как дела?");
}

QStringList HybridTtsSettingsState::resetItems()
{
    return {QStringLiteral("语速设置"), QStringLiteral("音量设置"), QStringLiteral("音调设置"), QStringLiteral("播放速度设置")};
}

// A choice made on this page wins over the service's value, so the switch shows what the user
// chose at once and even without a speech service. Before a choice the service is asked, and
// without a service the answer is true.
bool HybridTtsSettingsState::autoPlay() const
{
    if (m_autoPlay)
        return *m_autoPlay;
    const HybridTtsService *tts = speech();
    return tts ? tts->autoPlay() : true;
}

void HybridTtsSettingsState::setAutoPlay(bool on)
{
    m_autoPlay = on;
    // The write is started but not awaited: a QCoro task begins running when it is called and goes
    // on after its handle is dropped. The toast below therefore does not wait for the value to be
    // stored.
    if (HybridTtsService *tts = speech()) {
        auto store = tts->setAutoPlay(on);
        Q_UNUSED(store)
    }
    m_changes.retell();
    ToastUtils::showSuccess(on ? QStringLiteral("已开启学习模式自动播放发音") : QStringLiteral("已关闭学习模式自动播放发音"));
}

bool HybridTtsSettingsState::downloading() const
{
    const SherpaOnnxTtsService *offline = offlineVoices();
    return offline && offline->isDownloading.value();
}

double HybridTtsSettingsState::downloadProgress() const
{
    const SherpaOnnxTtsService *offline = offlineVoices();
    return offline ? std::clamp(offline->downloadProgress.value(), 0.0, 1.0) : 0.0;
}

QString HybridTtsSettingsState::downloadText() const
{
    const SherpaOnnxTtsService *offline = offlineVoices();
    const bool russian = offline && offline->currentModel.value().startsWith(QLatin1String("ru"));
    const double progress = offline ? offline->downloadProgress.value() : 0.0;
    return QStringLiteral("正在下载离线模型（") + (russian ? QStringLiteral("俄语") : QStringLiteral("中文")) + QStringLiteral("）") +
           QString::number(std::lround(std::clamp(progress * 100, 0.0, 100.0))) + u'%';
}

void HybridTtsSettingsState::playTest()
{
    auto run = _playTest();
    Q_UNUSED(run)
}

void HybridTtsSettingsState::stopTest()
{
    auto run = _stopTest();
    Q_UNUSED(run)
}

// Each test and each stop takes a new ticket from `m_tests`, and only the holder of the newest one
// may clear the playing flag. This object can be destroyed during the wait, so after `co_await`
// its members are reached through `self` alone. Without a speech service there is no wait, and the
// flag goes on and off again within the call.
QCoro::Task<void> HybridTtsSettingsState::_playTest()
{
    // Hand guard: a failed playback is told by a toast also once the page is gone.
    QPointer<HybridTtsSettingsState> self(this);
    HybridTtsService *tts = speech();
    // A stop or another sample takes over: the speech service then ends this one, which tells
    // nothing about the sample playing now.
    const LatestRequest::Ticket test = m_tests.begin();
    m_isTestPlaying = true;
    emit testChanged();
    try {
        if (tts) {
            auto say = tts->speak(testText(m_language), m_language, m_voice);
            co_await say;
        }
    } catch (...) {
        // A sample replaced by a newer request stays silent about its error, which may be no more
        // than the interruption itself. The toast is shown if this sample is still the newest one
        // or the page is gone.
        if (!self || self->m_tests.isCurrent(test))
            ToastUtils::showError(QStringLiteral("语音播放出错：") + zf::errorText(std::current_exception()));
    }
    // Without the ticket check, an older sample ending late would switch the button back while the
    // newer one is still playing.
    if (self && self->m_tests.isCurrent(test)) {
        self->m_isTestPlaying = false;
        emit self->testChanged();
    }
}

// Taking a ticket makes the running sample outdated, so from here on clearing the flag is this
// method's task. If a new sample starts while the stop is awaited, that sample holds the newest
// ticket and the flag stays on. A failed stop still clears it, since the handler falls through to
// the check below.
QCoro::Task<void> HybridTtsSettingsState::_stopTest()
{
    // Hand guard: a failed stop is told by a toast also once the page is gone.
    QPointer<HybridTtsSettingsState> self(this);
    const LatestRequest::Ticket stop = m_tests.begin();
    try {
        if (HybridTtsService *tts = speech()) {
            // This `stop` is the speech service's task and hides the ticket of the same name only
            // inside the block; the check after the handler uses the ticket.
            auto stop = tts->stop();
            co_await stop;
        }
    } catch (...) {
        ToastUtils::showError(QStringLiteral("停止播放出错：") + zf::errorText(std::current_exception()));
    }
    if (self && self->m_tests.isCurrent(stop)) {
        self->m_isTestPlaying = false;
        emit self->testChanged();
    }
}

void HybridTtsSettingsState::resetToDefaults()
{
    auto run = _resetToDefaults();
    Q_UNUSED(run)
}

QCoro::Task<void> HybridTtsSettingsState::_resetToDefaults()
{
    const QVariantMap look{{QStringLiteral("bullets"), resetItems()}, {QStringLiteral("cancelOutlined"), true}};
    auto ask = DialogUtils::showConfirmDialog(QStringLiteral("确认重置"), QStringLiteral("确定要将所有语音设置恢复到默认值吗？\n这将重置以下设置："),
                                              {}, QStringLiteral("确认重置"), QStringLiteral("取消"), false, true,
                                              QStringLiteral("restore"), QStringLiteral("orange"), look);
    const std::optional<std::optional<bool>> confirmed = co_await whileAlive(this, std::move(ask));
    // Two layers have to be passed: an empty outer optional ends the method before it touches a
    // member, and the inner one has to hold true. An empty inner optional compares unequal to
    // true, so no answer counts the same as a refusal.
    if (!confirmed || *confirmed != true)
        co_return;
    if (TtsSettingsManager *settings = zf::Container::instance().tryFind<TtsSettingsManager>())
        settings->resetToDefaultSettings();
    // The fields are read again before they are saved. In the other order save() would write the
    // page's old values over the ones just reset.
    load();
    save();
    m_changes.retell();
    ToastUtils::showSuccess(QStringLiteral("语音设置已恢复为默认值"));
}

// The engine values are the names chooseEngine() and voiceNamesOf() compare with, and the icons
// are keys of iconName(), so neither can be renamed here alone. Only the Chinese texts need
// decoding as UTF-8; the others are plain ASCII.
QVariantList HybridTtsSettingsState::engineTiles()
{
    const auto tile = [](const char *engine, const char *title, const char *subtitle, const char *icon) {
        return QVariantMap{{QStringLiteral("engine"), QLatin1String(engine)},
                           {QStringLiteral("title"), QString::fromUtf8(title)},
                           {QStringLiteral("subtitle"), QString::fromUtf8(subtitle)},
                           {QStringLiteral("icon"), QLatin1String(icon)}};
    };
    return {tile("edgeTts", "云端", "语速较快（旧版）", "cloud"), tile("edgeTtsV2", "默认", "默认，更稳定", "cloudOutline"),
            tile("sherpaOnnx", "离线", "离线真人无延迟", "bolt"), tile("qwenTts", "真人", "超拟人发音", "wave")};
}

QVariantList HybridTtsSettingsState::languages()
{
    return {pair("code", QStringLiteral("ru"), "label", QStringLiteral("俄语 (ru)")),
            pair("code", QStringLiteral("zh"), "label", QStringLiteral("中文 (zh)"))};
}

// Lists the voices as id and display name, the id being what is stored. The offline engine has no
// voices here and gets an empty list, because it is switched by model variant; an unknown engine
// gets the same.
QVariantList HybridTtsSettingsState::voiceNamesOf(const QString &engine, const QString &language)
{
    const auto voice = [](const QString &id, const QString &name) { return pair("id", id, "name", name); };
    QVariantList table;
    if (engine == QLatin1String("edgeTts") || engine == QLatin1String("edgeTtsV2")) {
        // The speech service's neural voices of the language, each named by the first word it holds.
        static const std::pair<const char *, const char *> names[] = {{"Svetlana", "俄语女声 (Svetlana)"},
                                                                      {"Dmitry", "俄语男声 (Dmitry)"},
                                                                      {"Xiaoxiao", "中文女声 (晓晓)"},
                                                                      {"Yunxi", "中文男声 (云希)"}};
        for (const QString &id : HybridTtsService::getAvailableEdgeTtsVoices().value(language)) {
            // The id serves as the name until a known word is found in it, so a voice missing from
            // the table can still be chosen. "ru-RU-SvetlanaNeural", for example, contains
            // "Svetlana" and takes that label.
            QString name = id;
            for (const auto &[word, label] : names) {
                if (id.contains(QLatin1String(word))) {
                    name = QString::fromUtf8(label);
                    break;
                }
            }
            table << voice(id, name);
        }
        return table;
    }
    if (engine == QLatin1String("system")) {
        if (language == QLatin1String("ru"))
            return {voice(QStringLiteral("ru-RU-voice"), QStringLiteral("俄语系统语音"))};
        if (language == QLatin1String("zh"))
            return {voice(QStringLiteral("zh-CN-voice"), QStringLiteral("中文系统语音"))};
        return {};
    }
    if (engine == QLatin1String("qwenTts")) {
        // The service's cloud voices of the language, named by their exact name.
        static const QHash<QString, QString> names{
            {QStringLiteral("Cherry"), QStringLiteral("芊悦 (Cherry)")},     {QStringLiteral("Ethan"), QStringLiteral("晨煦 (Ethan)")},
            {QStringLiteral("Nofish"), QStringLiteral("不吃鱼 (Nofish)")},   {QStringLiteral("Jennifer"), QStringLiteral("詹妮弗 (Jennifer)")},
            {QStringLiteral("Ryan"), QStringLiteral("甜茶 (Ryan)")},         {QStringLiteral("Katerina"), QStringLiteral("卡捷琳娜 (Katerina)")},
            {QStringLiteral("Elias"), QStringLiteral("墨讲师 (Elias)")},     {QStringLiteral("Jada"), QStringLiteral("上海-阿珍 (Jada)")},
            {QStringLiteral("Dylan"), QStringLiteral("北京-晓东 (Dylan)")},  {QStringLiteral("Sunny"), QStringLiteral("四川-晴儿 (Sunny)")},
            {QStringLiteral("Li"), QStringLiteral("南京-老李 (Li)")},        {QStringLiteral("Marcus"), QStringLiteral("陕西-秦川 (Marcus)")},
            {QStringLiteral("Roy"), QStringLiteral("闽南-阿杰 (Roy)")},      {QStringLiteral("Peter"), QStringLiteral("天津-李彼得 (Peter)")},
            {QStringLiteral("Rocky"), QStringLiteral("粤语-阿强 (Rocky)")},  {QStringLiteral("Kiki"), QStringLiteral("粤语-阿清 (Kiki)")},
            {QStringLiteral("Eric"), QStringLiteral("四川-程川 (Eric)")}};
        for (const QString &id : HybridTtsService::getAvailableQwenTtsVoices().value(language))
            table << voice(id, names.value(id, id));
        return table;
    }
    return {};
}

// A Russian variant other than "ruslan" and "dmitri" is shown as irina, and a Chinese one other
// than "alt" as the default model. That covers the empty strings voiceText() passes when the
// offline service is missing.
QString HybridTtsSettingsState::offlineModelSubtitle(const QString &language, const QString &ruVariant, const QString &zhVariant)
{
    if (language == QLatin1String("ru")) {
        if (ruVariant == QLatin1String("ruslan") || ruVariant == QLatin1String("dmitri"))
            return QStringLiteral("俄语模型：") + ruVariant;
        return QStringLiteral("俄语模型：irina（默认）");
    }
    if (language == QLatin1String("zh"))
        return zhVariant == QLatin1String("alt") ? QStringLiteral("中文模型：备用") : QStringLiteral("中文模型：默认");
    return QStringLiteral("当前语言不支持切换");
}

QString HybridTtsSettingsState::languageText() const
{
    if (m_language == QLatin1String("ru"))
        return QStringLiteral("俄语 (ru)");
    if (m_language == QLatin1String("zh"))
        return QStringLiteral("中文 (zh)");
    return m_language;
}

// The offline engine shows its model variant, since it has no voice list. For the other engines
// the stored id is looked up in the current list; an id not found there is shown as it is, and an
// empty one as the default.
QString HybridTtsSettingsState::voiceText() const
{
    if (m_engine == QLatin1String("sherpaOnnx")) {
        const SherpaOnnxTtsService *offline = offlineVoices();
        return offlineModelSubtitle(m_language, offline ? offline->ruModelVariant.value() : QString(),
                                    offline ? offline->zhModelVariant.value() : QString());
    }
    for (const QVariant &entry : voiceNames()) {
        const QVariantMap map = entry.toMap();
        if (map.value(QStringLiteral("id")).toString() == m_voice)
            return map.value(QStringLiteral("name")).toString();
    }
    return m_voice.isEmpty() ? QStringLiteral("默认") : m_voice;
}

// Marks the variant in use, or the first one of the language when there is no offline service. Any
// language other than "ru" gets the Chinese variants, the same split chooseOfflineVariant() makes
// when it stores the choice.
QVariantList HybridTtsSettingsState::offlineVariants() const
{
    const SherpaOnnxTtsService *offline = offlineVoices();
    QVariantList list;
    const auto variant = [&list](const char *key, const char *label, bool on) {
        list << QVariantMap{{QStringLiteral("key"), QLatin1String(key)},
                            {QStringLiteral("label"), QString::fromUtf8(label)},
                            {QStringLiteral("on"), on}};
    };
    if (m_language == QLatin1String("ru")) {
        const QString current = offline ? offline->ruModelVariant.value() : QStringLiteral("irina");
        variant("irina", "irina（默认）", current == QLatin1String("irina"));
        variant("ruslan", "ruslan（备用）", current == QLatin1String("ruslan"));
        variant("dmitri", "dmitri（备用）", current == QLatin1String("dmitri"));
    } else {
        const QString current = offline ? offline->zhModelVariant.value() : QStringLiteral("default");
        variant("default", "默认", current == QLatin1String("default"));
        variant("alt", "备用", current == QLatin1String("alt"));
    }
    return list;
}

// Reads the speech service into the page's fields, turning its factors into slider values. It can
// also write: an unavailable system engine is replaced in the service, and a replaced voice makes
// it save everything.
void HybridTtsSettingsState::load()
{
    HybridTtsService *tts = speech();
    // Without a speech service only the engine and language are set; the voice and the four
    // sliders keep the values they have.
    if (!tts) {
        m_engine = QStringLiteral("edgeTtsV2");
        m_language = QStringLiteral("ru");
        return;
    }
    m_engine = tts::engineName(tts->currentEngine().value());
    m_language = tts->language();
    m_voice = tts->voice();
    // The service's rate is centred on 0 and the slider on 50: 0 becomes 50 and -0.2 becomes 40.
    // save() reverses this with (40 - 50) / 50 = -0.2, so the two formulas have to be changed
    // together.
    m_rate = std::clamp(tts->rate() * 50 + 50, rateFrom, rateTo);
    // For this value and the two below, zero or less counts as not set and gives the default,
    // while a positive value is limited to the slider's range. A pitch of 0 becomes 80, whereas
    // one of 0.3 becomes 30 and is raised to 50.
    m_volume = tts->volume() > 0 ? std::clamp(tts->volume() * 100, 10.0, 100.0) : 100.0;
    m_pitch = tts->pitch() > 0 ? std::clamp(tts->pitch() * 100, 50.0, 200.0) : 80.0;
    m_speed = tts->playbackSpeed() > 0 ? std::clamp(tts->playbackSpeed() * 100, 25.0, 200.0) : 80.0;
    // Only the engine is stored then: the other values stay as stored, out-of-range ones included.
    if (m_engine == QLatin1String("system") && !tts->isSystemTtsAvailable().value()) {
        m_engine = QStringLiteral("edgeTtsV2");
        tts->setEngineType(TtsEngineType::edgeTtsV2);
    }
    // A voice the engine does not offer becomes its first one, and is stored.
    const QString voice = m_voice;
    keepVoiceKnown();
    if (m_voice != voice)
        save();
}

// Writes all fields, whichever one has changed, and does nothing without a speech service. The
// engine is set last, so after a change of engine the first save still sets the voice while the
// old engine is active.
void HybridTtsSettingsState::save()
{
    HybridTtsService *tts = speech();
    if (!tts)
        return;
    tts->setLanguage(m_language);
    tts->setVoice(m_voice);
    tts->setRate((m_rate - 50) / 50);
    tts->setVolume(m_volume / 100);
    tts->setPitch(m_pitch / 100);
    tts->setPlaybackSpeed(m_speed / 100);
    // A name that stands for no engine is skipped, and the service keeps the engine it has.
    if (const auto engine = tts::engineFromName(m_engine))
        tts->setEngineType(*engine);
}

// Changes only the field; comparing and saving are left to the callers. An empty list means there
// is nothing to choose from, as with the offline engine, and the voice stays as it was.
void HybridTtsSettingsState::keepVoiceKnown()
{
    const QVariantList names = voiceNames();
    if (names.isEmpty())
        return;
    for (const QVariant &entry : names) {
        if (entry.toMap().value(QStringLiteral("id")).toString() == m_voice)
            return;
    }
    m_voice = names.first().toMap().value(QStringLiteral("id")).toString();
}

// Saved first with the voice as it was, then, when the engine or language now chosen does not
// offer it, with its first voice: that second save files the voice under the new choice's key.
void HybridTtsSettingsState::saveKeepingVoiceKnown()
{
    save();
    const QString voice = m_voice;
    keepVoiceKnown();
    if (m_voice != voice)
        save();
}

void HybridTtsSettingsState::chooseEngine(const QString &engine)
{
    m_engine = engine;
    saveKeepingVoiceKnown();
    m_changes.retell();
    // Asked after saving, when the speech service has already been given the offline engine.
    if (engine == QLatin1String("sherpaOnnx")) {
        if (HybridTtsService *tts = speech())
            tts->promptSherpaDownloadIfNeeded();
    }
}

void HybridTtsSettingsState::chooseLanguage(const QString &language)
{
    m_language = language;
    saveKeepingVoiceKnown();
    m_changes.retell();
}

void HybridTtsSettingsState::chooseVoice(const QString &voice)
{
    m_voice = voice;
    save();
    m_changes.retell();
}

// The variant belongs to the offline service, not to the fields save() writes, so it is set there
// directly and save() is not called.
void HybridTtsSettingsState::chooseOfflineVariant(const QString &variant)
{
    if (SherpaOnnxTtsService *offline = offlineVoices()) {
        if (m_language == QLatin1String("ru"))
            offline->setRuModelVariant(variant);
        else
            offline->setZhModelVariant(variant);
    }
    m_changes.retell();
}

// Values are in slider units. Only the rate is limited here; the ranges load() uses for volume,
// pitch and speed are not applied, so those three have to arrive within them. An unknown name
// returns before anything is saved or told.
void HybridTtsSettingsState::setParameter(const QString &name, double value)
{
    if (name == QLatin1String("rate"))
        m_rate = std::clamp(value, rateFrom, rateTo);
    else if (name == QLatin1String("volume"))
        m_volume = value;
    else if (name == QLatin1String("pitch"))
        m_pitch = value;
    else if (name == QLatin1String("playbackSpeed"))
        m_speed = value;
    else
        return;
    save();
    m_changes.retell();
}

namespace {
ThemeService *themeService() { return zf::Container::instance().tryFind<ThemeService>(); }
FontSizeService *fonts() { return zf::Container::instance().tryFind<FontSizeService>(); }
HapticFeedbackService *haptics() { return zf::Container::instance().tryFind<HapticFeedbackService>(); }
} // namespace

// The getters read the services directly, so the services' signals are all that tells the page to
// read again. Connections are made only here: a service has to be registered before this object is
// created for its changes to be followed.
AppearanceTiles::AppearanceTiles(QObject *parent) : QObject(parent)
{
    if (ThemeService *t = themeService()) {
        // The list in braces compiles only while all these signals have the same type, so a signal
        // with other parameters needs a connect of its own.
        for (auto signal : {&ThemeService::isDarkModeChanged, &ThemeService::followSystemChanged,
                            &ThemeService::themeColorSchemeChanged, &ThemeService::colorsChanged,
                            &ThemeService::backgroundChanged})
            connect(t, signal, this, [this] { m_changes.retell(); });
    }
    if (FontSizeService *f = fonts())
        connect(f, &FontSizeService::scaleChanged, this, [this] { m_changes.retell(); });
    if (HapticFeedbackService *h = haptics())
        connect(h, &HapticFeedbackService::enabledChanged, this, [this] { m_changes.retell(); });
    m_changes.capture();
}

bool AppearanceTiles::isDarkMode() const { return themeService() && themeService()->isDarkMode(); }
bool AppearanceTiles::followSystem() const { return themeService() && themeService()->followSystem(); }
QString AppearanceTiles::scheme() const { return themeService() ? themeService()->themeColorScheme() : QStringLiteral("purple"); }
QString AppearanceTiles::currentSchemeLine() const { return QStringLiteral("当前：") + SettingsTileRules::schemeDisplayName(scheme()); }

// Prefers the first colour of the custom scheme, then the theme's primary colour, then the
// module's own fallback when there is no theme service.
QColor AppearanceTiles::customColor() const
{
    const ThemeService *t = themeService();
    if (t && !t->customColorScheme().isEmpty())
        return t->customColorScheme().first();
    return t ? t->primaryColor() : StudySettingsPalette::color(QStringLiteral("fallbackPrimary"));
}

QString AppearanceTiles::backgroundType() const { return themeService() ? themeService()->backgroundImageType() : QStringLiteral("none"); }
QString AppearanceTiles::backgroundPath() const { return themeService() ? themeService()->customBackgroundImagePath() : QString(); }
bool AppearanceTiles::useCustomBackground() const { return themeService() && themeService()->useCustomBackground(); }

// Besides the type "none", a state with neither a path nor the custom switch counts as the
// default, so the default tile is marked whatever the type says then.
bool AppearanceTiles::defaultBackgroundSelected() const
{
    return backgroundType() == QLatin1String("none") || (backgroundPath().isEmpty() && !useCustomBackground());
}

// Narrower than canClearBackground(): both need a custom background with a path, but the preview
// also needs the type "file". A shown preview can therefore always be cleared.
bool AppearanceTiles::showsFilePreview() const
{
    return useCustomBackground() && !backgroundPath().isEmpty() && backgroundType() == QLatin1String("file");
}

bool AppearanceTiles::canClearBackground() const { return useCustomBackground() && !backgroundPath().isEmpty(); }
double AppearanceTiles::fontScale() const { return fonts() ? fonts()->scale() : 1.0; }

// Without a font service the line reads "当前：标准 (100%)", as fontScale() then answers 1.0.
QString AppearanceTiles::fontLine() const
{
    const FontSizeService *f = fonts();
    const QString label = f ? f->stepLabel() : QStringLiteral("标准");
    return QStringLiteral("当前：") + label + QStringLiteral(" (") + QString::number(SettingsTileRules::fontPercent(fontScale()))
           + QStringLiteral("%)");
}

bool AppearanceTiles::hapticEnabled() const { return haptics() && haptics()->enabled(); }

// Like the other changers here, it does not call retell() itself; the page follows through the
// theme service's signals connected in the constructor.
void AppearanceTiles::toggleTheme()
{
    if (ThemeService *t = themeService())
        t->toggleTheme();
}

void AppearanceTiles::setFollowSystem(bool on)
{
    if (ThemeService *t = themeService())
        t->setFollowSystem(on);
    ToastUtils::showSuccess(on ? QStringLiteral("已开启跟随系统主题") : QStringLiteral("已关闭跟随系统主题"));
}

void AppearanceTiles::chooseScheme(const QString &scheme)
{
    if (ThemeService *t = themeService())
        t->setThemeColorScheme(scheme);
    ToastUtils::showSuccess(QStringLiteral("已切换为") + SettingsTileRules::schemeDisplayName(scheme) + QStringLiteral("主题"));
}

void AppearanceTiles::chooseDefaultBackground()
{
    if (ThemeService *t = themeService())
        t->clearCustomBackgroundImage();
    ToastUtils::showSuccess(QStringLiteral("已恢复默认背景"));
}

void AppearanceTiles::chooseAssetBackground(const QString &assetPath, const QString &name)
{
    if (ThemeService *t = themeService())
        t->setAssetBackgroundImage(assetPath);
    ToastUtils::showSuccess(QStringLiteral("背景已切换为：") + name);
}

// Makes the same call to the theme service as chooseDefaultBackground(); the two differ only in
// the toast, so a change to how a background is removed belongs in both.
void AppearanceTiles::clearBackground()
{
    if (ThemeService *t = themeService())
        t->clearCustomBackgroundImage();
    ToastUtils::showSuccess(QStringLiteral("已清除自定义背景"));
}

// The only changer of this group with a value to store that shows no toast, so dragging a slider
// does not set off a row of messages.
void AppearanceTiles::setFontScale(double scale)
{
    if (FontSizeService *f = fonts())
        f->setFontSizeValue(scale);
}

void AppearanceTiles::toggleHaptic()
{
    if (HapticFeedbackService *h = haptics())
        h->toggleHaptic();
}

void HybridTtsSettingsState::reportNoVoices() { ToastUtils::showInfo(QStringLiteral("当前语言暂无可选发音")); }

QColor SettingsTileRules::accent() { return StudySettingsPalette::color(QStringLiteral("accent")); }
