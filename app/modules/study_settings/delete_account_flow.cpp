/*
 * Walks the user through numbered steps, collects the answers and sends them as one text record
 * before signing the user out. The step number selects everything: card() builds what is shown,
 * setChecked() and setOption() route input to the matching answer, and canProceed() decides
 * whether next() may advance. Those edits end in retell(), which refreshes the row models and then
 * reports property changes. submit() repeats the key checks, awaits the delivery and only then
 * marks the account, signs out and opens the login page. Adding or moving a step means changing
 * these switches together.
 */
#include "delete_account_flow.h"


#include "config/app_routes.h"
#include "global/services/auth_service.h"
#include "global/services/device_info_service.h"
#include "base/sp_service.h"
#include "global/services/user_manager.h"
#include "services/feedback/feedback_api_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"
#include "router.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

const QString kTag = QStringLiteral("DeleteAccountFlowPage");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// Calls `on` for each position before returning and stores only the resulting bool, so a predicate
// may capture the caller's locals by reference.
QVariantList entries(const QStringList &texts, const std::function<bool(int)> &on)
{
    QVariantList list;
    for (int i = 0; i < texts.size(); ++i)
        list << QVariantMap{{QStringLiteral("text"), texts[i]}, {QStringLiteral("on"), on(i)}};
    return list;
}

bool allTicked(const QList<bool> &boxes) { return std::all_of(boxes.begin(), boxes.end(), [](bool on) { return on; }); }

// An answer of -1 means nothing was chosen; it gets the placeholder text, so a record can be
// written with questions left open.
QString optionText(const QStringList &options, int index)
{
    return index >= 0 && index < options.size() ? options[index] : QStringLiteral("未选择");
}

// Texts follow the order of `picked`, not of the options: {3, 0} on leastLikedFeatures() gives
// "发音练习、单词学习".
QString joined(const QStringList &options, const QList<int> &picked)
{
    QStringList texts;
    for (int index : picked)
        texts << options.value(index);
    return texts.join(QStringLiteral("、"));
}

// Ticks `index` in `picked` (kept in the order of ticking) or takes it out.
void tick(QList<int> &picked, int index, bool on)
{
    // Removing first keeps an index from appearing twice when it is ticked again; it moves to the
    // end instead, so ticking 2 in {2, 5} gives {5, 2}.
    picked.removeAll(index);
    if (on)
        picked << index;
}

} // namespace

DeleteAccountFlowController::DeleteAccountFlowController(QObject *parent) : BaseController(parent) 
{
    // Fills the row models for step 0, so they already hold the first card when the page reads
    // them.
    retell();
    m_changes.capture();
}

// Must follow every change to an answer or to the step. The rows are set before the changes are
// told, so a handler of those signals finds the models up to date. A step without options has no
// "options" key, which reads as an empty list and clears the rows of the step before.
void DeleteAccountFlowController::retell()
{
    const QVariantMap shown = card();
    m_optionRows.setRows(shown.value(QStringLiteral("options")).toList());
    m_checkRows.setRows(shown.value(QStringLiteral("checks")).toList());
    m_changes.retell();
}

// Answers are stored as positions in this list, and both card() and recordText() look the text up
// by position. Reordering the texts is harmless only because answers are not kept beyond the
// controller. The other option lists work the same way.
const QStringList &DeleteAccountFlowController::mainReasons()
{
    static const QStringList texts{QStringLiteral("不再需要该账号/更换平台"), QStringLiteral("担心隐私/数据安全"),
                                   QStringLiteral("功能不符合预期/体验不佳"),  QStringLiteral("内容质量不满意"),
                                   QStringLiteral("应用性能问题（卡顿、闪退等）"), QStringLiteral("其他原因")};
    return texts;
}

const QStringList &DeleteAccountFlowController::detailedReasons()
{
    static const QStringList texts{
        QStringLiteral("功能太少，无法满足学习需求"),
        QStringLiteral("功能太复杂，使用困难"),
        QStringLiteral("界面设计不美观/不友好"),
        QStringLiteral("学习内容不够丰富"),
        QStringLiteral("学习内容质量不高"),
        QStringLiteral("发音不准确/语音质量差"),
        QStringLiteral("缺少我需要的功能（如：离线下载、学习计划等）"),
        QStringLiteral("广告太多/干扰学习"),
        QStringLiteral("应用经常卡顿/闪退"),
        QStringLiteral("加载速度慢"),
        QStringLiteral("担心个人信息泄露"),
        QStringLiteral("数据同步问题"),
        QStringLiteral("客服响应不及时"),
        QStringLiteral("其他问题"),
    };
    return texts;
}

