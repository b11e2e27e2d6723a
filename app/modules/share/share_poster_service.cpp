/*
 * Turns the figures of a study result, check-in, statistics page, milestone or invitation into a
 * SharePosterData, paints it off screen and offers the PNG for sharing. A share request builds its
 * record first and then awaits _generateAndSharePoster, which loads, decodes, paints, writes and
 * shares in that order. An avatar or QR code that comes back empty does not stop the poster, while
 * an empty capture or an exception switches to sharing the text alone. Two statics outlive a
 * request: the flag that admits one poster at a time and the replaceable capture.
 */
#include "share_poster_service.h"

#include "qr_code.h"
#include "share_poster_widget.h"
#include "share_utils.h"

#include "base/api/api.h"
#include "global/services/user_manager.h"
#include "base/image_utils.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "folders.h"
#include "error_text.h"

#include <QBuffer>
#include <QScopeGuard>
#include <QImageReader>
#include <QSaveFile>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace {

void log(const QString &message, LogLevel level = LogLevel::debug)
{
    // Every step is worth its line: no burst filter.
    LogUtils::_print(message, SharePosterService::tag, level, QString(), 0);
}

SharePosterService::Capture &captureOverride()
{
    static SharePosterService::Capture capture;
    return capture;
}

// Lets a user without an avatar address go through the same await as a real download; the result
// is simply empty.
QCoro::Task<std::optional<QByteArray>> noBytes() { co_return std::nullopt; }

// The log tells an absent result ("null") from a present but empty one ("0 bytes").
QString bytesText(const std::optional<QByteArray> &bytes)
{
    return bytes ? QString::number(bytes->size()) + QStringLiteral(" bytes") : QStringLiteral("null");
}

} // namespace

// A missing code and an empty code both come back as an empty string, so callers need a single
// isEmpty() test.
QString SharePosterService::currentInviteCode()
{
    return UserManager::_instance().userInfo.value().inviteCode.value_or(QString());
}

// --- the requests -------------------------------------------------------------------------------

QString SharePosterService::studyTimeText(int minutes)
{
    // Both parts use integer arithmetic and the minutes are not padded: 125 gives 125 / 60 = 2 and
    // 125 % 60 = 5, so "2小时5分钟".
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral("分钟");
    return QString::number(minutes / 60) + QStringLiteral("小时") + QString::number(minutes % 60) + QStringLiteral("分钟");
}

QString SharePosterService::studyHoursText(int minutes)
{
    // Dividing by 60.0 keeps the fraction: 100 minutes give 1.67 and print as "1.7 小时", where an
    // integer division would print 1.0.
    return QString::number(minutes / 60.0, 'f', 1) + QStringLiteral(" 小时");
}

SharePosterData SharePosterService::learningPosterData(int correctCount, bool isReview, QString title,
                                                       int learnedCount, double accuracy)
{
    SharePosterData data;
    data.title = std::move(title);
    data.subtitle = isReview ? QStringLiteral("复习完成") : QStringLiteral("学习完成");
    data.type = SharePosterType::learningAchievement;
    // The accuracy is printed as it comes, so it has to be a percentage already: 87.5 shows
    // "87.5%", while 0.875 would show "0.9%".
    data.stats = {{QStringLiteral("学习数量"), QString::number(learnedCount) + QStringLiteral(" 个")},
                  {QStringLiteral("正确数量"), QString::number(correctCount) + QStringLiteral(" 个")},
                  {QStringLiteral("正确率"), QString::number(accuracy, 'f', 1) + u'%'}};
    return data;
}

SharePosterData SharePosterService::dailyCheckInData(int continuousDays, int wordsToday, int minutesToday)
{
    const QString code = currentInviteCode();
    SharePosterData data;
    // The check-in layout paints its own literal of this heading, so this one reaches the user
    // through the share text and subject. Change both together.
    data.title = QStringLiteral("📚 今日学习打卡");
    data.subtitle = QStringLiteral("连续学习 ") + QString::number(continuousDays) + QStringLiteral(" 天");
    // The check-in layout compares these labels to choose a row's style and icon: "邀请码" gets the
    // row without an icon and "今日学习" the book. Rewording a label here needs the same change in
    // SharePosterWidget.
    data.stats = {{QStringLiteral("今日学习"), QString::number(wordsToday) + QStringLiteral(" 个单词")},
                  {QStringLiteral("学习时长"), studyTimeText(minutesToday)},
                  {QStringLiteral("邀请码"), code.isEmpty() ? QStringLiteral("暂无") : code}};
    data.type = SharePosterType::dailyCheckIn;
    data.footerText = QStringLiteral("和我一起学俄语吧！\n用我的邀请码注册，新人福利等你领");
    return data;
}

