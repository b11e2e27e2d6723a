#pragma once

#include "modules/quest/data/quest_data_provider.h"

#include <QList>

#include <memory>
#include <optional>
#include <vector>

// The level catalogue: merges the six providers' levels into one list sorted by `order` for the
// map, and keeps that list (and its level objects) for the rest of the run. The levels
// level_21 … level_32 are built by two providers and stand twice, next to each other.
class QuestDataManager
{
public:
    using ProviderList = std::vector<std::unique_ptr<QuestDataProvider>>;

    // The run's catalogue, created on first use and never released.
    static QuestDataManager &instance();

    // A catalogue over the six built-in providers (created by initialize) ...
    QuestDataManager();
    // ... or over the given ones (tests).
    explicit QuestDataManager(ProviderList providers);
    ~QuestDataManager();
    QuestDataManager(const QuestDataManager &) = delete;
    QuestDataManager &operator=(const QuestDataManager &) = delete;

    // Creates the built-in providers in their fixed order, unless providers are already set.
    void initialize();
    bool isInitialized() const { return m_providers.has_value(); }

    // The merged, sorted list; built on the first call, the same list (and objects) afterwards.
    const QList<QuestLevelModel *> &getAllLevels();
    // Drops the sorted list (the app's cache clearing); the next getAllLevels sorts the levels
    // again. The level objects themselves stay: the map holds them and writes their progress into
    // them for the rest of the run, and the built-in levels never change.
    void clearLevelCache() { m_allLevels.reset(); }

    // {"totalLevels", "totalQuestions", "totalKnowledgePoints", "providers",
    //  "providerDetails": [{"description", "levelCount"}, ...]} in this key order. Builds every
    // provider's levels afresh for the counts and discards them.
    QuestJson getStatistics();

private:
    std::optional<ProviderList> m_providers;
    std::optional<QList<QuestLevelModel *>> m_allLevels;
    QuestLevelList m_owned;

    static QuestDataManager *_instance;
};
