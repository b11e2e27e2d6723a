/*
 * Turns the vocabulary page's state into what it shows: the view to display, its sizes, scroll
 * keys and dialog texts, and the content of the guide. The guide's completed flag is read and
 * written through SpService, looked up at each call. Each guide step names a target and a tab
 * index; the index picks its symbol, and the rectangle helpers give the area to highlight for a
 * tab.
 */
#include "vocabulary_page_rules.h"

#include "vocabulary_widget_rules.h"

#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "container.h"

#include <QGuiApplication>
#include <QVariantMap>

QString VocabularyPageRules::contentView(bool loading, bool previewLoading, bool loggedIn, bool networkError,
                                         bool recordsEmpty, int modeIndex)
{
    // The order of the tests sets the priority: loading hides everything else, and a signed-out
    // user sees neither errors nor an empty list.
    if (loading || previewLoading)
        return QStringLiteral("loading");
    if (!loggedIn)
        return QStringLiteral("signedOut");
    // An error takes over the page only when there is nothing to show; records already held stay
    // visible.
    if (networkError && recordsEmpty)
        return QStringLiteral("networkError");
    if (recordsEmpty)
        return QStringLiteral("empty");
    switch (modeIndex) {
    case 1:
        return QStringLiteral("wordFlashcard");
    case 2:
        return QStringLiteral("sentenceFlashcard");
    case 3:
        return QStringLiteral("progressive");
    default:
        // Index 0 and any index outside 1 to 3 land here.
        return QStringLiteral("traditional");
    }
}

bool VocabularyPageRules::isModeView(const QString &view)
{
    // These names must stay the same as the ones contentView() returns for the modes.
    return view == QStringLiteral("traditional") || view == QStringLiteral("wordFlashcard")
           || view == QStringLiteral("sentenceFlashcard") || view == QStringLiteral("progressive");
}

QVariantList VocabularyPageRules::booksOf(const QVariantList &records)
{
    QVariantList books;
    // A record without the hasWordbook key reads as false and is left out; the order of the others
    // is kept.
    for (const QVariant &record : records)
        if (record.toMap().value(QStringLiteral("hasWordbook")).toBool())
            books << record;
    return books;
}

int VocabularyPageRules::maxContentWidth(bool desktop, bool largeScreen)
{
    if (desktop)
        return 1000;
    return largeScreen ? 800 : -1;
}

// A phone with an inset of 34 gets 34 + 64 + 20 = 118; other layouts ignore the inset and get 20.
int VocabularyPageRules::bottomPadding(bool phoneLayout, int bottomInset)
{
    // On the phone layout the home shell's 64 px bottom bar floats over the list.
    return phoneLayout ? bottomInset + 64 + 20 : 20;
}

QString VocabularyPageRules::scrollKey(int modeIndex)
{
    // Each mode has its own key, so the modes do not share a scroll position; the two flashcard
    // modes differ only in the suffix.
    switch (modeIndex) {
    case 1:
        return QStringLiteral("flashcard_mode_scroll_false");
    case 2:
        return QStringLiteral("flashcard_mode_scroll_true");
    case 3:
        return QStringLiteral("progressive_mode_scroll");
    default:
        return QStringLiteral("traditional_mode_scroll");
    }
}

QString VocabularyPageRules::deleteQuestion(const QString &title)
{
    return QStringLiteral("确定要删除词书\"%1\"吗？").arg(title);
}

QString VocabularyPageRules::deleteButtonText(bool deleting)
{
    return deleting ? QStringLiteral("删除中...") : QStringLiteral("删除");
}

bool VocabularyPageRules::guideCompleted()
{
    auto *sp = zf::Container::instance().tryFind<SpService>();
    // Without the service the guide counts as not completed.
    return sp && sp->getBool(QString::fromLatin1(guideCompletedKey), false);
}

void VocabularyPageRules::completeGuide()
{
    // Not awaited: a failed write only shows the guide again next time.
    if (auto *sp = zf::Container::instance().tryFind<SpService>())
        auto writing = sp->setBool(QString::fromLatin1(guideCompletedKey), true);
}

