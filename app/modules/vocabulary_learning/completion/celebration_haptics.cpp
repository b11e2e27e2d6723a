/*
 * Builds a fixed list of haptic pulses with waits between them and plays it on the haptic
 * service's device through the shared clock. play() puts the list into a shared Player and fires
 * the first pulse at once; runStep then schedules itself for each following step, and the
 * callback's copy of the pointer keeps the Player alive until the last one. length() adds up the
 * same list, so it follows a change to pattern().
 */
#include "celebration_haptics.h"

#include "global/services/haptic_feedback_service.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace std::chrono_literals;

namespace {

const QString kTag = QStringLiteral("LearningCompletionWidget");

void fire(HapticDevice &device, CelebrationHaptics::Pulse pulse)
{
    switch (pulse) {
    case CelebrationHaptics::Pulse::selection:
        device.selectionClick();
        break;
    case CelebrationHaptics::Pulse::light:
        device.lightImpact();
        break;
    case CelebrationHaptics::Pulse::medium:
        device.mediumImpact();
        break;
    case CelebrationHaptics::Pulse::heavy:
        device.heavyImpact();
        break;
    }
}

struct Player
{
    QList<CelebrationHaptics::Step> steps;
    QPointer<HapticFeedbackService> service;
};

void runStep(const std::shared_ptr<Player> &player, qsizetype index)
{
    if (index >= player->steps.size())
        return;
    const CelebrationHaptics::Step &step = player->steps.at(index);
    // The service may be destroyed in the middle of the pattern, which turns the guarded pointer
    // null; the remaining steps then pass silently with their waits.
    if (step.pulse && player->service) {
        // An exception let out here would skip the scheduling below and end the pattern at this
        // step.
        try {
            fire(player->service->device(), *step.pulse);
        } catch (...) {
            LogUtils::printLog(kTag, QStringLiteral("震动反馈失败: ") + zf::errorText(std::current_exception()));
        }
    }
    if (index + 1 >= player->steps.size())
        return;
    zf::Clock::instance().singleShot(step.waitAfter, [player, index] { runStep(player, index + 1); });
}

} // namespace

int CelebrationHaptics::nearest(double x) { return int(std::round(x)); }

QList<CelebrationHaptics::Step> CelebrationHaptics::pattern()
{
    QList<Step> steps;
    // The waits shrink from 100 to 55 ms here, from 50 to 26 ms in the second loop and from 25 to
    // 8 ms in the third, which stays above its floor of 5.
    for (int i = 0; i < 10; ++i)
        steps.append({Pulse::selection, std::chrono::milliseconds(100 - nearest(50.0 * i / 10))});
    for (int i = 0; i < 20; ++i)
        steps.append({i % 2 == 0 ? Pulse::light : Pulse::selection, std::chrono::milliseconds(50 - nearest(25.0 * i / 20))});
    for (int i = 0; i < 40; ++i)
        steps.append({i % 3 == 0 ? Pulse::medium : Pulse::light,
                      std::chrono::milliseconds(std::max(25 - nearest(17.0 * i / 40), 5))});
    steps.append({std::nullopt, 50ms});
    steps.append({Pulse::heavy, 150ms});
    steps.append({Pulse::heavy, 0ms});
    return steps;
}

std::chrono::milliseconds CelebrationHaptics::length()
{
    std::chrono::milliseconds total{0};
    const QList<Step> steps = pattern();
    // The last step's wait is left out because no pulse follows it; the sum is 775 + 760 + 668 +
    // 50 + 150 = 2403 ms.
    for (qsizetype i = 0; i + 1 < steps.size(); ++i)
        total += steps.at(i).waitAfter;
    return total;
}

void CelebrationHaptics::play()
{
    auto player = std::make_shared<Player>();
    player->steps = pattern();
    player->service = zf::Container::instance().tryFind<HapticFeedbackService>();
    if (!player->service)
        return;
    runStep(player, 0);
}
