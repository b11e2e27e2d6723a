#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "create_vocabulary_controller.h"
#include "custom_wordbook_controller.h"
#include "custom_wordbook_manage_words_controller.h"
#include "custom_wordbook_navigation.h"
#include "custom_wordbook_pages.h"
#include "modules/feature_module.h"

#include "container.h"
#include "router.h"

namespace {

QObject *customWordbookController()
{
    auto &controller = CustomWordbookController::registerOnce();
    CustomWordbookNavigation::connect(controller);
    return &controller;
}

} // namespace

namespace CustomWordbookNavigation {

void connect(CustomWordbookController &controller)
{
    controller.openWordSearch = [](const CustomWordbook &book) { openWordSearch(book); };
    controller.openBatchResults = [](const QString &id, const QString &title, const QStringList &words) {
        openBatchResults(id, title, words);
    };
}

void openMyVocabulary() { zf::Router::instance().to(myVocabularyRoute); }

void openCreatePage(const std::optional<CustomWordbook> &book)
{
    zf::PageRequest request;
    request.page = CustomWordbookPages::CustomWordbookCreatePage;
    request.controller = customWordbookController;
    request.arguments = QVariantMap{{QStringLiteral("book"), book ? QVariant(book->toVariant()) : QVariant()}};
    zf::Router::instance().toPage(std::move(request));
}

void openWordSearch(const CustomWordbook &book)
{
    zf::PageRequest request;
    request.page = CustomWordbookPages::WordSearchPage;
    request.controller = customWordbookController;
    request.arguments = QVariantMap{{QStringLiteral("book"), book.toVariant()}};
    zf::Router::instance().toPage(std::move(request));
}

void openBatchResults(const QString &wordbookId, const QString &wordbookTitle, const QStringList &words)
{
    zf::PageRequest request;
    request.page = CustomWordbookPages::BatchSearchResultsPage;
    request.controller = customWordbookController;
    request.arguments = QVariantMap{{QStringLiteral("wordbookId"), wordbookId},
                                    {QStringLiteral("wordbookTitle"), wordbookTitle},
                                    {QStringLiteral("words"), words}};
    zf::Router::instance().toPage(std::move(request));
}

void openManageWords(const CustomWordbook &book)
{
    zf::Router::instance().to(Routes::customWordbookManageWords, QVariantMap{{QStringLiteral("book"), book.toVariant()}});
}

} // namespace CustomWordbookNavigation

ZORKAMO_FEATURE_ROUTES(custom_wordbook)
{
    return {
        zf::RouteEntry{CustomWordbookNavigation::myVocabularyRoute, CustomWordbookPages::MyVocabularyPage, {}, customWordbookController, {}},
        zf::RouteEntry{Routes::customWordbookManageWords, CustomWordbookPages::CustomWordbookManageWordsPage,
                       {std::make_shared<CustomWordbookManageWordsBinding>()},
                       controllerOf<CustomWordbookManageWordsController>([](CustomWordbookManageWordsController &controller) {
                           controller.showWordSearch = [](const CustomWordbook &book) {
                               CustomWordbookNavigation::openWordSearch(book);
                           };
                       }),
                       {}},
        zf::RouteEntry{Routes::createVocabulary, CustomWordbookPages::CreateVocabularyPage,
                       {std::make_shared<CreateVocabularyBinding>()},
                       controllerOf<CreateVocabularyController>(),
                       {}},
    };
}