SharePosterData SharePosterService::statisticsData(QString level, int continuousDays, int mastered, int toReview,
                                                   int totalMinutes, int totalLearned)
{
    SharePosterData data;
    data.title = QStringLiteral("我的学习统计");
    data.subtitle = QStringLiteral("俄语学习进度报告");
    data.stats = {{QStringLiteral("累计学习"), QString::number(totalLearned) + QStringLiteral(" 个单词")},
                  {QStringLiteral("已掌握"), QString::number(mastered) + QStringLiteral(" 个单词")},
                  {QStringLiteral("连续学习"), QString::number(continuousDays) + QStringLiteral(" 天")},
                  {QStringLiteral("待复习"), QString::number(toReview) + QStringLiteral(" 个单词")},
                  {QStringLiteral("学习时长"), studyHoursText(totalMinutes)},
                  {QStringLiteral("学习等级"), std::move(level)}};
    data.type = SharePosterType::statistics;
    data.footerText = QStringLiteral("继续加油，一起进步！");
    return data;
}

// The second colour comes before the main one and both are quint32, so swapped arguments still
// compile and merely reverse the gradient.
SharePosterData SharePosterService::milestoneData(quint32 secondColor, quint32 color, QString description,
                                                  QString iconName, QString title, QString kindName, int value)
{
    SharePosterData data;
    // The kind is matched by exact, case-sensitive name: "totalWords" with 500 gives "累计学习 500
    // 个单词". Any other name ignores the value and uses the description as subtitle. That branch has
    // to copy the description, because it is moved into the stats further down.
    if (kindName == QLatin1String("continuousDays"))
        data.subtitle = QStringLiteral("连续学习 ") + QString::number(value) + QStringLiteral(" 天");
    else if (kindName == QLatin1String("totalWords"))
        data.subtitle = QStringLiteral("累计学习 ") + QString::number(value) + QStringLiteral(" 个单词");
    else if (kindName == QLatin1String("masteryRate"))
        data.subtitle = QStringLiteral("掌握率达到 ") + QString::number(value) + u'%';
    else
        data.subtitle = description;
    data.title = std::move(title);
    // The milestone layout finds the description by this label through stat(); under another label
    // the card would leave it out.
    data.stats = {{QStringLiteral("成就描述"), std::move(description)}};
    data.type = SharePosterType::milestoneAchievement;
    data.footerText = QStringLiteral("🎉 解锁新成就，继续加油！");
    data.primaryColor = color;
    data.secondaryColor = secondColor;
    data.iconName = std::move(iconName);
    return data;
}

SharePosterData SharePosterService::inviteData()
{
    const QString code = currentInviteCode();
    // The invite layout draws from the user's data and the pictures rather than from this record,
    // so the title set here serves the share text and subject.
    SharePosterData data;
    data.title = QStringLiteral("邀请好友一起学俄语");
    data.type = SharePosterType::inviteFriend;
    data.subtitle = QStringLiteral("新用户注册即享7天会员免费体验");
    data.stats = {{QStringLiteral("我的邀请码"), code.isEmpty() ? QStringLiteral("暂无") : code}};
    data.footerText = QStringLiteral("扫码下载ZorkamoAPP\n开启你的俄语学习之旅");
    return data;
}

QCoro::Task<void> SharePosterService::shareLearningPoster(int correctCount, bool isReview, QString title,
                                                          int learnedCount, double accuracy)
{
    auto run = _generateAndSharePoster(learningPosterData(correctCount, isReview, std::move(title), learnedCount, accuracy));
    co_await std::move(run);
}

QCoro::Task<void> SharePosterService::shareDailyCheckInPoster(int continuousDays, int wordsToday, int minutesToday)
{
    auto run = _generateAndSharePoster(dailyCheckInData(continuousDays, wordsToday, minutesToday));
    co_await std::move(run);
}

QCoro::Task<void> SharePosterService::shareStatisticsPoster(QString level, int continuousDays, int mastered,
                                                            int toReview, int totalMinutes, int totalLearned)
{
    auto run = _generateAndSharePoster(
        statisticsData(std::move(level), continuousDays, mastered, toReview, totalMinutes, totalLearned));
    co_await std::move(run);
}

QCoro::Task<void> SharePosterService::shareMilestonePoster(quint32 secondColor, quint32 color, QString description,
                                                           QString iconName, QString title, QString kindName, int value)
{
    auto run = _generateAndSharePoster(milestoneData(secondColor, color, std::move(description), std::move(iconName),
                                                     std::move(title), std::move(kindName), value));
    co_await std::move(run);
}

QCoro::Task<void> SharePosterService::shareInvitePoster()
{
    auto run = _generateAndSharePoster(inviteData());
    co_await std::move(run);
}

// --- the pipeline -------------------------------------------------------------------------------