void VocabularyPageRules::logDeleteConfirmed(const QString &wordbookId)
{
    LogUtils::printLog(QStringLiteral("VocabularyPage"), QStringLiteral("用户确认删除词书: %1").arg(wordbookId));
}

VocabularyPageObserver::VocabularyPageObserver(QObject *parent) : QObject(parent)
{
    // Passing this as the context ends the connection when the observer is destroyed.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            LogUtils::printLog(QStringLiteral("VocabularyPage"), QStringLiteral("页面恢复到前台"));
    });
}

const QList<VocabularyGuideSteps::Step> &VocabularyGuideSteps::all()
{
    // Built once and shared by every call. A tabIndex of 0 to 3 points at one mode's tab, while -1
    // means the step concerns its whole target.
    static const QList<Step> steps{
        {QStringLiteral("四种学习模式"), QStringLiteral("点击下方按钮切换不同学习模式，每种模式都有独特的学习方式"),
         QStringLiteral("learningModeTabs"), -1},
        {QStringLiteral("传统学习模式"),
         QStringLiteral("点击切换到此模式。经典四选一测试，通过选择题巩固词汇记忆，适合需要反复练习的学习者"),
         QStringLiteral("learningModeTabs"), 0},
        {QStringLiteral("单词闪卡模式"), QStringLiteral("点击切换到此模式。快速翻看单词卡片，高效记忆，适合碎片时间学习和快速复习"),
         QStringLiteral("learningModeTabs"), 1},
        {QStringLiteral("句子闪卡模式"),
         QStringLiteral("点击切换到此模式。通过完整句子学习单词，在真实语境中理解词汇用法，提升实际应用能力"),
         QStringLiteral("learningModeTabs"), 2},
        {QStringLiteral("渐进式学习模式"), QStringLiteral("点击切换到此模式。智能系统规划学习，先学后答再复习，循序渐进提升俄语水平"),
         QStringLiteral("learningModeTabs"), 3},
        {QStringLiteral("添加更多词书"), QStringLiteral("点击右上角 + 号按钮，可以前往词书商店浏览并添加感兴趣的词书到学习计划"),
         QStringLiteral("addBookButton"), -1},
        {QStringLiteral("学习设置"),
         QStringLiteral("点击设置按钮可以调整每日学习目标数量和单词发音设置。如果发音不准确或语速过快，可以在这里调整"),
         QStringLiteral("settingsButton"), -1},
    };
    return steps;
}

QVariantList VocabularyGuideSteps::steps() const
{
    QVariantList out;
    for (const Step &step : all())
        out << QVariantMap{{QStringLiteral("title"), step.title},
                           {QStringLiteral("description"), step.description},
                           {QStringLiteral("target"), step.target},
                           {QStringLiteral("tabIndex"), step.tabIndex},
                           {QStringLiteral("symbol"), symbol(step.target, step.tabIndex)}};
    return out;
}

QString VocabularyGuideSteps::symbol(const QString &target, int tabIndex)
{
    // The tab index wins over the target. With -1, any target but settingsButton gets the add
    // symbol, including the opening step on the tabs.
    if (tabIndex >= 0)
        return VocabularyWidgetRules::modeIcon(tabIndex);
    return target == QStringLiteral("settingsButton") ? QStringLiteral("settings") : QStringLiteral("add_circle_outline");
}

int VocabularyGuideSteps::highlightPadding(bool desktop, bool tabletLandscape)
{
    if (desktop)
        return 8;
    return tabletLandscape ? 6 : 4;
}

QRectF VocabularyGuideSteps::fallbackTabRect(const QRectF &box, int index)
{
    // Four equal tabs inside a 16 px margin on each side. A box 432 wide at x 0 gives w = 100, so
    // tab 2 starts at 16 + 200 + 4 = 220 and is 92 wide, with 4 px free on either side.
    const double w = (box.width() - 32) / 4;
    return QRectF(box.x() + 16 + index * w + 4, box.y() + 16 + 48, w - 8, 75);
}

QRectF VocabularyGuideSteps::tabHighlight(const QRectF &box, const QRectF &tab, int index)
{
    // A measured tab is used only if it has a positive size and differs from the whole box;
    // otherwise the position is estimated from the box.
    if (tab.isValid() && tab != box)
        return tab;
    return fallbackTabRect(box, index);
}
