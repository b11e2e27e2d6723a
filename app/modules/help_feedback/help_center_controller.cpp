/*
 * Drives the help centre: it fills the list of questions from built-in text and opens the places
 * the page links to. Community links go to the in-app web page, the two feedback pages are pushed
 * over the current one, and support mail goes to the system's mail application. Both feedback
 * pages are handed the same feedback controller from the container, which is how the form and the
 * progress list share state. The binding at the end registers what these pages need, each object
 * made lazily.
 */
#include "help_center_controller.h"

#include "feedback_controller.h"
#include "help_feedback_pages.h"

#include "base/controller/controller_of.h"
#include "base/http_utils.h"
#include "modules/web_page/web_view_page.h"
#include "modules/web_page/url_launcher.h"
#include "services/feedback/feedback_api_service.h"
#include "utils/log_utils.h"
#include "utils/page_animation_utils.h"
#include "utils/toast_utils.h"

#include "router.h"

#include <QUrl>

namespace {

const QString kTag = QStringLiteral("HelpCenterController");

// The feedback pages slide in from the right edge, a little quicker than the web pages.
constexpr std::chrono::milliseconds feedbackSlide{300};

void pushFeedbackPage(const QUrl &page)
{
    // The page needs a registered controller. When there is none, the feedback binding is run by
    // hand, since this push does not pass through a route that would run it. An existing
    // controller is left in place with its unsent text.
    if (!zf::Container::instance().isRegistered<FeedbackController>())
        feedbackBinding()->dependencies();
    zf::PageRequest request;
    request.page = page;
    request.controller = controllerOf<FeedbackController>();
    zf::PageTransitions::push(std::move(request),
                              {zf::PageTransition::Kind::slideFromRight, feedbackSlide, QEasingCurve::OutCubic});
}

void openCommunityPage(const QString &url, const QString &title)
{
    auto opened = PageAnimationUtils::navigateWithSlide(WebViewPage::request(url, title, true));
    Q_UNUSED(opened)
}

} // namespace

HelpCenterSettings &HelpCenterSettings::settings() { return zf::Container::instance().service<HelpCenterSettings>(); }

HelpCenterController::HelpCenterController(QObject *parent) : QObject(parent)
{
    // Connected in the constructor, ahead of onInit(), so that the first load already reaches the
    // model.
    connect(this, &HelpCenterController::faqsChanged, this, [this] { m_faqRowsModel.setRows(faqRows()); });
}

void HelpCenterController::onInit()
{
    zf::Lifecycle::onInit();
    _loadFaqs();
}

void HelpCenterController::_loadFaqs()
{
    // The questions are compiled in, so the list is there without a network and has no loading or
    // failure state.
    m_faqs = builtInFaqs(supportEmail());
    emit faqsChanged();
}

QVariantList HelpCenterController::faqRows() const
{
    QVariantList rows;
    for (const HelpFaqItem &item : m_faqs)
        rows.append(QVariantMap{{QStringLiteral("question"), item.question}, {QStringLiteral("answer"), item.answer}});
    return rows;
}

