/*
 * Puts the marketing poster on the root overlay and follows it until it closes. showPosterDialog
 * waits once if the overlay is not there yet, then _showDialogInternal makes the last checks,
 * marks the poster as showing, inserts the entry and suspends until the state emits closed. The
 * state holds what the picture reports and works out the dialog's size. Closing resumes the
 * suspended coroutine, which clears the service's showing flag; a click closes first and reaches
 * the service after a short delay.
 */
#include "marketing_poster_dialog.h"

#include "marketing_pages.h"
#include "modules/announcement/announcement_markdown.h"
#include "utils/log_utils.h"
#include "utils/screen_utils.h"
#include "widgets/app_overlay.h"
#include "widgets/dialog_utils.h"

#include "clock.h"
#include "error_text.h"

#include <QQuickItem>

#include <qcoro/qcorosignal.h>

namespace {
const QString kDialogTag = QStringLiteral("MarketingPosterDialog");
const QString kUtilsTag = QStringLiteral("MarketingPosterDialogUtils");

// Becomes null by itself when the state is destroyed with its overlay entry, so it cannot dangle.
// A state that is closed but not yet destroyed is filtered out by openDialog.
QPointer<MarketingPosterDialogState> g_open;

bool dialogOpen() { return MarketingPosterDialogUtils::isAnyDialogOpen(); }
} // namespace

MarketingPosterDialogState::MarketingPosterDialogState(MarketingPosterModel poster, QObject *parent)
    : QObject(parent), m_poster(std::move(poster))
{
}

QString MarketingPosterDialogState::imageUrl() const { return AnnouncementMarkdown::pictureSource(m_poster.imageUrl); }

QSizeF MarketingPosterDialogState::dialogSize(QSizeF screen, bool tabletLandscape, std::optional<double> ratio)
{
    const QSizeF box = tabletLandscape ? QSizeF(400, 500) : QSizeF(screen.width() * 0.9, screen.height() * 0.6);
    // Also keeps a zero ratio away from the divisions below.
    if (!ratio || *ratio <= 0)
        return box;
    const double r = *ratio;
    double width = 0;
    double height = 0;
    if (r > 1) {
        width = box.width();
        height = width / r;
        // A wide picture can still be too tall in a wide window: in 1600 x 800 the box is 1440 x
        // 480, a 16:9 picture would be 810 high, and it becomes about 853 x 480.
        if (height > box.height()) {
            height = box.height();
            width = height * r;
        }
    } else {
        height = box.height();
        width = height * r;
        if (width > box.width()) {
            width = box.width();
            height = width / r;
        }
    }
    return {width, height};
}

QSizeF MarketingPosterDialogState::size(double screenWidth, double screenHeight, double ratio)
{
    const QSizeF screen(screenWidth, screenHeight);
    return dialogSize(screen, ScreenClass::of(screen).isTabletLandscape, ratio > 0 ? std::optional(ratio) : std::nullopt);
}

void MarketingPosterDialogState::imageLoaded(int width, int height)
{
    // The first outcome wins: a later load or failure changes nothing, and neither does one that
    // arrives after closing.
    if (m_imageReady || m_closed)
        return;
    // The cast avoids integer division: 800 x 600 gives 1.33, not 1. A zero height takes the
    // fallback; a zero width gives ratio 0, which the sizing treats as no ratio.
    m_aspectRatio = height > 0 ? double(width) / height : fallbackRatio;
    m_imageReady = true;
    LogUtils::printLog(kDialogTag, QStringLiteral("图片加载完成，比例: ") + QString::number(*m_aspectRatio));
    // Both were unset: neither is ever set twice.
    emit imageReadyChanged();
    emit ratioChanged();
}

void MarketingPosterDialogState::imageFailed(const QString &error)
{
    // Logged before the guard, so a failure after the picture was ready, or after closing, still
    // leaves a trace.
    LogUtils::printLog(kDialogTag, QStringLiteral("图片加载失败: ") + error);
    if (m_imageReady || m_closed)
        return;
    // A failed picture also makes the dialog ready, at 16:9, so whatever waits for imageReady is
    // not left waiting.
    m_aspectRatio = fallbackRatio;
    m_imageReady = true;
    emit imageReadyChanged();
    emit ratioChanged();
}

void MarketingPosterDialogState::logDisplayError(const QString &error)
{
    LogUtils::printLog(kDialogTag, QStringLiteral("图片显示错误: ") + error);
}

void MarketingPosterDialogState::close()
{
    if (m_closed)
        return;
    // Set before the signal, so that a slot calling close again returns at once and openDialog
    // already answers null.
    m_closed = true;
    emit closed();
    // The entry is this object's parent, and deleting it deletes this object too. That is why the
    // removal comes last and no member is used after it.
    if (entry)
        AppOverlay::remove(entry);
}

void MarketingPosterDialogState::pictureTapped() { LogUtils::printLog(kDialogTag, QStringLiteral("用户点击营销海报")); }

