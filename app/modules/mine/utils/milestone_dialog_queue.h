#pragma once

#include "base/controller/while_alive.h"

#include "services/user_statistics/learning_milestone_service.h"

#include "container.h"
#include "reactive.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

// One milestone's dialog. What draws it is given by the page layer (`presenter`); without one
// there is no screen to show it on and the milestone passes without a dialog. A dialog that is
// open when the session ends is closed with it.
class MilestoneUnlockDialog : public QObject
{
    Q_OBJECT
public:
    // Shows the dialog for `milestone`; the dialog calls `shareDone` after the user shared it and
    // `closed` once it is gone. Answers how to close it from outside (or nothing).
    using Presenter = std::function<std::function<void()>(const LearningMilestone &milestone, std::function<void()> shareDone,
                                                          std::function<void()> closed)>;
    static Presenter &presenter();

    // Completes when the dialog has closed, at once without a presenter.
    static QCoro::Task<void> show(LearningMilestone milestone, std::function<void()> shareDone);
    // Closes the dialog on screen, if any; its show() completes.
    static void closeOpen();
    static bool isOpen();

signals:
    void finished();

private:
    void finish();

    std::function<void()> m_dismiss;
    bool m_done = false;
};

// The milestone dialogs, one at a time, first in first out, 400 ms apart. One instance for the
// run, made on first use.
class MilestoneDialogQueue : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    static constexpr auto pause = std::chrono::milliseconds(400);

    static MilestoneDialogQueue &instance();

    void addMilestones(const QList<LearningMilestone> &milestones);
    // Empties the queue and marks it idle; a dialog on screen stays until it closes.
    void clear();

    bool isProcessing() const { return m_processing; }
    int pending() const { return int(m_queue.size()); }

    void onInit() override;

private:
    QCoro::Task<void> process();

    QList<LearningMilestone> m_queue;
    zf::Worker m_signOut;
    bool m_processing = false;
    LatestRequest m_run; // a clear() ends the loop of the run before it
};

// After a load of statistics: the newly reached milestones go to the dialog queue.
class MilestoneChecker
{
public:
    static constexpr auto queueDelay = std::chrono::milliseconds(800);

    // Never fails to the caller.
    static QCoro::Task<void> checkAndShowMilestones();
};