// Builds the list afresh from its argument and touches no member, so it can be called without a
// controller. The order here is the order on the page, and the address appears in the last answer.
// The answers quote concrete behaviour of other parts of the app, such as the daily goals on offer
// and the review intervals, so a change there has to be carried over to this text by hand.
QList<HelpFaqItem> HelpCenterController::builtInFaqs(const QString &supportEmail)
{
    return {
        {QStringLiteral("如何登录和注册？"),
         QStringLiteral("在登录页使用邮箱和密码进行登录。若未注册，首次输入邮箱和密码后会自动创建账号。")},
        {QStringLiteral("有哪些学习模式？"),
         QStringLiteral("Zorkamo提供三种学习模式：\n1. 传统学习模式：经典的四选一测试\n2. 单词闪卡：通过翻卡片学习单词和句子\n"
                        "3. 渐进式学习：包含单词预览、四选一、拼写、对对碰等多个阶段的综合学习")},
        {QStringLiteral("如何设置每日学习目标？"),
         QStringLiteral("进入\"个人中心-学习统计\"，点击\"学习目标设置\"，可选择每日学习10、20、30、50、70或90个单词。")},
        {QStringLiteral("单词发音怎么切换？"),
         QStringLiteral("应用支持云端TTS和本地TTS等多种发音引擎。可以在学习设置页面切换发音引擎，学习过程中点击发音按钮播放单词和例句的读音。")},
        {QStringLiteral("觉得单词发音不准确或语速太快？"),
         QStringLiteral("您可以在\"个人中心-设置-学习设置\"中调整发音引擎（推荐使用云端TTS获得更好效果）和朗读语速。")},
        {QStringLiteral("如何查看学习进度？"),
         QStringLiteral("在\"我的学习计划\"页面可以看到所有词书的学习进度、已学单词数和进度百分比。也可以在\"学习统计\"中查看详细的学习数据。")},
        {QStringLiteral("什么是复习模式？"),
         QStringLiteral("复习模式基于艾宾浩斯遗忘曲线，系统会在单词学习后的特定时间节点（1小时、12小时、1天、2天、4天、7天、15天）提醒你复习，帮助巩固记忆。")},
        {QStringLiteral("如何使用词典功能？"),
         QStringLiteral("在底部导航栏点击\"词典\"，输入俄语单词或中文词汇进行查询。词典支持智能联想、单词收藏、重音标注等功能。")},
        {QStringLiteral("如何收藏单词？"),
         QStringLiteral("在学习过程中或词典查询时，点击单词详情页右上角的星标按钮即可收藏。收藏的单词可以在\"我的收藏\"中查看和管理。")},
        {QStringLiteral("阅读功能如何使用？"),
         QStringLiteral("在\"阅读\"页面可以浏览俄语文章，点击文章中的单词可以查看翻译和发音，帮助你在语境中学习单词。")},
        {QStringLiteral("如何切换暗黑模式？"),
         QStringLiteral("进入\"个人中心-设置\"，在\"主题设置\"中可以选择亮色模式、暗黑模式或跟随系统。")},
        {QStringLiteral("学习进度会同步吗？"),
         QStringLiteral("登录账号后，学习进度、收藏单词等数据会自动同步到云端。更换设备登录同一账号即可恢复数据。")},
        {QStringLiteral("无法播放单词发音？"),
         QStringLiteral("请检查网络连接和系统音量设置。如仍无法播放，尝试退出应用重新进入。")},
        {QStringLiteral("内容加载缓慢怎么办？"),
         QStringLiteral("可能是网络较慢导致，建议切换到稳定的网络环境。应用会缓存已学习的内容，下次访问会更快。")},
        {QStringLiteral("如何提交意见反馈？"),
         QStringLiteral("在\"帮助中心\"点击\"提交反馈\"按钮，填写问题描述并提交。你可以在\"反馈进度\"中查看处理状态和管理员回复。")},
        {QStringLiteral("如何联系客服？"),
         QStringLiteral("发送邮件至 ") + supportEmail
             + QStringLiteral("，我们会尽快回复。也可以加入QQ群或关注小红书、抖音、B站主页获取最新信息。")},
    };
}

void HelpCenterController::openXiaohongshu() { openCommunityPage(xiaohongshuUrl(), QStringLiteral("小红书")); }

void HelpCenterController::openDouyin() { openCommunityPage(douyinUrl(), QStringLiteral("抖音")); }

void HelpCenterController::openQQGroup() { openCommunityPage(qqGroupUrl(), QStringLiteral("QQ群")); }

void HelpCenterController::openFeedbackPage() { pushFeedbackPage(HelpFeedbackPages::FeedbackPage); }

void HelpCenterController::openFeedbackProgressPage() { pushFeedbackPage(HelpFeedbackPages::FeedbackProgressPage); }

void HelpCenterController::launchSupportEmail()
{
    QUrl mail;
    // Scheme and path are set separately, which gives "mailto:" followed directly by the address,
    // without the slashes of a web link.
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(supportEmail());
    const UrlLauncher &launcher = UrlLauncher::instance();
    // The launch is tried only if the check passes. A refused check and a failed launch both fall
    // through to the same log line and toast, so the tap gets an answer either way.
    if (launcher.canLaunch(mail, true) && launcher.launch(mail, true))
        return;
    LogUtils::printLog(kTag, QStringLiteral("无法打开邮箱应用"));
    ToastUtils::showInfo(QStringLiteral("无法打开邮箱应用"));
}

std::shared_ptr<zf::Binding> helpCenterBinding()
{
    return zf::makeBinding([] {
        auto &container = zf::Container::instance();
        // Lazy registration stores a factory, so opening the help centre does not by itself build
        // the feedback objects or start loading the submissions.
        container.lazyPut<HelpCenterController>([] { return std::make_unique<HelpCenterController>(); });
        container.lazyPut<FeedbackApiService>([] { return std::make_unique<FeedbackApiService>(HttpUtils::_instance()); });
        // A feedback controller that is already registered is kept, because replacing it would
        // lose its form text and loaded list.
        if (!container.isRegistered<FeedbackController>())
            container.lazyPut<FeedbackController>([] { return std::make_unique<FeedbackController>(); });
    });
}