void MarketingPosterDialogState::posterClicked()
{
    if (m_closed)
        return;
    // Copied before closing, because the state may go with its entry. The timer's lambda holds
    // this copy and not `this`.
    const MarketingPosterModel poster = m_poster;
    close();
    zf::Clock::instance().singleShot(MarketingPosterDialogUtils::clickDelay, [poster] {
        // Looked up when the timer fires, not captured: if the service is gone by then, the click
        // is dropped.
        if (auto *service = zf::Container::instance().tryFind<MarketingPosterService>())
            service->handlePosterClick(poster);
    });
}

MarketingPosterDialogState *MarketingPosterDialogUtils::openDialog() { return g_open && !g_open->isClosed() ? g_open.data() : nullptr; }

bool MarketingPosterDialogUtils::isAnyDialogOpen()
{
    // When this hook is set, its answer replaces the built-in check entirely.
    if (MarketingPosterService::isDialogOpen)
        return MarketingPosterService::isDialogOpen();
    return DialogCenter::instance().pendingCount() > 0 || openDialog() != nullptr;
}

QCoro::Task<void> MarketingPosterDialogUtils::showPosterDialog(MarketingPosterModel poster)
{
    std::optional<QString> failure;
    try {
        LogUtils::printLog(kUtilsTag, QStringLiteral("显示营销海报弹窗: ") + poster.title);
        auto *service = zf::Container::instance().find<MarketingPosterService>();
        // Another dialog stops the poster here. If the showing flag is set, the decision is left
        // to shouldShowPoster, which either refuses or clears a stale flag.
        if (dialogOpen() && !service->isShowingPoster.value()) {
            LogUtils::printLog(kUtilsTag, QStringLiteral("检测到已有对话框打开，跳过显示营销海报"));
            co_return;
        }
        if (AppOverlay::root()) {
            auto show = _showDialogInternal(poster);
            co_await show;
            co_return;
        }
        LogUtils::printLog(kUtilsTag, QStringLiteral("上下文未就绪，延迟显示营销海报"));
        // There is one retry, after 500 ms. Dialogs and overlay are checked again afterwards,
        // since both may have changed while this was suspended.
        co_await zf::delay(retryDelay);
        if (dialogOpen()) {
            LogUtils::printLog(kUtilsTag, QStringLiteral("延迟显示时检测到已有对话框，取消显示"));
            co_return;
        }
        if (AppOverlay::root()) {
            auto show = _showDialogInternal(poster);
            co_await show;
            co_return;
        }
        LogUtils::printLog(kUtilsTag, QStringLiteral("延迟后上下文仍未就绪，取消显示营销海报"));
    } catch (...) {
        failure = zf::errorText(std::current_exception());
    }
    if (failure)
        LogUtils::printLog(kUtilsTag, QStringLiteral("显示营销海报弹窗失败: ") + *failure);
}

QCoro::Task<void> MarketingPosterDialogUtils::_showDialogInternal(MarketingPosterModel poster)
{
    MarketingPosterService *service = zf::Container::instance().tryFind<MarketingPosterService>();
    std::optional<QString> failure;
    try {
        // Must run before markPosterShowing, which sets the flag and the day's stamp that this
        // check refuses on.
        if (!service || !service->shouldShowPoster()) {
            LogUtils::printLog(kUtilsTag, QStringLiteral("显示前检查不通过，取消显示营销海报"));
            co_return;
        }
        // A poster without a picture would be an empty dialog: it is not shown, and the day stays
        // unused.
        if (AnnouncementMarkdown::pictureSource(poster.imageUrl).isEmpty()) {
            LogUtils::printLog(kDialogTag, QStringLiteral("海报图片URL为空"));
            co_return;
        }
        co_await service->markPosterShowing();
        // Fetched after the await, because the overlay seen by showPosterDialog may have changed
        // during the save.
        AppOverlay *overlay = AppOverlay::root();
        auto *state = new MarketingPosterDialogState(poster);
        QQuickItem *entry = overlay ? overlay->insert(MarketingPages::MarketingPosterDialog,
                                                      {{QStringLiteral("dialog"), QVariant::fromValue<QObject *>(state)}})
                                    : nullptr;
        if (!entry) {
            // The state has no parent yet, so it must be deleted by hand. The throw leads to the
            // catch below, which clears the showing flag; the day's stamp stays saved.
            delete state;
            throw std::runtime_error("the poster dialog did not load");
        }
        // From here the entry owns the state, and the state's `entry` tells close() what to
        // remove.
        state->setParent(entry);
        state->entry = entry;
        g_open = state;
        co_await qCoro(state, &MarketingPosterDialogState::closed);
        service->markPosterClosed();
        co_return;
    } catch (...) {
        failure = zf::errorText(std::current_exception());
    }
    LogUtils::printLog(kUtilsTag, QStringLiteral("显示营销海报弹窗失败: ") + *failure);
    if (service)
        service->markPosterClosed();
}