const QStringList &DeleteAccountFlowController::usageDurations()
{
    static const QStringList texts{QStringLiteral("不到1周"),       QStringLiteral("1周 - 1个月"), QStringLiteral("1个月 - 3个月"),
                                   QStringLiteral("3个月 - 6个月"), QStringLiteral("6个月 - 1年"), QStringLiteral("1年以上")};
    return texts;
}

const QStringList &DeleteAccountFlowController::leastLikedFeatures()
{
    static const QStringList texts{QStringLiteral("单词学习"), QStringLiteral("阅读功能"), QStringLiteral("听力训练"),
                                   QStringLiteral("发音练习"), QStringLiteral("语法学习"), QStringLiteral("词典功能"),
                                   QStringLiteral("学习计划"), QStringLiteral("进度统计"), QStringLiteral("用户界面"),
                                   QStringLiteral("其他")};
    return texts;
}

const QStringList &DeleteAccountFlowController::supportAnswers()
{
    static const QStringList texts{QStringLiteral("是，但问题未解决"), QStringLiteral("是，问题已解决但仍有其他不满"),
                                   QStringLiteral("否，不知道如何联系"), QStringLiteral("否，认为联系客服也无法解决")};
    return texts;
}

const QStringList &DeleteAccountFlowController::invitationAnswers()
{
    static const QStringList texts{QStringLiteral("愿意，可以接受改进后的邀请"), QStringLiteral("不确定，看改进情况"),
                                   QStringLiteral("不愿意，已决定不再使用")};
    return texts;
}

// Steps count from 0 internally and from 1 on screen: m_step 0 reads "步骤 1 / 14" and 13 reads "步骤
// 14 / 14".
QString DeleteAccountFlowController::progressText() const
{
    return QStringLiteral("步骤 ") + QString::number(m_step + 1) + QStringLiteral(" / ") + QString::number(kSteps);
}

// Steps 2, 4, 10 and 11 fall to the default and never hold the user back: they are the two
// multiple-choice questions, the optional feedback and the notice before submission. Step 1 needs
// both a chosen reason and its confirmation box.
bool DeleteAccountFlowController::canProceed() const
{
    switch (m_step) {
    case 0:
        return allTicked(m_acknowledged);
    case 1:
        return m_mainReason >= 0 && m_reasonConfirmed;
    case 3:
        return m_usageDuration >= 0;
    case 5:
        return isProblemDetailValid();
    case 6:
        return m_contactedSupport >= 0;
    case 7:
        return m_invitation >= 0;
    case 8:
        // Spaces around the phrase are forgiven, spaces inside it are not.
        return m_phrase.trimmed() == confirmationText;
    case 9:
        return allTicked(m_risks);
    case 12:
        return m_coolingOff;
    case 13:
        return allTicked(m_final);
    default:
        return true;
    }
}