QString SharePosterService::_getShareText(const SharePosterData &data)
{
    // The parts are joined with line breaks at the end, so an empty string in the list becomes a
    // blank line.
    QStringList lines;
    lines << QStringLiteral("🎉 ") + data.title << QString();
    // Learning posters alone repeat their subtitle and rows as text; for the other kinds the
    // heading is followed directly by the closing lines.
    if (data.type == SharePosterType::learningAchievement) {
        lines << QStringLiteral("📊 ") + data.subtitle;
        for (const auto &row : data.stats)
            lines << QStringLiteral("• ") + row.first + QStringLiteral("：") + row.second;
    }
    lines << QString() << QStringLiteral("Zorkamo｜一起高效学俄语！");
    const QString code = currentInviteCode();
    if (!code.isEmpty())
        lines << QString() << QStringLiteral("🎁 我的邀请码：") + code;
    lines << QString() << QStringLiteral("下载体验：") + Api::settings().downloadPageUrl;
    return lines.join(u'\n');
}

// The record is taken by value, so the coroutine owns the title and text for as long as the share
// is pending.
QCoro::Task<void> SharePosterService::_fallbackTextShare(SharePosterData data)
{
    auto share = ShareUtils::shareText(_getShareText(data), data.title);
    co_await std::move(share);
}

QCoro::Task<std::optional<QImage>> SharePosterService::_decodeImageToUiImage(QByteArray bytes)
{
    // The first frame of the picture.
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // Empty input never reaches the reader, which is why the message below is chosen by the same
    // test: errorString() would describe a read that did not take place.
    const QImage image = bytes.isEmpty() ? QImage() : reader.read();
    if (image.isNull()) {
        const QString error = bytes.isEmpty() ? QStringLiteral("图片数据为空") : reader.errorString();
        log(QStringLiteral("图片解码失败: ") + error, LogLevel::warn);
        co_return std::nullopt;
    }
    log(QStringLiteral("图片解码成功"));
    co_return image;
}

QCoro::Task<std::optional<QByteArray>> SharePosterService::_loadQRCode()
{
    log(QStringLiteral("开始加载二维码图片"));
    // The code is made locally, without a request. The PNG is decoded again by
    // _generateAndSharePoster, so avatar and QR code take the same route into the poster.
    const QByteArray bytes = QrCode::encodePng(Api::settings().downloadPageUrl, 8);
    if (bytes.isEmpty()) {
        log(QStringLiteral("加载二维码异常: ") + QStringLiteral("下载地址为空或过长，无法生成二维码"), LogLevel::warn);
        co_return std::nullopt;
    }
    log(QStringLiteral("二维码加载成功，大小: ") + QString::number(bytes.size()) + QStringLiteral(" bytes"));
    co_return bytes;
}

// The replacement stays in force for later posters too, so a test has to set an empty function
// when it is done.
void SharePosterService::setCaptureForTesting(Capture capture) { captureOverride() = std::move(capture); }

// The poster is held by reference across a suspension and painted again afterwards, so the caller
// must keep it alive until the task has finished. _generateAndSharePoster does so with a local in
// its own coroutine frame.
QCoro::Task<std::optional<QByteArray>> SharePosterService::_widgetToImage(const SharePosterWidget &poster)
{
    try {
        log(QStringLiteral("开始Widget转图片流程"));
        // The replacement is called inside the try block, so one that throws counts as a failed
        // capture like any other.
        if (captureOverride()) {
            co_return captureOverride()(poster);
        }
        log(QStringLiteral("创建Widget树"));
        log(QStringLiteral("构建Widget树"));
        log(QStringLiteral("刷新布局和绘制"));
        // This first image is overwritten after the wait; the second paint is the one that gets
        // encoded.
        QImage image = poster.render(3.0);
        log(QStringLiteral("等待图片渲染"));
        auto settle = zf::delay(std::chrono::milliseconds(200));
        co_await settle;
        // The second paint, after the wait.
        image = poster.render(3.0);
        log(QStringLiteral("转换为图片"));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // The tests run from left to right and stop at the first failure, so nothing is encoded
        // from a null image or into a buffer that did not open.
        if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") || bytes.isEmpty()) {
            log(QStringLiteral("图片字节数据为空"), LogLevel::warn);
            co_return std::nullopt;
        }
        log(QStringLiteral("Widget转图片成功，大小: ") + QString::number(bytes.size()) + QStringLiteral(" bytes"));
        co_return bytes;
    } catch (...) {
        log(QStringLiteral("Widget转图片失败: ") + zf::errorText(std::current_exception()) + QStringLiteral("\n堆栈: "),
            LogLevel::error);
    }
    co_return std::nullopt;
}

