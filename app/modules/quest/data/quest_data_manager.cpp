/*
 * Builds the level catalogue in three lazy stages: the providers, the level objects they make, and
 * a sorted list of pointers to those objects. Each stage is stored apart, so dropping the list
 * costs a new sort, while the objects and the pointers handed out stay valid. The statistics start
 * from the same list but ask the providers again for the counts per provider.
 */
#include "modules/quest/data/quest_data_manager.h"

#include "modules/quest/data/providers/quest_level_providers.h"

#include <algorithm>

QuestDataManager *QuestDataManager::_instance = nullptr;

QuestDataManager &QuestDataManager::instance()
{
    if (!_instance)
        _instance = new QuestDataManager();
    return *_instance;
}

QuestDataManager::QuestDataManager() = default;

QuestDataManager::QuestDataManager(ProviderList providers)
    : m_providers(std::move(providers))
{
}

QuestDataManager::~QuestDataManager() = default;

void QuestDataManager::initialize()
{
    // Tests whether a list was set, not whether it has entries: an empty list passed to the
    // constructor stays empty.
    if (m_providers)
        return;
    ProviderList providers;
    providers.push_back(std::make_unique<IntroLevelsProvider>());
    providers.push_back(std::make_unique<AlphabetLevelsProvider>());
    providers.push_back(std::make_unique<BasicsLevelsProvider>());
    providers.push_back(std::make_unique<VocabularyLevelsProvider>());
    providers.push_back(std::make_unique<ConversationLevelsProvider>());
    providers.push_back(std::make_unique<GrammarDeepLevelsProvider>());
    m_providers = std::move(providers);
}

const QList<QuestLevelModel *> &QuestDataManager::getAllLevels()
{
    if (!m_providers)
        initialize();
    if (m_allLevels)
        return *m_allLevels;

    // Clearing the cache leaves m_owned filled, so the providers are not asked again. Rebuilding
    // here would leave the map with dangling pointers and lose the progress written into the
    // levels.
    if (m_owned.empty()) {
        for (const auto &provider : *m_providers)
            for (auto &level : provider->getLevels())
                m_owned.push_back(std::move(level));
    }
    QList<QuestLevelModel *> levels;
    for (const auto &level : m_owned)
        levels.append(level.get());
    // Stable, so levels with equal `order` keep the provider order: orders 2, 1, 2 become 1, 2, 2
    // with the earlier provider's 2 first.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const QuestLevelModel *a, const QuestLevelModel *b) { return a->order() < b->order(); });
    m_allLevels = std::move(levels);
    return *m_allLevels;
}

QuestJson QuestDataManager::getStatistics()
{
    if (!m_providers)
        initialize();
    const auto &levels = getAllLevels();
    int questions = 0;
    int points = 0;
    // A level that two providers build counts twice here, as it stands twice in the list.
    for (const auto *level : levels) {
        questions += level->questionCount();
        points += level->knowledgePointCount();
    }
    QuestJson details = QuestJson::array();
    for (const auto &provider : *m_providers) {
        QuestJson detail;
        detail["description"] = provider->getDescription().toStdString();
        // m_owned does not record which provider a level came from, so this count needs its own
        // build.
        detail["levelCount"] = provider->getLevels().size();
        details.push_back(detail);
    }
    QuestJson stats;
    stats["totalLevels"] = levels.size();
    stats["totalQuestions"] = questions;
    stats["totalKnowledgePoints"] = points;
    stats["providers"] = m_providers->size();
    stats["providerDetails"] = details;
    return stats;
}