// Rebuilt from the answers on each call, with no cached state. "hints" and "checks" are present
// for every step, possibly empty; the other keys appear only where a step sets them, so readers
// must cope with a missing key.
QVariantMap DeleteAccountFlowController::card() const
{
    QVariantMap card;
    QStringList hints;
    QStringList checks;
    QList<bool> checked;
    const auto options = [&card](const QStringList &texts, const QString &kind, const std::function<bool(int)> &on) {
        card.insert(QStringLiteral("options"), entries(texts, on));
        card.insert(QStringLiteral("optionKind"), kind);
    };
    // Both helpers capture by value, because the returned predicate outlives the helper's own
    // parameters.
    const auto choice = [](int chosen) { return [chosen](int i) { return i == chosen; }; };
    const auto ticked = [](const QList<int> &picked) { return [picked](int i) { return picked.contains(i); }; };
    switch (m_step) {
    case 0:
        card.insert(QStringLiteral("heading"), QStringLiteral("确认信息"));
        hints << QStringLiteral("以下确认关系到你的账号与数据安全，请逐项勾选后继续");
        checks << QStringLiteral("我已知悉：注销后账户及其数据将被清除且不可恢复")
               << QStringLiteral("我已备份重要资料（如学习记录等）") << QStringLiteral("我理解本次操作不可逆且可能影响后续权益");
        // Box texts and stored flags are matched by position, so the number and order of texts
        // must agree with the flag list. An extra text would show as a box that cannot be ticked,
        // since setChecked() ignores positions past the list's end.
        checked = m_acknowledged;
        break;
    case 1:
        card.insert(QStringLiteral("heading"), QStringLiteral("注销主要原因"));
        hints << QStringLiteral("请选择您注销账号的主要原因");
        options(mainReasons(), QStringLiteral("radio"), choice(m_mainReason));
        checks << QStringLiteral("我确认上述原因属实且为本人意愿");
        checked << m_reasonConfirmed;
        break;
    case 2:
        card.insert(QStringLiteral("heading"), QStringLiteral("详细原因（可多选）"));
        hints << QStringLiteral("请选择所有符合您情况的选项，帮助我们更好地改进");
        options(detailedReasons(), QStringLiteral("multi"), ticked(m_detailedReasons));
        break;
    case 3:
        card.insert(QStringLiteral("heading"), QStringLiteral("使用时长"));
        hints << QStringLiteral("您使用本应用多长时间了？");
        options(usageDurations(), QStringLiteral("radio"), choice(m_usageDuration));
        break;
    case 4:
        card.insert(QStringLiteral("heading"), QStringLiteral("最不满意的功能（可多选）"));
        hints << QStringLiteral("请选择您最不满意的功能模块");
        options(leastLikedFeatures(), QStringLiteral("multi"), ticked(m_features));
        break;
    case 5:
        card.insert(QStringLiteral("heading"), QStringLiteral("具体问题描述"));
        hints << QStringLiteral("请详细描述您遇到的问题或不满意的方面（必填）");
        card.insert(QStringLiteral("field"), QStringLiteral("problem"));
        card.insert(QStringLiteral("placeholder"), QStringLiteral("例如：某个功能无法正常使用、界面操作不便、内容有错误等..."));
        // The key is always set on this step, with an empty text once the description is valid. As
        // the description starts empty, the error already stands when the step is first opened.
        card.insert(QStringLiteral("fieldError"), isProblemDetailValid() ? QString() : QStringLiteral("请填写具体问题描述"));
        break;
    case 6:
        card.insert(QStringLiteral("heading"), QStringLiteral("是否联系过客服"));
        hints << QStringLiteral("在决定注销前，您是否尝试过联系客服解决问题？");
        options(supportAnswers(), QStringLiteral("radio"), choice(m_contactedSupport));
        break;
    case 7:
        card.insert(QStringLiteral("heading"), QStringLiteral("改进邀请"));
        hints << QStringLiteral("如果我们根据您的反馈改进了产品，您是否愿意重新尝试使用？");
        options(invitationAnswers(), QStringLiteral("radio"), choice(m_invitation));
        break;
    case 8:
        card.insert(QStringLiteral("heading"), QStringLiteral("身份确认"));
        hints << QStringLiteral("为确认操作为本人，请输入：确认注销");
        card.insert(QStringLiteral("field"), QStringLiteral("phrase"));
        card.insert(QStringLiteral("placeholder"), QStringLiteral("在此输入：确认注销"));
        break;
    case 9:
        card.insert(QStringLiteral("heading"), QStringLiteral("风险知晓"));
        checks << QStringLiteral("我知晓：注销完成后不可找回，数据无法恢复")
               << QStringLiteral("我知晓：在7个工作日处理期间重新登录将取消注销申请");
        checked = m_risks;
        break;
    case 10:
        card.insert(QStringLiteral("heading"), QStringLiteral("可选反馈"));
        hints << QStringLiteral("帮助我们改进体验（可跳过）");
        card.insert(QStringLiteral("slider"), true);
        card.insert(QStringLiteral("field"), QStringLiteral("other"));
        card.insert(QStringLiteral("placeholder"), QStringLiteral("可填写你的建议/问题（可留空）"));
        break;
    case 11:
        card.insert(QStringLiteral("heading"), QStringLiteral("最终确认"));
        hints << QStringLiteral("请再次确认：提交后我们将在7个工作日内完成账号注销")
              << QStringLiteral("如在此期间重新登录账号，将默认取消本次注销申请");
        card.insert(QStringLiteral("box"), QStringLiteral("准备提交申请..."));
        break;
    case 12:
        card.insert(QStringLiteral("heading"), QStringLiteral("冷静期说明"));
        hints << QStringLiteral(
            "提交申请后，我们将在7个工作日内完成注销。在此期间如果你重新登录账号，将默认取消注销申请。");
        checks << QStringLiteral("我已阅读并同意上述冷静期安排");
        checked << m_coolingOff;
        break;
    case 13:
        card.insert(QStringLiteral("heading"), QStringLiteral("提交前最后确认"));
        checks << QStringLiteral("我确认已知悉所有风险与后果") << QStringLiteral("我确认本次操作为本人自愿且最终决定");
        checked = m_final;
        break;
    default:
        break;
    }
    card.insert(QStringLiteral("hints"), hints);
    // value() gives false for a position without a stored flag, where indexing would run past the
    // list.
    card.insert(QStringLiteral("checks"), entries(checks, [&checked](int i) { return checked.value(i); }));
    return card;
}

