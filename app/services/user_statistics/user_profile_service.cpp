/*
 * Combines the stored user record with the learning figures into a profile, sends profile edits to
 * the backend, and fetches the gender catalogue. The record in UserManager is the shared state:
 * getUserProfile reads it, while refreshUserRecord and updateUserProfile replace it through
 * saveLoginUserInfo. An edit reaches the record after the backend has accepted it. Grouping and
 * searching both start from getAllGenderOptions and work on its flat list. Methods with a try
 * block log a failure and answer null, zeros or false; refreshUserRecord has none and lets
 * exceptions through.
 */
#include "user_profile_service.h"

#include "global/services/auth_service.h"
#include "global/services/user_manager.h"
#include "learning_statistics_service.h"
#include "service_replies.h"
#include "utils/log_utils.h"

#include "container.h"
#include "error_text.h"

namespace {

using service_replies::parsedJson;
using service_replies::signedIn;
using service_replies::sp;

const QString kProfileTag = QStringLiteral("UserProfileService");
const QString kGenderTag = QStringLiteral("GenderService");

// An absent code is logged as "null", which keeps it apart from a real code of 0.
QString codeText(const std::optional<double> &code) { return code ? QString::number(*code) : QStringLiteral("null"); }

} // namespace

UserProfileService &UserProfileService::instance() { return zf::Container::instance().service<UserProfileService>(); }

QCoro::Task<std::optional<UserProfile>> UserProfileService::getUserProfile(bool skipStatistics)
{
    if (!signedIn())
        co_return std::nullopt;
    // A copy, taken before the statistics are awaited: if the record is replaced during that wait,
    // the profile still comes from one consistent record.
    const UserInfoBean user = UserManager::_instance().userInfo.value();
    if (!user.userId || user.userId->isEmpty())
        co_return std::nullopt;
    // Set in the handler and read after it. The normal path returns inside the try block, so the
    // code below it runs only after an exception.
    std::exception_ptr failure;
    try {
        LearningStatistics figures;
        // When skipped, no request goes out and the figures keep their defaults. When asked for, a
        // failure is already turned into zeros by getLearningStatistics, so missing statistics do
        // not cost the user the rest of the profile.
        if (!skipStatistics) {
            auto call = getLearningStatistics();
            figures = co_await call;
        }
        UserProfile profile;
        profile.id = *user.userId;
        // The fallback name replaces a missing nickname only; an empty one is passed on as it is.
        profile.username = user.nickname.value_or(QStringLiteral("用户"));
        profile.avatar = user.avatar;
        profile.email = user.email;
        profile.phone = user.phone;
        profile.gender = userGenderAt(user.gender);
        profile.createdAt = user.createdAt;
        profile.startDate = user.startDate;
        profile.continuousLearning = user.continuousLearning.value_or(0);
        profile.inviteCode = user.inviteCode;
        profile.wxOpenid = user.wxOpenid;
        profile.appleUid = user.appleUid;
        // Exactly 1 means bound; another number gives false.
        profile.isWxBound = user.isWxBound == 1;
        profile.learningStatistics = figures;
        co_return profile;
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kProfileTag, QStringLiteral("获取用户资料失败: ") + zf::errorText(failure));
    co_return std::nullopt;
}

// "No statistics" and "request failed" both come back as zeros, so a caller cannot tell them from
// a user who has learned nothing. Only the exception leaves a log line.
QCoro::Task<LearningStatistics> UserProfileService::getLearningStatistics()
{
    std::exception_ptr failure;
    try {
        auto call = LearningStatisticsService::instance().getLearningStatistics();
        const std::optional<LearningStatisticsDto> statistics = co_await call;
        if (!statistics)
            co_return LearningStatistics{};
        // The values are matched by position: learned words, reviewed words, consecutive days.
        // Reordering the fields of LearningStatistics would swap the figures without a compile
        // error.
        co_return LearningStatistics{statistics->totalLearnedWords, statistics->totalReviewWords, statistics->continuousLearningDays};
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kProfileTag, QStringLiteral("获取学习统计失败: ") + zf::errorText(failure));
    co_return LearningStatistics{};
}

