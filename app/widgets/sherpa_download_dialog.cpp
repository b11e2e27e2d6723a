#include "sherpa_download_dialog.h"

#include "speech/sherpa_download_dialogs.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "global/services/theme_service.h"
#include "dialog_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <algorithm>
#include <cmath>
#include "error_text.h"

namespace {
const QString kTag = QStringLiteral("SherpaDownloadDialog");

// The view comes from the widgets module by its type name, so its file's place stays the build's.
const QByteArray viewSource = QByteArrayLiteral("import Zorkamo.Widgets\nSherpaDownloadDialogView {}\n");

// The run's failure is told in a toast: the dialog itself closes either way.
const QString downloadFailedText = QStringLiteral("离线语音包下载失败，请检查网络后重试");

const QString advantages = QStringLiteral("• 更快：本地合成，无需网络等待\n• 真人质感：更自然的语音表现\n");
} // namespace

// ---- common to both dialogs ----

SherpaDownloadDialogState::SherpaDownloadDialogState(SherpaOnnxTtsService *service, QString message)
    : m_service(service), m_message(std::move(message))
{
    // The dialog follows a theme change while it is open, as the page under it does.
    if (auto *theme = zf::Container::instance().tryFind<ThemeService>()) {
        m_dark = theme->isDarkMode();
        connect(theme, &ThemeService::isDarkModeChanged, this, [this, theme] {
            if (theme->isDarkMode() == m_dark)
                return;
            m_dark = theme->isDarkMode();
            emit darkChanged();
        });
    }
    if (service)
        for (zf::ObservableObject *observable : std::initializer_list<zf::ObservableObject *>{
                 &service->isDownloading, &service->isExtracting, &service->downloadProgress,
                 &service->extractProgress, &service->currentModel})
            watch(observable);
}

SherpaDownloadDialogState::~SherpaDownloadDialogState() = default;

QString SherpaDownloadDialogState::title() const { return QStringLiteral("离线语音未就绪"); }
QString SherpaDownloadDialogState::laterText() const { return QStringLiteral("稍后"); }
QString SherpaDownloadDialogState::downloadText() const
{
    return m_busy ? QStringLiteral("下载中…") : QStringLiteral("开始下载");
}

std::optional<SherpaDownloadDialogState::ProgressLine> SherpaDownloadDialogState::progressLine(
    bool downloading, bool extracting, double downloadProgress, double extractProgress, const QString &languageLabel)
{
    if (!downloading && !extracting)
        return std::nullopt;
    double value = extracting ? extractProgress : downloadProgress;
    value = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
    const QString what = extracting ? QStringLiteral("正在解压") : QStringLiteral("正在下载");
    return ProgressLine{what + QStringLiteral("（") + languageLabel + QStringLiteral("）")
                            + QString::number(std::lround(value * 100)) + QLatin1Char('%'),
                        value};
}

void SherpaDownloadDialogState::watch(zf::ObservableObject *observable)
{
    connect(observable, &zf::ObservableObject::valueChanged, this, &SherpaDownloadDialogState::refresh);
}

void SherpaDownloadDialogState::refresh()
{
    std::optional<ProgressLine> line;
    if (m_service)
        line = progressLine(m_service->isDownloading.value(), m_service->isExtracting.value(),
                            m_service->downloadProgress.value(), m_service->extractProgress.value(),
                            currentLanguageLabel());
    const bool lineChanged = line.has_value() != m_progress.has_value()
                             || (line && (line->text != m_progress->text || line->value != m_progress->value));
    m_progress = line;
    if (lineChanged)
        emit progressChanged();
    const bool busy = downloadRunning();
    if (busy != m_busy) {
        m_busy = busy;
        emit busyChanged();
    }
}

bool SherpaDownloadDialogState::present()
{
    refresh();
    // The window's dialog layer: the item that holds the dialog overlay attached to DialogCenter.
    QObject *host = DialogCenter::instance().host();
    QQuickItem *layer = nullptr;
    for (QObject *object = host; object && !layer; object = object->parent())
        layer = qobject_cast<QQuickItem *>(object);
    QQmlEngine *engine = host ? qmlEngine(host) : nullptr;
    if (!layer || !engine) {
        LogUtils::printLog(kTag, QStringLiteral("没有可显示对话框的窗口"));
        return false;
    }
    QQmlComponent component(engine);
    component.setData(viewSource, QUrl());
    QObject *made = component.createWithInitialProperties({{QStringLiteral("dialog"), QVariant::fromValue(this)}});
    auto *item = qobject_cast<QQuickItem *>(made);
    if (!item) {
        LogUtils::printLog(kTag, QStringLiteral("下载对话框加载失败: ") + component.errorString());
        delete made;
        return false;
    }
    item->setParent(layer);
    item->setParentItem(layer);
    // The state lives as long as its view; a window that goes away takes both.
    setParent(item);
    m_view = item;
    m_open = true;
    return true;
}