// `box` is a position within the current step only, so the same number reaches different flags as
// the step changes: box 1 is the second acknowledgement on step 0 and the second risk on step 9.
// Positions out of range change nothing, and steps without boxes return before retell().
void DeleteAccountFlowController::setChecked(int box, bool on)
{
    const auto set = [box, on](QList<bool> &boxes) {
        if (box >= 0 && box < boxes.size())
            boxes[box] = on;
    };
    switch (m_step) {
    case 0:
        set(m_acknowledged);
        break;
    case 1:
        if (box == 0)
            m_reasonConfirmed = on;
        break;
    case 9:
        set(m_risks);
        break;
    case 12:
        if (box == 0)
            m_coolingOff = on;
        break;
    case 13:
        set(m_final);
        break;
    default:
        return;
    }
    retell();
}

void DeleteAccountFlowController::setOption(int index, bool on)
{
    // A radio answer reacts to being switched on only. Switching an option off is ignored, so a
    // question once answered can be changed but not cleared back to -1.
    const auto choose = [index, on](int &answer, const QStringList &options) {
        if (on && index >= 0 && index < options.size())
            answer = index;
    };
    switch (m_step) {
    case 1:
        choose(m_mainReason, mainReasons());
        break;
    case 2:
        if (index >= 0 && index < detailedReasons().size())
            tick(m_detailedReasons, index, on);
        break;
    case 3:
        choose(m_usageDuration, usageDurations());
        break;
    case 4:
        if (index >= 0 && index < leastLikedFeatures().size())
            tick(m_features, index, on);
        break;
    case 6:
        choose(m_contactedSupport, supportAnswers());
        break;
    case 7:
        choose(m_invitation, invitationAnswers());
        break;
    default:
        return;
    }
    retell();
}

// The only place that moves the step after construction. Clamping keeps it within 0 to 13, the
// range the switches and progress values rely on.
void DeleteAccountFlowController::goTo(int step)
{
    m_step = std::clamp(step, 0, kSteps - 1);
    retell();
}

// Does nothing when the step is incomplete or is the last one; leaving the last step forward is
// the job of submit().
void DeleteAccountFlowController::next()
{
    if (m_step < kSteps - 1 && canProceed())
        goTo(m_step + 1);
}

// Going back needs no complete step and discards no answers.
void DeleteAccountFlowController::previous()
{
    if (m_step > 0)
        goTo(m_step - 1);
}

// The text is kept exactly as typed, since trimming here would alter the field under the user's
// cursor; it is trimmed when checked and when written to the record. The early return for an equal
// text stops a field bound both ways from setting off further updates.
void DeleteAccountFlowController::setProblemDescription(const QString &text)
{
    if (m_problem == text)
        return;
    m_problem = text;
    retell();
}

void DeleteAccountFlowController::setConfirmationPhrase(const QString &text)
{
    if (m_phrase == text)
        return;
    m_phrase = text;
    retell();
}

