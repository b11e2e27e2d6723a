/*
 * Builds the application's route table from the routes each feature module offers plus the
 * complete-info page, then orders it by a fixed list of names. The work happens once, on the first
 * call of pages(); later calls hand out the same table. unknownRoute() makes a separate entry that
 * is not part of the table.
 */
#include "app_pages.h"

#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "root_pages.h"
#include "widgets_pages.h"

#include <algorithm>

namespace {

// The table's order: the application's routes as they were laid out from the start; a route not
// listed here (a newer one) follows them in the order of its module.
qsizetype tablePosition(const QString &name)
{
    // Static because the sort asks for a position twice in each comparison; the list is built on
    // the first call only.
    static const QStringList order{
        Routes::splash, Routes::textTtsReader, Routes::walkman, Routes::termsAgreement, Routes::home,
        Routes::grammar, Routes::dev, Routes::settings, Routes::studySettings, Routes::deleteAccountFlow,
        Routes::switchLanguage, Routes::announcementDetail, Routes::announcement, Routes::vocabularyStore,
        Routes::grammarDetail, Routes::grammarTest, Routes::traditionalLearning, Routes::flashcardLearning,
        Routes::progressiveLearning, Routes::wordbookWords, Routes::handwriting, Routes::handwritingPractice,
        Routes::stress, Routes::declension, Routes::morphologyAnalysis, Routes::dialectMap, Routes::alphabet,
        Routes::listeningTraining, Routes::readingDetail, Routes::dictionary, Routes::profileEdit,
        Routes::changeEmail, Routes::about, Routes::help, Routes::invite, Routes::myAudio, Routes::readingHistory,
        Routes::learningStatistics, Routes::login, Routes::registerPage, Routes::retrievePw, Routes::completeInfo,
        Routes::favorites, Routes::customWordbookManageWords, Routes::pronunciation,
        Routes::pronunciationCombination, Routes::pronunciationRules, Routes::pronunciationPractice,
        Routes::pronunciationRuleDetail, Routes::learningRecord, Routes::learningRecordDetail, Routes::bookResources,
        Routes::questMap, Routes::questLearning, Routes::textCheck, Routes::translate, Routes::radio,
        Routes::radioDetail, Routes::epubReader, Routes::epubReaderView, Routes::wordGames, Routes::createVocabulary,
        Routes::checkIn, Routes::pastActivityRecords
    };
    const qsizetype at = order.indexOf(name);
    // An unlisted name gets the list's size, one past the last index, so it sorts behind each
    // listed route. All unlisted names tie on this value.
    return at < 0 ? order.size() : at;
}

} // namespace

const std::vector<zf::RouteEntry> &AppPages::pages()
{
    // The lambda runs once, when the static is initialised, so the returned reference stays valid
    // for the rest of the run.
    static const std::vector<zf::RouteEntry> table = [] {
        std::vector<zf::RouteEntry> routes;
        for (const FeatureModule &module : FeatureModule::all()) {
            // A module may come without a routes function; it is skipped, not called.
            if (!module.routes)
                continue;
            std::vector<zf::RouteEntry> own = module.routes();
            routes.insert(routes.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
        }
        routes.push_back({Routes::completeInfo, RootPages::modules_app_pages_CompleteInfoPage,
                          {}, {}, {}, false});
        // The sort has to be stable: unlisted routes compare as equal, and only stability keeps
        // them in the order their modules added them.
        std::stable_sort(routes.begin(), routes.end(), [](const zf::RouteEntry &a, const zf::RouteEntry &b) {
            return tablePosition(a.name) < tablePosition(b.name);
        });
        return routes;
    }();
    return table;
}

zf::RouteEntry AppPages::unknownRoute()
{
    return {Routes::notFound, WidgetsPages::widgets_NotFoundPage, {}, {}, {}, false};
}