void SherpaDownloadDialogState::close()
{
    if (!m_open)
        return;
    finishClosing();
    if (m_view) {
        m_view->setVisible(false);
        m_view->deleteLater();
    }
}

void SherpaDownloadDialogState::finishClosing()
{
    m_open = false;
    onClosed();
    emit closed();
}

void SherpaDownloadDialogState::later()
{
    if (!m_busy)
        close();
}

void SherpaDownloadDialogState::download()
{
    if (!m_open || m_busy)
        return;
    startDownload();
    refresh();
}

void SherpaDownloadDialogState::tapOutside() { close(); }

// ---- the main dialog ----

SherpaDownloadDialog::SherpaDownloadDialog(SherpaOnnxTtsService *service, zf::ObservableBool *downloading,
                                           std::function<void(bool)> onOpenState, QStringList missing)
    : SherpaDownloadDialogState(service, messageFor(missing)), m_downloading(downloading),
      m_onOpenState(std::move(onOpenState)), m_missing(std::move(missing))
{
    if (downloading)
        watch(downloading);
}

SherpaDownloadDialog::~SherpaDownloadDialog()
{
    // The window went away with the dialog on screen: the facade may offer it again.
    if (isOpen())
        onClosed();
}

QString SherpaDownloadDialog::messageFor(const QStringList &missing)
{
    if (missing.isEmpty())
        return QStringLiteral("所有离线语音包均已就绪。\n\n离线语音具备以下优势：\n") + advantages
               + QStringLiteral("• 免费：下载后可永久免费使用,");
    return QStringLiteral("离线语音具备以下优势：\n") + advantages
           + QStringLiteral("• 免费：下载后可永久免费使用，下载好仅约 2 分钟左右\n\n需要下载以下离线语音包：")
           + missing.join(QStringLiteral(", "))
           + QStringLiteral("。\n是否现在开始下载？\n（可在 设置 → 离线TTS 中查看进度，下载过程中，请勿退出app，）");
}

QString SherpaDownloadDialog::languageLabelFor(const QString &currentModel)
{
    return currentModel == QLatin1String("ru") ? QStringLiteral("俄语") : QStringLiteral("中文");
}

QString SherpaDownloadDialog::currentLanguageLabel() const
{
    return languageLabelFor(m_service ? m_service->currentModel.value() : QString());
}

bool SherpaDownloadDialog::downloadRunning() const { return m_downloading && m_downloading->value(); }

QCoro::Task<void> SherpaDownloadDialog::show(zf::ObservableBool &downloading, std::function<void(bool)> onOpenState,
                                             SherpaOnnxTtsService &service)
{
    QPointer<SherpaOnnxTtsService> guard(&service);
    QPointer<zf::ObservableBool> flag(&downloading);
    QStringList missing;
    const QStringList defaults{QStringLiteral("ru"), QStringLiteral("zh")};
    for (const QString &key : defaults) {
        const bool ready = guard ? co_await guard->isModelReady(key) : false;
        if (!ready)
            missing << key;
    }
    auto *dialog = new SherpaDownloadDialog(guard, flag, std::move(onOpenState), missing);
    if (!dialog->present()) {
        // Nothing came on screen: the facade may offer it again.
        dialog->onClosed();
        delete dialog;
    }
}

void SherpaDownloadDialog::startDownload()
{
    if (m_missing.isEmpty()) {
        close();
        return;
    }
    if (m_downloading)
        m_downloading->setValue(true);
    _run(QPointer<SherpaDownloadDialog>(this), m_downloading, m_service, m_missing);
}

QCoro::Task<void> SherpaDownloadDialog::_run(QPointer<SherpaDownloadDialog> dialog,
                                             QPointer<zf::ObservableBool> downloading,
                                             QPointer<SherpaOnnxTtsService> service, QStringList missing)
{
    // The run goes on when the dialog is dismissed; the service keeps reporting it.
    bool allReady = true;
    try {
        for (const QString &key : missing) {
            const bool ready = service ? co_await service->downloadModel(key) : false;
            if (!ready)
                allReady = false;
        }
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("离线语音下载出错: ") + zf::errorText(std::current_exception()));
        allReady = false;
    }
    // A dialog dismissed during the run lowered the flag then; a later dialog may own it now.
    if (dialog && dialog->isOpen()) {
        if (downloading)
            downloading->setValue(false);
        dialog->close();
    }
    if (allReady)
        co_await _showRestartNotice();
    else
        ToastUtils::showError(downloadFailedText);
}

