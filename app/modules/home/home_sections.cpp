/*
 * Builds the first tab's tiles as plain maps and runs the action of a tapped one. Each tile
 * carries a single action key beside its texts and colour, and activate() picks what to do by
 * which key is present. Routes and the store go through the router, while tabs and modes go
 * through controllers looked up in the container at the time of use, so a tile never holds a
 * pointer to one.
 */
#include "home_sections.h"

#include "home_palette.h"

#include "config/app_routes.h"
#include "global/services/auth_service.h"
#include "modules/home/home_controller.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "utils/log_utils.h"

#include "clock.h"
#include <QColor>
#include <exception>
#include "container.h"
#include "error_text.h"
#include "router.h"

namespace {
// `accent` names the tile's colour in the home palette.
QVariantMap tile(const char *title, const char *subtitle, const char *icon, const char *accent, const char *key,
                 const QVariant &value)
{
    // The colour is resolved here in the light look, as the dark argument is left at its default;
    // the map holds the finished colour and not the accent's name.
    return {{QStringLiteral("title"), QString::fromUtf8(title)},
            {QStringLiteral("subtitle"), QString::fromUtf8(subtitle)},
            {QStringLiteral("icon"), QString::fromUtf8(icon)},
            {QStringLiteral("color"), home_palette::color(QLatin1String(accent))},
            {QString::fromLatin1(key), value}};
}

void selectTab(int index)
{
    // Does nothing while no home controller is registered. This path gives the haptic, unlike
    // setCurrentTabIndex.
    if (auto *home = zf::Container::instance().tryFind<HomeController>())
        home->changeTabIndex(index);
}

void logModeFailure(const QString &error)
{
    LogUtils::printLog(QStringLiteral("StudyDashboard"), QStringLiteral("选择学习模式失败: ") + error);
}

// Started from a timer with nobody awaiting it, so a failure has to be caught and logged here; no
// caller could receive it.
QCoro::Task<void> switchVocabularyMode(LearningMode mode)
{
    auto *vocabulary = zf::Container::instance().tryFind<VocabularyController>();
    if (!vocabulary) {
        logModeFailure(QStringLiteral("VocabularyController not registered"));
        co_return;
    }
    try {
        co_await vocabulary->switchLearningMode(mode);
    } catch (...) {
        logModeFailure(zf::errorText(std::current_exception()));
    }
}
} // namespace

HomeSections::HomeSections(QObject *parent) : QObject(parent)
{
    // These rows are filled once and stay fixed. The study modes have no model: the page reads
    // them as a list and addresses them by place, so their order matters.
    m_quickEntries.setRows(quickEntries());
    m_features.setRows(features());
    m_tools.setRows(tools());
}

QVariantList HomeSections::quickEntries()
{
    return {tile("入门", "", "sports_esports", "tileQuest", "route", Routes::questMap),
            tile("词典", "", "menu_book", "tileDictionary", "tab", 3),
            tile("字母", "", "abc", "tileAlphabet", "route", Routes::alphabet),
            tile("翻译", "", "translate", "tileTranslate", "route", Routes::translate),
            tile("拼读", "", "graphic_eq", "tilePronunciation", "route", Routes::pronunciation)};
}

QVariantList HomeSections::studyModes()
{
    // The mode travels as the enum's integer, and activate() uses it as a position in
    // allLearningModes, so the enum's values and that list's order must agree. For the store tile
    // only the key counts; its value is never read.
    return {tile("传统模式", "经典四选一，巩固词汇", "quiz", "tileTraditional", "mode", int(LearningMode::traditional)),
            tile("单词闪卡", "快速刷词，提升记忆", "bolt", "tileWordFlashcard", "mode", int(LearningMode::wordFlashcard)),
            tile("句子闪卡", "句子学习，语境理解", "format_quote", "tileSentenceFlashcard", "mode", int(LearningMode::sentenceFlashcard)),
            tile("渐进式", "先学后背，循序渐进", "trending_up", "tileProgressive", "mode", int(LearningMode::progressive)),
            tile("词书商店", "获取添加更多词书", "storefront", "tileWordBookStore", "store", true)};
}

QVariantList HomeSections::features()
{
    return {tile("语法宝典", "系统掌握语法，提升语法水平", "menu_book", "tileGrammar", "route", Routes::grammar),
            tile("听力训练", "沉浸式听写，提升听力水平", "headphones", "tileListening", "route", Routes::listeningTraining),
            tile("俄语阅读", "双语精选，提升阅读能力", "article", "tileReading", "tab", 1),
            tile("俄语电台", "实时收听，磨耳朵", "radio", "tileRadio", "route", Routes::radio),
            tile("阅读电子书", "导入自定义电子书，享受阅读乐趣", "library_books", "tileEpubReader", "route", Routes::epubReader),
            tile("单词游戏", "趣味游戏，轻松学单词", "games", "tileWordGames", "route", Routes::wordGames)};
}

QVariantList HomeSections::tools()
{
    return {tile("语法检查", "", "spellcheck", "tileTextCheck", "route", Routes::textCheck),
            tile("文本朗读", "", "record_voice_over", "tileTextReader", "route", Routes::textTtsReader),
            tile("变格变位", "", "analytics", "tileMorphology", "route", Routes::morphologyAnalysis),
            tile("重音查询", "", "text_fields", "tileStress", "route", Routes::stress),
            tile("手写转换", "", "draw", "tileHandwriting", "route", Routes::handwriting),
            tile("俄语地图", "", "map", "tileDialectMap", "route", Routes::dialectMap),
            tile("图书资源", "", "menu_book", "tileBookResources", "route", Routes::bookResources),
            tile("随身听", "", "album", "tileWalkman", "route", Routes::walkman)};
}

void HomeSections::activate(const QVariantMap &tile)
{
    // The keys are tested in this order and the first match wins: a map with both "route" and
    // "tab" would only open the route. A map with none of the keys does nothing.
    if (tile.contains(QStringLiteral("route"))) {
        zf::Router::instance().to(tile.value(QStringLiteral("route")).toString());
    } else if (tile.contains(QStringLiteral("tab"))) {
        selectTab(tile.value(QStringLiteral("tab")).toInt());
    } else if (tile.contains(QStringLiteral("mode"))) {
        // The tab is selected before the mode is checked, so an out-of-range mode still shows the
        // word-book tab but switches nothing.
        selectTab(2);
        const int index = tile.value(QStringLiteral("mode")).toInt();
        if (index < 0 || index >= int(allLearningModes.size()))
            return;
        const LearningMode mode = allLearningModes[std::size_t(index)];
        // Captures only the mode, so the timer does not depend on this object still existing. The
        // vocabulary controller is looked up when the delay has passed, not at the tap.
        zf::Clock::instance().singleShot(modeSwitchDelay, [mode] { switchVocabularyMode(mode); });
    } else if (tile.contains(QStringLiteral("store"))) {
        auto *auth = zf::Container::instance().tryFind<AuthService>();
        // A missing auth service counts as signed out: the user is sent through the login route,
        // with the store as the page to follow.
        zf::Router::instance().to(auth && auth->isLoggedIn.value() ? Routes::vocabularyStore
                                                                   : Routes::loginThen(Routes::vocabularyStore));
    }
}
