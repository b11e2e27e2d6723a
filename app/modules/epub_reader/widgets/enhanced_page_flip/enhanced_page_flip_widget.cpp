/*
 * Runs the page curl's turns as a small state machine over one value per page. Drags change the
 * top page's value directly, while releases and taps start timed glides whose completion callbacks
 * move the current index, publish it to the shared globals and emit the signals. At most one glide
 * exists per page, and a new gesture first brings the running ones to their end. The stack has to
 * be set up before a page can move, because without values the gestures do nothing.
 */
#include "enhanced_page_flip_widget.h"

#include "enhanced_page_flip_globals.h"

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

// One page's glide. It is shared so that a tick can still use it after taking it out of the map.
struct EnhancedPageFlipState::Animation
{
    double from = 0;
    double to = 0;
    qint64 startMs = 0;
    qint64 lengthMs = 0;
    std::function<void()> done;
    zf::TimerHandle timer;
};

EnhancedPageFlipState::EnhancedPageFlipState(QObject *parent) : QObject(parent) {}

EnhancedPageFlipState::~EnhancedPageFlipState()
{
    for (const auto &animation : std::as_const(m_animations))
        animation->timer.cancel();
}

void EnhancedPageFlipState::setUp(int pageCount, int initialIndex)
{
    // The dropped glides' callbacks are not run, so a turn of the old stack cannot move the index
    // of the new one.
    for (const auto &animation : std::as_const(m_animations))
        animation->timer.cancel();
    m_animations.clear();
    m_values = QList<double>(std::max(0, pageCount), 1.0);
    m_dragForward.reset();
    // The inner max keeps the upper bound from falling below the lower one: an empty stack gives
    // index 0, and index 9 of 5 pages gives 4.
    m_currentIndex = std::clamp(initialIndex, 0, std::max(0, pageCount - 1));
    EnhancedPageFlipGlobals &globals = EnhancedPageFlipGlobals::instance();
    globals.reset();
    // This must follow the reset, which puts the shared index back to 0.
    globals.setCurrentPageIndex(m_currentIndex);
    ++m_valuesVersion;
    emit setUpDone();
    emit currentIndexChanged();
    emit valuesChanged();
}

void EnhancedPageFlipState::setPageCount(int pageCount)
{
    // The stack only grows; a smaller or equal count is ignored.
    if (pageCount <= m_values.size())
        return;
    while (m_values.size() < pageCount)
        m_values.append(1.0);
    ++m_valuesVersion;
    emit setUpDone();
    emit valuesChanged();
}

double EnhancedPageFlipState::value(int page) const { return page >= 0 && page < m_values.size() ? m_values.at(page) : 1.0; }

bool EnhancedPageFlipState::isLive(int page) const
{
    const int top = EnhancedPageFlipGlobals::instance().currentPageIndex();
    return page == top || page == top + 1;
}

void EnhancedPageFlipState::setValue(int page, double value)
{
    if (page < 0 || page >= m_values.size() || m_values.at(page) == value)
        return;
    m_values[page] = value;
    ++m_valuesVersion;
    emit valuesChanged();
}

void EnhancedPageFlipState::animate(int page, double target, std::function<void()> done)
{
    // A new glide replaces the page's running one and drops its callback, then starts from the
    // value reached so far.
    if (auto running = m_animations.take(page))
        running->timer.cancel();
    auto animation = std::make_shared<Animation>();
    animation->from = value(page);
    animation->to = target;
    animation->startMs = zf::Clock::instance().nowMs();
    // The time shrinks with the distance: at a duration of 450, going from 0.6 to 0 takes 270 ms.
    animation->lengthMs = qint64(std::llround(std::abs(target - animation->from) * m_duration));
    animation->done = std::move(done);
    // With no distance left the callback runs inside this call, before animate returns. This also
    // keeps a zero length out of the division in tick.
    if (animation->lengthMs <= 0) {
        setValue(page, target);
        if (animation->done)
            animation->done();
        return;
    }
    m_animations.insert(page, animation);
    animation->timer = zf::Clock::instance().periodic(16ms, this, [this, page] { tick(page); });
    // The page's value has not changed yet, but isTurning has, and it notifies through this
    // signal.
    emit valuesChanged();
}

void EnhancedPageFlipState::tick(int page)
{
    const std::shared_ptr<Animation> animation = m_animations.value(page);
    if (!animation)
        return;
    const qint64 elapsed = zf::Clock::instance().nowMs() - animation->startMs;
    // The share comes from the clock and not from counted ticks, so a late tick catches up: 135 of
    // 270 ms is 0.5, which takes 0.6 to 0.3 on the way to 0.
    const double share = std::clamp(double(elapsed) / double(animation->lengthMs), 0.0, 1.0);
    setValue(page, animation->from + (animation->to - animation->from) * share);
    if (share < 1.0)
        return;
    animation->timer.cancel();
    // Removed before the callback runs, because that may start a new glide for the same page,
    // which a later removal would throw away.
    m_animations.remove(page);
    emit valuesChanged();
    if (animation->done)
        animation->done();
}