QCoro::Task<void> SherpaDownloadDialog::_showRestartNotice()
{
    // Only a window with the dialog layer shows it; without one the answer is false at once.
    // (Arguments and the task are named: g++ 12 destroys temporaries of a co_await expression twice.)
    QString confirm = QStringLiteral("我知道了");
    QString content = QStringLiteral("离线语音包已安装完成，为确保生效，请重启应用。");
    QString title = QStringLiteral("需要重启应用");
    QString cancel = QStringLiteral("稍后");
    // "稍后" as a text button beside the filled "我知道了".
    QVariantMap look{{QStringLiteral("cancelAsText"), true}};
    QCoro::Task<std::optional<bool>> notice =
        DialogUtils::showConfirmDialog(std::move(confirm), std::move(content), {}, std::move(title), std::move(cancel),
                                       false, true, {}, {}, std::move(look));
    const std::optional<bool> answer = co_await std::move(notice);
    Q_UNUSED(answer);
}

void SherpaDownloadDialog::onClosed()
{
    if (m_downloading)
        m_downloading->setValue(false);
    if (auto callback = std::exchange(m_onOpenState, {}))
        callback(false);
}

// ---- the variant prompt ----

SherpaVariantDownloadPrompt::SherpaVariantDownloadPrompt(SherpaOnnxTtsService *service, QString key)
    : SherpaDownloadDialogState(service, messageFor(key)), m_key(std::move(key))
{
}

QString SherpaVariantDownloadPrompt::languageLabelFor(const QString &key)
{
    return key.startsWith(QLatin1String("zh")) ? QStringLiteral("中文") : QStringLiteral("俄语");
}

QString SherpaVariantDownloadPrompt::messageFor(const QString &key)
{
    QString text = QStringLiteral("需要下载备用模型（") + key + QStringLiteral("）后才能使用：") + languageLabelFor(key);
    // A variant without a voice of its own says whose voice it downloads.
    const QString voice = SherpaOnnxTtsService::sharedVoiceOf(key);
    if (!voice.isEmpty())
        text += QStringLiteral("\n（") + key.section(QLatin1Char('_'), 1) + QStringLiteral(" 没有单独的语音模型：下载的是 ")
                + voice + QStringLiteral(" 的语音，听起来与 ") + voice + QStringLiteral(" 相同）");
    return text + QStringLiteral("\n\n离线语音优势：\n") + advantages
           + QStringLiteral("• 免费：下载后可永久免费使用\n\n提示：此为非必要备用模型，下载约 2 分钟左右，可稍后在 设置 → 离线TTS 中下载。");
}

bool SherpaVariantDownloadPrompt::downloadRunning() const
{
    return m_started || (m_service && (m_service->isDownloading.value() || m_service->isExtracting.value()));
}

bool SherpaVariantDownloadPrompt::show(SherpaOnnxTtsService &service, const QString &key)
{
    auto *prompt = new SherpaVariantDownloadPrompt(&service, key);
    if (prompt->present())
        return true;
    delete prompt;
    return false;
}

void SherpaVariantDownloadPrompt::startDownload()
{
    m_started = true;
    _run(QPointer<SherpaVariantDownloadPrompt>(this), m_service, m_key);
}

QCoro::Task<void> SherpaVariantDownloadPrompt::_run(QPointer<SherpaVariantDownloadPrompt> prompt,
                                                    QPointer<SherpaOnnxTtsService> service, QString key)
{
    // Whatever goes wrong, the prompt does not stay on screen with its buttons disabled.
    bool ready = false;
    try {
        ready = service ? co_await service->downloadModel(key) : false;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("备用模型下载出错: ") + zf::errorText(std::current_exception()));
    }
    if (!ready) {
        LogUtils::printLog(kTag, QStringLiteral("备用模型下载失败: ") + key);
        ToastUtils::showError(downloadFailedText);
    }
    // Closed whether the download succeeded or not.
    if (prompt)
        prompt->close();
}

void installSherpaDownloadDialogs()
{
    SherpaDownloadDialogs &dialogs = SherpaDownloadDialogs::instance();
    dialogs.showMain = &SherpaDownloadDialog::show;
    dialogs.showVariant = &SherpaVariantDownloadPrompt::show;
}