void DeleteAccountFlowController::setOtherFeedback(const QString &text)
{
    if (m_other == text)
        return;
    m_other = text;
    retell();
}

void DeleteAccountFlowController::setSatisfaction(double value)
{
    // Rounds before clamping, so 3.4 becomes 3 and 5.7 goes to 6 and then back to 5. Only whole
    // values are ever stored, which makes the exact comparison below dependable.
    const double whole = std::clamp(std::round(value), 1.0, 5.0);
    if (whole == m_satisfaction)
        return;
    m_satisfaction = whole;
    retell();
}

// Questions with a single answer are always listed, with the placeholder when open. E-mail,
// nickname, detailed reasons, features, problem and other feedback are left out when empty. Each
// optional section adds its own blank line in front, so skipping one leaves no double gap.
QString DeleteAccountFlowController::recordText(const Sender &sender) const
{
    QString text;
    // Called without an argument it adds an empty line.
    const auto line = [&text](const QString &content = QString()) { text += content + u'\n'; };
    line(QStringLiteral("【账号注销申请】"));
    line();
    line(QStringLiteral("【用户信息】"));
    line(QStringLiteral("用户ID：") + sender.userId);
    if (!sender.email.isEmpty())
        line(QStringLiteral("用户邮箱：") + sender.email);
    if (sender.nickname && !sender.nickname->isEmpty())
        line(QStringLiteral("用户昵称：") + *sender.nickname);
    line();
    line(QStringLiteral("【注销主要原因】"));
    line(optionText(mainReasons(), m_mainReason));
    if (!m_detailedReasons.isEmpty()) {
        line();
        line(QStringLiteral("【详细原因】"));
        line(joined(detailedReasons(), m_detailedReasons));
    }
    line();
    line(QStringLiteral("【使用时长】"));
    line(optionText(usageDurations(), m_usageDuration));
    if (!m_features.isEmpty()) {
        line();
        line(QStringLiteral("【最不满意的功能】"));
        line(joined(leastLikedFeatures(), m_features));
    }
    if (isProblemDetailValid()) {
        line();
        line(QStringLiteral("【具体问题描述】"));
        line(m_problem.trimmed());
    }
    line();
    line(QStringLiteral("【是否联系过客服】"));
    line(optionText(supportAnswers(), m_contactedSupport));
    line();
    line(QStringLiteral("【是否愿意接受改进邀请】"));
    line(optionText(invitationAnswers(), m_invitation));
    line();
    line(QStringLiteral("【满意度评分】"));
    line(QString::number(m_satisfaction, 'f', 1) + QStringLiteral(" / 5.0"));
    if (!m_other.trimmed().isEmpty()) {
        line();
        line(QStringLiteral("【其他反馈】"));
        line(m_other.trimmed());
    }
    line();
    line(QStringLiteral("【设备信息】"));
    line(QStringLiteral("设备型号：") + sender.deviceModel);
    line(QStringLiteral("应用版本：") + sender.appVersion);
    line(QStringLiteral("平台：") + sender.platform);
    return text;
}