void EnhancedPageFlipState::turnPage(double dx, double maxWidth)
{
    if (m_values.isEmpty() || maxWidth <= 0)
        return;
    // A drag that begins while the last turn still glides starts from the page that turn leads
    // to: the turn ends at once and counts, and the drag is a turn of its own.
    finishAnimations();
    EnhancedPageFlipGlobals::instance().setCurrentPage(m_currentIndex);
    // The direction is settled once per drag and kept until endDrag. Any step to the right makes
    // it backward, a step to the left has to exceed 0.2, and smaller ones leave it open.
    if (!m_dragForward) {
        if (dx > 0)
            m_dragForward = false;
        else if (dx < -0.2)
            m_dragForward = true;
    }
    // A backward or undecided drag moves nothing unless page 0 is on top.
    if (m_dragForward != true && m_currentIndex != 0)
        return;
    if (m_currentIndex == pageCount() - 1)
        return;
    // On a width of 400, dx = -40 takes a flat page from 1.0 to 0.9; the clamp stops a drag to the
    // right at flat.
    setValue(m_currentIndex, std::clamp(value(m_currentIndex) + dx / maxWidth, 0.0, 1.0));
}

void EnhancedPageFlipState::endDrag()
{
    m_dragForward.reset();
    EnhancedPageFlipGlobals::instance().setCurrentPage(-1);
}

void EnhancedPageFlipState::onDragFinish()
{
    const auto end = [this] { endDrag(); };
    if (!m_dragForward) {
        end();
        return;
    }
    if (*m_dragForward) {
        // The last page has nothing under it and cannot turn. Elsewhere, on a width of 400, a 10
        // pixel drag leaves 0.975 and springs back, while 40 pixels leave 0.9 and turn the page.
        if (m_currentIndex >= pageCount() - 1)
            end();
        else if (value(m_currentIndex) > springBackAbove)
            animate(m_currentIndex, 1.0, end);
        else
            nextPage(end);
        return;
    }
    if (m_currentIndex == 0) {
        animate(0, 1.0, end);
    } else if (value(m_currentIndex - 1) >= m_previousPageThreshold) {
        previousPage(end);
    } else {
        animate(m_currentIndex - 1, 0.0, [this, end] { previousPage(end); });
    }
}

void EnhancedPageFlipState::finishAnimations()
{
    // What waits for an animation may start another (a page turned away, then the turn back):
    // that one ends at once too.
    while (!m_animations.isEmpty()) {
        const auto first = m_animations.begin();
        const int page = first.key();
        const std::shared_ptr<Animation> animation = first.value();
        // Taken out before its callback runs, since the callback may change the map; the loop
        // therefore fetches the first entry anew each round.
        m_animations.erase(first);
        animation->timer.cancel();
        setValue(page, animation->to);
        emit valuesChanged();
        if (animation->done)
            animation->done();
    }
}

void EnhancedPageFlipState::turnForward()
{
    // A tap while a page glides: that turn ends at once and this one follows it.
    finishAnimations();
    // Checked only after the running turns have ended, since their callbacks can change the
    // current index.
    if (m_currentIndex >= pageCount() - 1)
        return;
    m_dragForward = true;
    nextPage([this] { endDrag(); });
}

void EnhancedPageFlipState::turnBackward()
{
    finishAnimations();
    if (m_currentIndex <= 0)
        return;
    m_dragForward = false;
    // A page turned away by a tap comes back from wherever it lies.
    if (value(m_currentIndex - 1) >= m_previousPageThreshold)
        previousPage([this] { endDrag(); });
    else
        animate(m_currentIndex - 1, 0.0, [this] { previousPage([this] { endDrag(); }); });
}

// The index moves only once the page has reached 0, so until then the turning page still counts as
// the top one. `done` must hold a function, as it is called here without a check.
void EnhancedPageFlipState::nextPage(std::function<void()> done)
{
    if (m_currentIndex >= pageCount() - 1) {
        done();
        return;
    }
    EnhancedPageFlipGlobals &globals = EnhancedPageFlipGlobals::instance();
    globals.setCurrentPage(m_currentIndex);
    animate(m_currentIndex, 0.0, [this, done] {
        ++m_currentIndex;
        EnhancedPageFlipGlobals &shared = EnhancedPageFlipGlobals::instance();
        shared.setCurrentPageIndex(m_currentIndex);
        emit currentIndexChanged();
        emit pageChanged(m_currentIndex);
        // Listeners of the two signals above still see the moved page as current; it goes to rest
        // only after them.
        shared.setCurrentPage(-1);
        done();
    });
}

// The mirror of nextPage: the page before the top one rises to 1, and only then does the index
// drop. From index 3, page 2 glides back and becomes the top.
void EnhancedPageFlipState::previousPage(std::function<void()> done)
{
    if (m_currentIndex <= 0) {
        done();
        return;
    }
    EnhancedPageFlipGlobals &globals = EnhancedPageFlipGlobals::instance();
    globals.setCurrentPage(m_currentIndex - 1);
    animate(m_currentIndex - 1, 1.0, [this, done] {
        --m_currentIndex;
        EnhancedPageFlipGlobals &shared = EnhancedPageFlipGlobals::instance();
        shared.setCurrentPageIndex(m_currentIndex);
        // Taken afresh on its next move.
        shared.clearImage(m_currentIndex);
        emit currentIndexChanged();
        emit pageChanged(m_currentIndex);
        shared.setCurrentPage(-1);
        done();
    });
}