QCoro::Task<void> UserProfileService::refreshUserRecord()
{
    // Remembered before the request so that the reply can be matched to its user. If user "7"
    // asked and user "9" is signed in when the reply arrives, the ids differ and the reply is
    // dropped.
    const std::optional<QString> askedFor = UserManager::_instance().userInfo.value().userId;
    GetArgs<ApiResponse<Json>> args;
    args.decoder = [](const Json &json) { return ApiResponse<Json>::hint(json); };
    const HttpResponse<ApiResponse<Json>> response = co_await ::httpUtils().get(MineApi::userInfoPath, std::move(args));
    // A sign-out or another sign-in while the reply was on its way: it is not this record's.
    if (!askedFor || askedFor->isEmpty() || UserManager::_instance().userInfo.value().userId != askedFor)
        co_return;
    // Checks the transport, then the decoded body, then the backend's own code. A successful HTTP
    // reply that carries code 2004 still ends here.
    if (!response.isOk() || !response.data || !response.data->hasCode(2000))
        co_return;
    // Null and {} both count as no data; without this test an empty object would go on to the
    // merge and the save.
    const std::optional<Json> &data = response.data->data;
    if (!data || data->is_null() || (data->is_object() && data->empty()))
        co_return;
    // The record is read again for the merge, not kept from before the request, so a change saved
    // while the reply was on its way remains in the fields that the reply lacks.
    UserManager &users = UserManager::_instance();
    // Stored too: the next start reads the record before it is refreshed, and the statistics
    // take their day count from it.
    co_await users.saveLoginUserInfo(users.userInfo.value().copyWith(UserInfoBean::fromJson(*data)));
}

QList<FeatureService> UserProfileService::getFeatureServices()
{
    // The list order is the order handed to the caller. Colours carry their alpha first:
    // 0xFF2196F3 is opaque (FF) with red 21, green 96 and blue F3, so dropping the leading FF
    // would make an entry transparent.
    return {
        {QStringLiteral("study_record"), QStringLiteral("学习记录"), QStringLiteral("history"), 0xFF2196F3},
        {QStringLiteral("study_settings"), QStringLiteral("学习设置"), QStringLiteral("settings"), 0xFF4CAF50},
        {QStringLiteral("favorite_words"), QStringLiteral("收藏单词"), QStringLiteral("favorite"), 0xFFE91E63},
        {QStringLiteral("my_wordbook"), QStringLiteral("我的词书"), QStringLiteral("book"), 0xFF9C27B0},
        {QStringLiteral("reading_history"), QStringLiteral("浏览历史"), QStringLiteral("history_edu"), 0xFF00BCD4},
        {QStringLiteral("invite_friends"), QStringLiteral("邀请奖励"), QStringLiteral("card_giftcard"), 0xFFFF5722},
        {QStringLiteral("customer_service"), QStringLiteral("联系客服"), QStringLiteral("support_agent"), 0xFF07C160},
        {QStringLiteral("agent_recruitment"), QStringLiteral("招募代理"), QStringLiteral("business_center"), 0xFFFF6B6B},
        {QStringLiteral("about_us"), QStringLiteral("关于我们"), QStringLiteral("info"), 0xFFFFC107},
        {QStringLiteral("help_center"), QStringLiteral("帮助中心"), QStringLiteral("help"), 0xFF4CAF50},
    };
}

// The profile is taken by value because the coroutine still needs it after its suspensions. True
// is returned only once the local save has finished as well; if that save throws, the answer is
// false although the backend has taken the change.
QCoro::Task<bool> UserProfileService::updateUserProfile(UserProfile profile)
{
    std::exception_ptr failure;
    try {
        // The enum's number is what travels to the backend and into the record, and getUserProfile
        // turns it back with userGenderAt. Renumbering the enum would change the meaning of stored
        // values.
        const int gender = int(profile.gender);
        // Avatar, gender, name and phone are the only fields sent; changes to others, such as the
        // email, have no effect here.
        auto call = m_api.updateUserInfo(profile.avatar, gender, profile.username, profile.phone);
        const HttpResponse<BaseModel> response = co_await call;
        if (!response.isOk() || !response.data) {
            LogUtils::printLog(kProfileTag, QStringLiteral("HTTP请求失败: statusCode=") +
                                                (response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("null")));
            co_return false;
        }
        const BaseModel &reply = *response.data;
        // Tested before acceptance, so code 2004 is a refusal even if the reply also says success
        // true. This branch only logs and answers false.
        if (reply.hasCode(2004)) {
            LogUtils::printLog(kProfileTag, QStringLiteral("用户未授权(2004): ") + reply.message.value_or(QString()) +
                                                QStringLiteral(" - 系统将自动退出登录并跳转到登录页"));
            co_return false;
        }
        // Only an explicit acceptance counts: success true, or code 2000 with success not false.
        const bool accepted = reply.success == true || (reply.hasCode(2000) && reply.success != false);
        // Code 2000 without a success field passes, code 2000 with success false does not, and a
        // reply with neither is refused.
        if (!accepted) {
            LogUtils::printLog(kProfileTag, QStringLiteral(" 更新失败: code=") + codeText(reply.code) + QStringLiteral(", message=") +
                                                reply.message.value_or(QString()));
            co_return false;
        }
        // Starts from the current record and overwrites the four edited fields, so the rest, such
        // as the invite code, stays as stored.
        UserInfoBean user = UserManager::_instance().userInfo.value();
        user.nickname = profile.username;
        user.avatar = profile.avatar;
        user.phone = profile.phone;
        user.gender = gender;
        auto save = UserManager::_instance().saveLoginUserInfo(user);
        co_await save;
        LogUtils::printLog(kProfileTag, QStringLiteral(" 更新用户资料成功: ") + profile.username);
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kProfileTag, QStringLiteral("更新用户资料失败: ") + zf::errorText(failure));
    co_return false;
}

