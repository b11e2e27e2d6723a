/*
 * Runs the registration form: it takes over invitation data from the page's route, mails the code,
 * checks the input, and makes the account with an optional avatar. The controller's methods
 * validate and hold the busy flags, while free coroutines make the requests from copied values and
 * show the toasts, so a request can finish after the controller is gone. Sending a code and
 * registering have separate busy flags. An avatar is compressed and uploaded only when the account
 * is about to be made.
 */
#include "register_controller.h"

#include "global/upload/file_upload_utils.h"
#include "modules/auth/services/auth_session.h"
#include "modules/web_page/agreement_links.h"
#include "utils/email_pattern.h"
#include "utils/file_utils.h"
#include "base/image_utils.h"
#include "config/app_routes.h"
#include "utils/log_utils.h"
#include "utils/sensitive_words_validator.h"
#include "utils/toast_utils.h"

#include "error_text.h"
#include "router.h"

#include <QFileInfo>
#include <QUrl>

namespace {

const QString kTag = QStringLiteral("RegisterController");
const QString kUploadTag = QStringLiteral("Register");

QString megabytes(qint64 bytes) { return QString::number(double(bytes) / RegisterController::megabyte, 'f', 2); }

// Turns an empty text into no value, so the request can tell an absent invitation detail from a
// given one.
std::optional<QString> unlessEmpty(const QString &text) { return text.isEmpty() ? std::nullopt : std::optional(text); }

QCoro::Task<QString> uploadToFileStore(QString fileToSend, QString pickedPath)
{
    // Name and path come from the file the user picked, even when `fileToSend` is its compressed
    // copy.
    const PickedFile picked{QFileInfo(pickedPath).fileName(), pickedPath};
    const ImgUrlBean result = co_await FileUploadUtils::uploadFile(fileToSend, picked);
    // A reply without storage gives an empty address, which _uploadAvatarForRegister turns into an
    // error.
    co_return result.storage ? result.storage->backendStorageUrl : QString();
}

// The requests run to their end with their toasts even once the page is gone: an account that was
// made is signed in whatever became of the page.

// The code mailed to `email`: whether it went out (or one sent earlier still holds).
QCoro::Task<bool> sendRegisterCode(LoginApi api, QString email)
{
    bool sent = false;
    std::exception_ptr failure;
    try {
        const LoginApi::HintReply reply = co_await api.sendCode(email);
        // Both codes make the caller start its countdown; any other reply leaves the result false,
        // so another try is possible at once.
        if (reply.data && (reply.data->hasCode(2000) || reply.data->hasCode(2007))) {
            ToastUtils::showSuccess(QStringLiteral("验证码已发送，请检查邮箱"));
            sent = true;
        } else {
            const QString message = reply.data ? reply.data->message.value_or(QString()) : QString();
            ToastUtils::showError(message.isEmpty() ? QStringLiteral("验证码发送失败，请稍后再试") : message);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        LogUtils::printLog(kTag, QStringLiteral("发送验证码失败: ") + zf::errorText(failure));
        ToastUtils::showError(QStringLiteral("验证码发送失败，请检查网络后重试"));
    }
    // Reached after an exception too, with false, so the caller always gets to clear its sending
    // flag while it lives.
    co_return sent;
}

// The account made (with the avatar uploaded first, when one was picked; a failed upload leaves
// it out) and signed in.
QCoro::Task<void> registerWith(LoginApi api, QString avatarPath, QString code, QString email, QString invite,
                               std::optional<QString> challenge, std::optional<QString> date, QString nickname,
                               QString password)
{
    std::exception_ptr failure;
    try {
        // Stays without a value when no picture was picked or its upload failed.
        std::optional<QString> avatar;
        if (!avatarPath.isEmpty()) {
            std::exception_ptr uploadFailure;
            // The inner try keeps an upload error away from the outer one, which would give up the
            // whole registration. It is only logged, and the account request follows.
            try {
                avatar = co_await RegisterController::_uploadAvatarForRegister(avatarPath);
            } catch (...) {
                uploadFailure = std::current_exception();
            }
            if (uploadFailure)
                LogUtils::printLog(kUploadTag, QStringLiteral("头像上传失败: ") + zf::errorText(uploadFailure));
        }
        const LoginApi::UserReply reply =
            co_await api.registerAccount(avatar, code, email, invite, challenge, date, nickname, password);
        if (const std::optional<UserInfoBean> user = AuthSession::acceptedUser(reply.data)) {
            co_await AuthSession::signIn(*user, QStringLiteral("欢迎加入Zorkamo！"));
        } else {
            // Code 2000 arriving here means the reply held no acceptable user. Its message is
            // dropped, since a success text would mislead in an error toast, and the general
            // failure text is shown.
            const QString message = reply.data && !reply.data->hasCode(2000) ? reply.data->message.value_or(QString()) : QString();
            ToastUtils::showError(message.isEmpty() ? QStringLiteral("注册失败，请重试") : message);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        LogUtils::printErrorStack(QStringLiteral("注册失败: ") + zf::errorText(failure), QString(), kUploadTag);
        ToastUtils::showError(QStringLiteral("注册失败，请重试"));
    }
}

} // namespace

RegisterController::RegisterController(QObject *parent) : BaseController(parent)
{
    // The count feeds two signals: its own and canSendCodeChanged, which setSendingCode emits as
    // well.
    connect(&m_countdown, &VerificationCountdown::changed, this, &RegisterController::countdownChanged);
    connect(&m_countdown, &VerificationCountdown::changed, this, &RegisterController::canSendCodeChanged);
}

// Chooses between the compressed copy and the picked file, uploads the choice and returns its
// address. Throws when the file is too large or no address comes back; registerWith catches this
// and goes on without an avatar.
QCoro::Task<QString> RegisterController::_uploadAvatarForRegister(QString path)
{
    const qint64 pickedSize = QFileInfo(path).size();
    const QString target = co_await FileUtils::getCompressFilePath(path);
    const bool compressed = co_await ImageUtils::compressImg(path, target);
    QString toSend;
    if (compressed) {
        const qint64 copySize = QFileInfo(target).size();
        LogUtils::printLog(kUploadTag, QStringLiteral("avatar compressed: ") + megabytes(copySize)
                                           + QStringLiteral("MB, origin: ") + megabytes(pickedSize) + QStringLiteral("MB"));
        // The copy must be under 3 MB and smaller than the original. With a 1 MB original and a
        // 1.2 MB copy, `toSend` stays empty and the original is considered below.
        if (copySize < 3 * RegisterController::megabyte && copySize < pickedSize)
            toSend = target;
    }
    if (toSend.isEmpty()) {
        // The original's limit is 1.5 MB, doubled on both sides to stay in whole numbers. Without
        // a usable copy, a 2 MB file gives 4 >= 3 and is refused, while a 1.4 MB file gives 2.8
        // and is sent.
        if (pickedSize * 2 >= 3 * RegisterController::megabyte)
            throw std::runtime_error("文件太大了");
        toSend = path;
    }
    const QString address = co_await RegisterController::uploader()(toSend, path);
    if (address.isEmpty())
        throw std::runtime_error("头像上传失败：未获取到有效的 URL");
    co_return address;
}

// Returns a reference to the one upload function all registrations use, so assigning to it
// replaces the upload for each later call. It starts out as uploadToFileStore.
RegisterController::Uploader &RegisterController::uploader()
{
    static Uploader upload = uploadToFileStore;
    return upload;
}

void RegisterController::onReady()
{
    BaseController::onReady();
    zf::Router &router = zf::Router::instance();
    // The route that made the controller is on the stack by now.
    if (zf::RouteContext *route = router.current()) {
        // Remembered so that the handler below does not apply the same route's arguments again.
        m_argumentsOf = route;
        applyArguments(route->arguments());
    }
    // Made by the sign-in page, the controller also serves a registration page opened later, an
    // invitation link's among them: each such page's invitation fills the form once, when it
    // opens (not again when a page over it closes).
    connect(&router, &zf::Router::routeChanged, this, [this] {
        zf::RouteContext *route = zf::Router::instance().current();
        if (!route || route == m_argumentsOf || route->name() != Routes::registerPage)
            return;
        // Changes only for a registration page. A different page on top leaves it alone, so the
        // return to the form is recognised and the user's edits stay.
        m_argumentsOf = route;
        applyArguments(route->arguments());
    });
}

void RegisterController::applyArguments(const QVariant &arguments)
{
    // Arguments that are not a map are ignored, and a key missing from the map leaves its member
    // as it was.
    if (arguments.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = arguments.toMap();
    // The key's presence decides, not its content: an empty code also makes the field visible.
    if (map.contains(QStringLiteral("inviteCode"))) {
        setInvitationCode(map.value(QStringLiteral("inviteCode")).toString());
        assignIfChanged(this, m_isInvitationCodeVisible, true, &RegisterController::isInvitationCodeVisibleChanged);
        LogUtils::printLog(kTag, QStringLiteral("接收到邀请码: ") + m_invitationCode);
    }
    if (map.contains(QStringLiteral("inviteMakeUpDate")))
        m_inviteMakeUpDate = map.value(QStringLiteral("inviteMakeUpDate")).toString().trimmed();
    if (map.contains(QStringLiteral("inviteMakeUpChallengeId")))
        m_inviteMakeUpChallengeId = map.value(QStringLiteral("inviteMakeUpChallengeId")).toString().trimmed();
}

void RegisterController::onClose()
{
    // Stopped before the base class closes, so the count does not run on in a closed controller.
    _stopCountdown();
    BaseController::onClose();
}

void RegisterController::_startCountdown() { m_countdown.start(resendSeconds); }

void RegisterController::_stopCountdown() { m_countdown.stop(); }

void RegisterController::flip(bool &flag, void (RegisterController::*changed)())
{
    // The value always changes, so the signal is emitted without a comparison; `changed` has to be
    // the signal that belongs to `flag`.
    flag = !flag;
    (this->*changed)();
}

void RegisterController::setSendingCode(bool sending)
{
    // The second signal goes out only when the flag really changed.
    if (assignIfChanged(this, m_isSendingCode, sending, &RegisterController::isSendingCodeChanged))
        emit canSendCodeChanged();
}

void RegisterController::setAvatarPath(const QString &path)
{
    assignIfChanged(this, m_avatarPath, path, &RegisterController::avatarPathChanged);
}

void RegisterController::avatarPicked(const QUrl &file)
{
    // A local file becomes a plain path, as the size check and compression need; other addresses
    // stay as text. An empty pick keeps the present avatar.
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    if (!path.isEmpty())
        setAvatarPath(path);
}

void RegisterController::clearAvatar() { setAvatarPath(QString()); }

void RegisterController::openUserAgreement() { AgreementLinks::openUserAgreement(true); }

void RegisterController::openPrivacyPolicy() { AgreementLinks::openPrivacyPolicy(true); }

void RegisterController::startSendCode()
{
    // The coroutine runs on after its task object is dropped.
    auto running = sendCode();
    Q_UNUSED(running)
}

QCoro::Task<void> RegisterController::sendCode()
{
    // Trimmed once, so the text that is checked is also the text that is sent, even if the field
    // changes during the request.
    const QString email = m_email.trimmed();
    if (email.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入邮箱地址"));
        co_return;
    }
    if (!EmailPattern::isValid(email)) {
        ToastUtils::showWarning(QStringLiteral("请输入有效的邮箱地址"));
        co_return;
    }
    if (!canSendCode()) {
        ToastUtils::showWarning(QStringLiteral("请等待倒计时结束后再发送验证码"));
        co_return;
    }
    setSendingCode(true);
    const std::optional<bool> sent = co_await whileAlive(sendRegisterCode(loginApi, email));
    // No value means the controller went away during the request, so its members must not be
    // touched.
    if (!sent)
        co_return;
    // The count starts before the sending flag is cleared, so there is no moment between the two
    // in which neither holds back another sending.
    if (*sent)
        _startCountdown();
    setSendingCode(false);
}

// Stops at the first failing check, so one call shows at most one toast, in the order of the tests
// below.
bool RegisterController::_validateInputs()
{
    const QString nickname = m_nickname.trimmed();
    const QString email = m_email.trimmed();
    // Shows the toast and answers false, which lets a check end in a single return.
    const auto warn = [](const QString &message) {
        ToastUtils::showWarning(message);
        return false;
    };
    if (nickname.isEmpty())
        return warn(QStringLiteral("请输入昵称"));
    // Counts the trimmed name: " a " has one character left and is refused.
    if (nickname.size() < 2)
        return warn(QStringLiteral("昵称至少需要2个字符"));
    if (const ValidationResult check = SensitiveWordsValidator::validateNickname(nickname); !check.isValid)
        return warn(check.message.value_or(QStringLiteral("昵称包含敏感词汇，请使用其他昵称")));
    if (email.isEmpty())
        return warn(QStringLiteral("请输入邮箱地址"));
    if (!EmailPattern::isValid(email))
        return warn(QStringLiteral("请输入有效的邮箱地址"));
    if (m_password.isEmpty())
        return warn(QStringLiteral("请输入密码"));
    if (m_password.size() < 6)
        return warn(QStringLiteral("密码至少需要6位字符"));
    if (m_confirmPassword.isEmpty())
        return warn(QStringLiteral("请确认密码"));
    // Compared exactly as typed, since the password is sent untrimmed; a trailing space in one
    // field makes them differ.
    if (m_confirmPassword != m_password)
        return warn(QStringLiteral("两次输入的密码不一致"));
    if (m_code.trimmed().isEmpty())
        return warn(QStringLiteral("请输入验证码"));
    if (!m_isAgreed) {
        ToastUtils::showInfo(QStringLiteral("请先同意用户协议和隐私政策"));
        return false;
    }
    return true;
}

void RegisterController::startRegister()
{
    auto running = registerAccount();
    Q_UNUSED(running)
}

QCoro::Task<void> RegisterController::registerAccount()
{
    // The button stays tappable while the spinner shows, but a tap then sends nothing: a second
    // request for the same address and code is refused, and its failure toast showed beside the
    // first one's welcome (or before it), with the avatar uploaded twice.
    if (isLoading())
        co_return;
    // Runs before the busy flag is set, so a refused form leaves the button ready.
    if (!_validateInputs())
        co_return;
    setLoading(true);
    // Everything the request needs is taken now: the page may go while it waits.
    const QString avatarPath = m_avatarPath;
    const QString code = m_code.trimmed(), email = m_email.trimmed(), invite = m_invitationCode.trimmed();
    // Both were trimmed when the route's arguments were read, so blank ones are sent as absent.
    const auto challenge = unlessEmpty(m_inviteMakeUpChallengeId), date = unlessEmpty(m_inviteMakeUpDate);
    const QString nickname = m_nickname.trimmed(), password = m_password;
    // registerWith catches its own failures, so the flag is cleared after a failed attempt too.
    // Only when the controller is gone is it left alone.
    if (co_await whileAlive(registerWith(loginApi, avatarPath, code, email, invite, challenge, date, nickname, password)))
        setLoading(false);
}