// Returns true only when the backend accepted the record. Every exception ends here as a logged
// false, so submit() has a single failure path to handle.
QCoro::Task<bool> DeleteAccountFlowController::_submitDeletionFeedback()
{
    try {
        log(QStringLiteral("开始提交注销账号反馈"));
        auto &users = UserManager::_instance();
        const UserInfoBean user = users.userInfo.value();
        Sender sender;
        // The profile may lack an id or an e-mail; the id then comes from the user manager, and
        // the e-mail stays empty and is left out of the record.
        sender.userId = user.userId.value_or(users.getUserid());
        sender.email = user.email.value_or(QString());
        sender.nickname = user.nickname;
        // Stand-by values, in use when the device query below throws.
        sender.deviceModel = QStringLiteral("Unknown Device");
        sender.appVersion = QStringLiteral("1.0.0");
        sender.platform = QStringLiteral("unknown");
        std::exception_ptr deviceFailure;
        // A failure of the device query is contained by this inner block, so missing device
        // details do not stop the deletion request.
        try {
            DeviceInfoService *devices = DeviceInfoService::to();
            const std::optional<DeviceInfo> device = co_await whileAlive(devices->getDeviceInfo());
            // The page is gone: nothing is sent.
            if (!device)
                co_return false;
            sender.deviceModel = device->deviceModel;
            sender.appVersion = device->appVersion;
            sender.platform = device->platform;
        } catch (...) {
            deviceFailure = std::current_exception();
        }
        if (deviceFailure)
            log(QStringLiteral("获取设备信息失败，使用默认值: ") + zf::errorText(deviceFailure));
        FeedbackCreateRequest request;
        // The answers are read here, before the request is awaited, so edits made while it is
        // under way do not reach the record.
        request.content = recordText(sender);
        request.category = QStringLiteral("other");
        // Without an e-mail the user id serves as the contact.
        request.contactInfo = sender.email.isEmpty() ? sender.userId : sender.email;
        request.username = sender.nickname;
        request.device = sender.deviceModel;
        request.version = sender.appVersion;
        auto &container = zf::Container::instance();
        // The container takes ownership of the client, so it is not destroyed together with this
        // page while the request is running.
        FeedbackApiService *api = container.putOrFind<FeedbackApiService>(
            [] { return std::make_unique<FeedbackApiService>(HttpUtils::_instance()); });
        // Unlike the device query, this wait is not tied to the page, which may be gone when it
        // resumes. The code after it therefore uses locals and free functions only; touching a
        // member here would read a destroyed object.
        const auto response = co_await api->createFeedback(std::move(request));
        const bool delivered = response && response->isAccepted();
        // Not "continuing the deletion": an undelivered request keeps the flow on its last step.
        log(delivered ? QStringLiteral("注销账号反馈提交成功") : QStringLiteral("注销账号反馈提交失败"));
        co_return delivered;
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("提交注销账号反馈异常: ") + zf::errorText(std::current_exception()), QString(),
                                  QStringLiteral("DeleteAccountFlowPage._submitDeletionFeedback"));
    }
    co_return false;
}

// Runs in a fixed order: guard against a second run, check, send, then the steps that follow
// acceptance. On false the account is not marked and the user stays signed in.
QCoro::Task<bool> DeleteAccountFlowController::submit()
{
    if (m_submitting)
        co_return false;
    // Checked first and on its own because it can send the user straight to the step with the
    // missing text; the check after it leaves the step as it is.
    if (!isProblemDetailValid()) {
        ToastUtils::showError(QStringLiteral("请先填写具体问题描述"));
        goTo(5);
        co_return false;
    }
    // The flow cannot be walked past these, but the submission is the gate: check them again.
    if (m_phrase.trimmed() != confirmationText || !allTicked(m_final)) {
        ToastUtils::showError(QStringLiteral("请完成所有确认后再提交"));
        co_return false;
    }
    // Hand guard: a delivered request still marks the account, signs out and opens the login page
    // once the page is gone.
    QPointer<DeleteAccountFlowController> self(this);
    // Set before the first wait, so a second tap during the request meets the guard at the top and
    // returns false.
    m_submitting = true;
    retell();
    const bool delivered = co_await _submitDeletionFeedback();
    // Cleared for success and failure alike, as the guard would otherwise refuse every later try.
    // From here on only `self`, once tested, may lead to members.
    if (self) {
        self->m_submitting = false;
        self->retell();
    }
    if (!delivered) {
        // The feedback client has told the user why; the answers stay for another try.
        co_return false;
    }
    // Reached only after acceptance. Neither this store nor the sign-out service is required to be
    // registered; a missing one is skipped and the login page still opens.
    if (SpService *sp = zf::Container::instance().tryFind<SpService>())
        sp->setBool(QStringLiteral("pendingAccountDeletion"), true);
    ToastUtils::showSuccess(QStringLiteral("你的账号将在7个工作日内完成注销。在此期间重新登录将自动取消注销申请。"));
    if (AuthService *auth = zf::Container::instance().tryFind<AuthService>())
        auth->signOut();
    zf::Router::instance().offAll(Routes::login);
    co_return true;
}

// Lets QML start the coroutine without awaiting it. The bool is dropped because submit() has
// already dealt with both outcomes by the time it returns.
void DeleteAccountFlowController::startSubmit()
{
    launch(submit(), [](bool) {}, QStringLiteral("提交注销申请异常: "));
}