GenderService &GenderService::instance() { return zf::Container::instance().service<GenderService>(); }

// Flattens the three lists of the reply into one. A reply that is refused and a reply of the wrong
// shape are both logged and end as null, never as a partial list.
QCoro::Task<std::optional<QList<GenderOptionDto>>> GenderService::getAllGenderOptions()
{
    std::exception_ptr failure;
    try {
        GetArgs<ApiResponse<Json>> args;
        args.decoder = [](const Json &json) { return ApiResponse<Json>::hint(json); };
        auto call = ::httpUtils().get(optionsPath, std::move(args));
        const HttpResponse<ApiResponse<Json>> response = co_await call;
        // Here success must be explicitly true and the code is not looked at, unlike
        // refreshUserRecord, which goes by code 2000.
        if (!response.data || response.data->success != true || !response.data->data || response.data->data->is_null()) {
            LogUtils::printLog(kGenderTag, QStringLiteral("性别选项获取失败: ") +
                                               (response.data ? response.data->message.value_or(QString()) : QString()));
            co_return std::nullopt;
        }
        const Json &data = *response.data->data;
        // The throw lands in the handler below, which turns it into a log line and null.
        if (!data.is_object())
            throw DecodeError("expected the gender catalogue");
        QList<GenderOptionDto> options;
        // This array fixes the order of the options, whatever the order of the keys in the reply.
        // The key itself is not kept; later grouping uses each option's own category.
        for (const char *group : {"traditionalGenders", "creativeGenders", "modernGenderIdentities"}) {
            const auto member = data.find(group);
            // A missing or null group is skipped. If all three are absent the result is an empty
            // list, which callers can tell from the null of a failure.
            if (member == data.end() || member->is_null())
                continue;
            if (!member->is_array())
                throw DecodeError("expected a list of gender options");
            for (const Json &option : *member)
                options.append(GenderOptionDto::fromJson(option));
        }
        co_return options;
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kGenderTag, QStringLiteral("获取性别选项失败: ") + zf::errorText(failure));
    co_return std::nullopt;
}

// Searches the groups found so far for each option, which keeps categories in first-seen order
// where a sorted map would not. Options with categories A, B, A give A with the first and third
// option, then B with the second.
QList<QPair<QString, QList<GenderOptionDto>>> GenderService::groupByCategory(const QList<GenderOptionDto> &options)
{
    QList<QPair<QString, QList<GenderOptionDto>>> groups;
    for (const GenderOptionDto &option : options) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == option.category; });
        if (group == groups.end())
            groups.append({option.category, {option}});
        else
            group->second.append(option);
    }
    return groups;
}

QCoro::Task<std::optional<QList<QPair<QString, QList<GenderOptionDto>>>>> GenderService::getGenderOptionsByCategory()
{
    std::exception_ptr failure;
    try {
        auto call = getAllGenderOptions();
        const std::optional<QList<GenderOptionDto>> options = co_await call;
        // No log here, because getAllGenderOptions has already written one before it answers null.
        if (!options)
            co_return std::nullopt;
        co_return groupByCategory(*options);
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kGenderTag, QStringLiteral("按分类获取性别选项失败: ") + zf::errorText(failure));
    co_return std::nullopt;
}

// The backend delivers the whole catalogue and the filter runs here. An empty keyword is contained
// in every text and so returns all options; a keyword without a match gives an empty list, not
// null.
QCoro::Task<std::optional<QList<GenderOptionDto>>> GenderService::searchGenderOptions(QString keyword)
{
    std::exception_ptr failure;
    try {
        auto call = getAllGenderOptions();
        const std::optional<QList<GenderOptionDto>> options = co_await call;
        if (!options)
            co_return std::nullopt;
        const QString wanted = keyword.toLower();
        QList<GenderOptionDto> found;
        for (const GenderOptionDto &option : *options)
            if (option.name.toLower().contains(wanted) || option.description.toLower().contains(wanted))
                found.append(option);
        co_return found;
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kGenderTag, QStringLiteral("搜索性别选项失败: ") + zf::errorText(failure));
    co_return std::nullopt;
}
