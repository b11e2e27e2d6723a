#pragma once

#include "learning_completion_data.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>

class QJSEngine;
class QQmlEngine;

// Where a failed share is shown: the completion screen on view listens and puts up its snackbar.
class LearningShareNotices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static LearningShareNotices &instance();
    static LearningShareNotices *create(QQmlEngine *, QJSEngine *);

signals:
    // One snackbar: red, at the bottom of the screen, for `durationMs`.
    void shareFailed(const QString &title, const QString &message, int durationMs);

private:
    LearningShareNotices() = default;
};

// Shares the result of a learning session as the achievement poster. Never fails to its caller:
// any failure of the poster path is logged and shown as the share-failure snackbar.
class LearningShareService
{
public:
    static inline const QString tag = QStringLiteral("LearningShareService");
    static inline const QString failureTitle = QStringLiteral("分享失败");
    static inline const QString failureMessage = QStringLiteral("分享功能暂时不可用，请稍后重试");
    static constexpr int failureDurationMs = 2000;

    // The correct count, the review flag, the title, the total count and the accuracy go to the
    // learning poster, in that order.
    static QCoro::Task<void> shareAchievement(LearningCompletionData data);
    static void _showShareError();
    // A poster share is running (until its share dialog is done with).
    static bool isSharing();
    // The poster share alone (or what a test put in its place); its failures reach the caller. A
    // call while another is running does nothing.
    static QCoro::Task<void> sharePoster(int correctCount, bool isReview, QString title, int totalCount, double accuracy);

    // Replaces the poster share (tests); an empty function restores SharePosterService's.
    using PosterShare = std::function<QCoro::Task<void>(int correctCount, bool isReview, QString title, int totalCount,
                                                        double accuracy)>;
    static void setPosterShareForTesting(PosterShare share);
};
