#pragma once

#include "container.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>
#include <utility>
#include <vector>

// What a feature module does at start-up, at sign-in and at sign-out; every step is optional. The
// steps of all modules run point by point: at each point every module's step, ordered by `order`
// (lower first) and then by module name. A step answering bool tells whether the feature had
// something to act on (false when, say, its controller is not registered).
struct FeatureSteps
{
    // Sign-out's last point removes the user's page controllers of every module in one run, in
    // the order of `rank` (lower first; equal ranks in the modules' order, then each module's).
    struct Removal
    {
        int rank = 0;
        std::function<bool()> remove{};
    };
    // The ranks: the learning record's controllers, the favourites', the statistics'.
    static constexpr int learningRecordRemoval = 10;
    static constexpr int favoritesRemoval = 20;
    static constexpr int statisticsRemoval = 30;

    // (Every member has an initializer, so a step list names only the steps it has.)
    // Where this module's steps run among the other modules' at each point.
    int order = 0;

    // Once at start-up, when the service container is filled, before the first route opens.
    std::function<void()> startUp{};

    // Sign-in: the key refreshes, awaited in the background one after the other; a failure is
    // logged and the next one runs. True when the user's word books were loaded again (the line
    // sign-in logs for it says so); a step that only empties caches answers false.
    std::function<QCoro::Task<bool>()> refreshAfterSignIn{};
    // Sign-in, AuthService::studySettingsDelay later (the per-user settings).
    std::function<bool()> reloadAfterSignIn{};

    // Sign-out, after the session has ended, in this order of points. A failure is logged, and:
    // the next step runs;
    std::function<bool()> resetUserData{};
    // the points below are skipped;
    std::function<bool()> closeSettings{};
    // the next step runs (the id is the user's who signed out);
    std::function<void(const QString &signedOutUserId)> clearCaches{};
    // the remaining removals, of every module, are skipped.
    std::vector<Removal> removeControllers{};

    // A step that removes the registered T from the service container with an ordinary (not
    // forced) remove, which runs its close hook; false when none is registered.
    template<typename T>
    static std::function<bool()> remover()
    {
        return [] {
            auto &container = zf::Container::instance();
            if (!container.isRegistered<T>())
                return false;
            container.remove<T>();
            return true;
        };
    }

    // The steps of named modules in the order they run.
    static std::vector<FeatureSteps> inOrder(std::vector<std::pair<QString, FeatureSteps>> named);

    // Every feature module's steps in the order they run, for the layers below the modules (sign-in
    // and sign-out in AuthService): the feature layer puts its list in place with provideForAll
    // (modules/feature_module.cpp) when the program loads; until then there are none.
    static std::vector<FeatureSteps> ofAllModules();
    static void provideForAll(std::vector<FeatureSteps> (*source)());
};