QCoro::Task<void> SharePosterService::_generateAndSharePoster(SharePosterData data)
{
    // One poster at a time: a tap on a share button again while a poster is made or offered in
    // the share sheet would make a second one and open a second sheet over the first.
    static bool running = false;
    // This return comes before the guard below exists. Otherwise the ignored second call would
    // clear the flag that belongs to the first.
    if (running) {
        log(QStringLiteral("已有海报正在分享，忽略本次分享"));
        co_return;
    }
    running = true;
    // Clears the flag on every way out, exceptions included. It also covers the text fallback at
    // the end, so a new request is admitted only after that share has finished.
    const auto done = qScopeGuard([] { running = false; });
    bool fallback = false;
    try {
        log(QStringLiteral("开始生成分享海报"));
        log(QStringLiteral("开始加载头像和二维码"));
        const QString avatarAddress = UserManager::_instance().getAvatar();
        // Both loads run at the same time.
        auto avatarLoad = avatarAddress.isEmpty() ? noBytes() : ImageUtils::getImageUint8ListFromUrl(avatarAddress);
        auto qrLoad = _loadQRCode();
        const std::optional<QByteArray> avatarBytes = co_await std::move(avatarLoad);
        const std::optional<QByteArray> qrBytes = co_await std::move(qrLoad);
        log(QStringLiteral("资源加载完成 - 头像: ") + bytesText(avatarBytes) + QStringLiteral(", 二维码: ")
            + bytesText(qrBytes));

        std::optional<QImage> avatar;
        // A failed download or decode leaves the avatar empty, and the poster then shows a letter
        // or just the name.
        if (avatarBytes) {
            log(QStringLiteral("开始解码头像"));
            auto decode = _decodeImageToUiImage(*avatarBytes);
            avatar = co_await std::move(decode);
            log(QStringLiteral("头像解码") + (avatar ? QStringLiteral("成功") : QStringLiteral("失败")));
        }
        // Without this picture the check-in poster leaves out its QR block, while the shared
        // footer tries a code of its own and then a placeholder.
        std::optional<QImage> qr;
        if (qrBytes) {
            log(QStringLiteral("开始解码二维码"));
            auto decode = _decodeImageToUiImage(*qrBytes);
            qr = co_await std::move(decode);
            log(QStringLiteral("二维码解码") + (qr ? QStringLiteral("成功") : QStringLiteral("失败")));
        }

        log(QStringLiteral("开始创建海报Widget"));
        // The widget gets copies, because the record is still needed for the share text and for
        // the fallback.
        const SharePosterWidget poster(data, avatar, qr);
        log(QStringLiteral("开始将Widget转换为图片"));
        auto capture = _widgetToImage(poster);
        const std::optional<QByteArray> png = co_await std::move(capture);
        if (!png || png->isEmpty()) {
            log(QStringLiteral("海报图片生成失败，使用文本分享"), LogLevel::warn);
            fallback = true;
        } else {
            log(QStringLiteral("海报图片生成成功，大小: ") + QString::number(png->size()) + QStringLiteral(" bytes"));
            const QString folder = zf::Folders::temporary();
            // The handler below catches this, so a missing folder or a failed write ends in the
            // text share.
            if (folder.isEmpty())
                throw std::runtime_error("临时文件夹不可用");
            // The millisecond time gives successive posters different names, so a new one does not
            // overwrite a file that was shared earlier.
            const QString path = folder + QStringLiteral("/share_poster_")
                + QString::number(zf::Clock::instance().nowMs()) + QStringLiteral(".png");
            QSaveFile file(path);
            // QSaveFile puts the file in place only on commit(), so a short write leaves no
            // half-written PNG under this path.
            if (!file.open(QIODevice::WriteOnly) || file.write(*png) != png->size() || !file.commit())
                throw std::runtime_error(("海报文件写入失败: " + path).toStdString());
            log(QStringLiteral("海报已保存到: ") + path);
            log(QStringLiteral("开始分享海报图片"));
            // The callbacks capture nothing, so they do not depend on this coroutine's frame. They
            // only log; the fallback flag is not theirs to set.
            auto share = ShareUtils::shareFiles(
                {path},
                [](const QString &error) { log(QStringLiteral("海报分享失败: ") + error, LogLevel::error); },
                data.title, _getShareText(data), [] { log(QStringLiteral("海报分享成功")); });
            co_await std::move(share);
        }
    } catch (...) {
        log(QStringLiteral("生成海报异常: ") + zf::errorText(std::current_exception()) + QStringLiteral("\n堆栈: "),
            LogLevel::error);
        fallback = true;
    }
    // C++ does not allow co_await inside a catch handler, so the handler just sets the flag and
    // the text share is awaited here.
    if (fallback) {
        auto share = _fallbackTextShare(data);
        co_await std::move(share);
    }
}
