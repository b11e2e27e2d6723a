#pragma once

#include "share_poster_data.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class SharePosterWidget;

// The one entry point through which pages share a poster picture. Each request turns the
// caller's figures into a SharePosterData and runs the poster pipeline: the signed-in user's
// avatar and the download QR code are loaded, the poster is painted off screen at 375 × 600
// logical pixels and pixel ratio 3 (1125 × 1800 PNG), written to the application's temporary
// folder and offered through ShareUtils with the title as subject and a share text; the file
// stays there. When any step fails the text alone is shared. No request throws.
class SharePosterService
{
public:
    static inline const QString tag = QStringLiteral("SharePosterService");

    static QCoro::Task<void> shareLearningPoster(int correctCount, bool isReview, QString title, int learnedCount,
                                                 double accuracy);
    static QCoro::Task<void> shareDailyCheckInPoster(int continuousDays, int wordsToday, int minutesToday);
    static QCoro::Task<void> shareStatisticsPoster(QString level, int continuousDays, int mastered, int toReview,
                                                   int totalMinutes, int totalLearned);
    static QCoro::Task<void> shareMilestonePoster(quint32 secondColor, quint32 color, QString description,
                                                  QString iconName, QString title, QString kindName, int value);
    static QCoro::Task<void> shareInvitePoster();

    // The records the requests build.
    static SharePosterData learningPosterData(int correctCount, bool isReview, QString title, int learnedCount,
                                              double accuracy);
    static SharePosterData dailyCheckInData(int continuousDays, int wordsToday, int minutesToday);
    static SharePosterData statisticsData(QString level, int continuousDays, int mastered, int toReview,
                                          int totalMinutes, int totalLearned);
    static SharePosterData milestoneData(quint32 secondColor, quint32 color, QString description, QString iconName,
                                         QString title, QString kindName, int value);
    static SharePosterData inviteData();

    // "59分钟", "1小时0分钟", "2小时15分钟".
    static QString studyTimeText(int minutes);
    // Minutes as hours with one decimal: "1.5 小时".
    static QString studyHoursText(int minutes);

    static QCoro::Task<void> _generateAndSharePoster(SharePosterData data);
    // The poster as PNG bytes; nothing when it cannot be painted or encoded.
    static QCoro::Task<std::optional<QByteArray>> _widgetToImage(const SharePosterWidget &poster);
    // The first frame of the picture; nothing when it cannot be decoded.
    static QCoro::Task<std::optional<QImage>> _decodeImageToUiImage(QByteArray bytes);
    // The download QR code as PNG bytes, encoded from the download address setting.
    static QCoro::Task<std::optional<QByteArray>> _loadQRCode();
    static QString _getShareText(const SharePosterData &data);
    static QCoro::Task<void> _fallbackTextShare(SharePosterData data);

    // Replaces the off-screen capture (tests: a capture that yields nothing); empty restores it.
    using Capture = std::function<std::optional<QByteArray>(const SharePosterWidget &)>;
    static void setCaptureForTesting(Capture capture);

private:
    static QString currentInviteCode();
};
