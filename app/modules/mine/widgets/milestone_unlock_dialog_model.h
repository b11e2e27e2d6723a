#pragma once

#include "services/user_statistics/learning_milestone_service.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

class QQuickItem;

// What sharing a milestone does, step by step; the real services unless a test puts others in.
struct MilestoneShareSteps
{
    // The poster through the share sheet; ends when the sheet has closed.
    std::function<QCoro::Task<void>(LearningMilestone)> sharePoster;
    std::function<QCoro::Task<void>(QString)> markMilestoneShared;
    std::function<bool()> hasSharedToday;
    std::function<QCoro::Task<void>()> markSharedToday;

    static MilestoneShareSteps services();
};

// One milestone's unlock dialog as its view reads it: the medal's icon and colours, the texts,
// and the two buttons. "稍后" only closes it; "立即分享" closes it, shares the poster and then
// marks the milestone as shared, and the day too when it is the day's first share.
class MilestoneUnlockDialogModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made for each dialog")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(QColor color READ color CONSTANT)
    Q_PROPERTY(QColor secondColor READ secondColor CONSTANT)

public:
    static inline const QString tag = QStringLiteral("MilestoneUnlockDialog");
    static inline const QString greeting = QStringLiteral("🎉 恭喜解锁！");
    static inline const QString sharedText = QStringLiteral("分享成功！");
    static inline const QString failedText = QStringLiteral("分享失败，请重试");
    static constexpr auto toastDelay = std::chrono::milliseconds(500);

    // `shareDone` runs after a successful share; `closed` when the dialog is to go.
    MilestoneUnlockDialogModel(LearningMilestone milestone, std::function<void()> shareDone, std::function<void()> closed,
                               QObject *parent = nullptr);

    // The icon font's name of the drawn icon: flame, books, star; a trophy for any other.
    static QString iconOf(const QString &iconName);
    // The name of the milestone's kind as the poster reads it ("continuousDays", ...).
    static QString typeName(MilestoneType type);
    // The share steps; a failure stops them, is logged and shown as "分享失败，请重试".
    static QCoro::Task<void> _handleShare(LearningMilestone milestone, std::function<void()> closeDialog,
                                          std::function<void()> onClose);
    // Tests put their own steps here; an empty set restores the services.
    static void setShareStepsForTesting(MilestoneShareSteps steps);

    // Shows `milestone`'s dialog over the window's overlay; answers how to close it. Without an
    // overlay nothing is shown and `closed` runs at once.
    static std::function<void()> present(const LearningMilestone &milestone, std::function<void()> shareDone,
                                         std::function<void()> closed);

    QString title() const { return m_milestone.title; }
    QString description() const { return m_milestone.description; }
    QString icon() const { return iconOf(m_milestone.iconName); }
    QColor color() const { return QColor::fromRgba(m_milestone.color); }
    QColor secondColor() const { return QColor::fromRgba(m_milestone.secondColor); }
    const LearningMilestone &milestone() const { return m_milestone; }

    // The buttons; each first gives a medium haptic impact.
    Q_INVOKABLE void later();
    Q_INVOKABLE void shareNow();
    // Closes the dialog; later calls do nothing.
    void _closeDialog();
    bool isClosed() const { return m_closed; }

private:
    static void mediumImpact();

    LearningMilestone m_milestone;
    std::function<void()> m_shareDone;
    std::function<void()> m_closedCallback;
    bool m_closed = false;
};
