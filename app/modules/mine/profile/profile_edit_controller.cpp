/*
 * Drives the profile editor: it loads the stored profile into form fields, compares and saves
 * edits, replaces the avatar, binds an inviter's code and supplies the gender sheet. Work that has
 * to outlast the page sits in the free coroutines at the top, which hold the api and their values
 * by copy; the controller awaits them through whileAlive and touches its members only after
 * finding the page still open. m_originalProfile is the reference for the form: until
 * _loadUserProfileFast has filled it, nothing counts as changed and nothing can be saved. A
 * finished upload reaches the page in two ways, directly through showUploadedAvatar and through
 * the user record that followStoredAvatar listens to.
 */
#include "profile_edit_controller.h"

#include "base/controller/assign_if_changed.h"

#include "base/api/json_input.h"
#include "base/image_utils.h"
#include "base/sp_service.h"
#include "global/services/user_manager.h"
#include "global/upload/file_upload_utils.h"
#include "services/user_statistics/invite_ranking_service.h"
#include "services/user_statistics/leaderboard_service.h"
#include "services/user_statistics/learning_statistics_service.h"
#include "services/user_statistics/user_profile_service.h"
#include "utils/file_utils.h"
#include "utils/log_utils.h"
#include "utils/sensitive_words_validator.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "config/app_routes.h"
#include "container.h"
#include "error_text.h"
#include "router.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>

namespace {

void log(const QString &message) { LogUtils::printLog(ProfileEditController::tag, message); }

// SpService has to be registered in the container before an avatar time is read or written, since
// the found pointer is dereferenced here.
SpService &sp() { return *zf::Container::instance().find<SpService>(); }

QString trimmed(const QString &text) { return text.trimmed(); }

// Shared by the profile save, the invite binding and the avatar report, so that the three agree on
// which replies mean success.
bool accepted(const BaseModel &reply) { return reply.hasCode(2000) || reply.hasCode(0); }

// An absent message and an empty one are treated alike, so a toast does not come up blank when the
// backend sends "".
QString profileMessageOr(const std::optional<QString> &message, const QString &fallback)
{
    return message && !message->isEmpty() ? *message : fallback;
}

// The next turn of the event loop, as a task.
QCoro::Task<void> nextTurn()
{
    co_await zf::nextMicrotask();
}

// The requests below run to their end even once the page is left: what the backend took is
// stored, and their toasts still show.

// The edited profile written to the backend and, once taken, to the stored profile: whether both
// took it.
QCoro::Task<bool> saveProfileTo(MineApi api, UserProfile updated)
{
    // Turns true only after the backend and the stored profile both took the edit. The other
    // paths, an exception included, leave it false and have shown their own toast, so saveProfile
    // reports nothing more.
    bool saved = false;
    try {
        // The request carries avatar, gender, username and phone; the email travels only in the
        // profile handed to updateUserProfile below.
        const HttpResponse<BaseModel> response =
            co_await api.updateUserInfo(updated.avatar, int(updated.gender), updated.username, updated.phone);
        // A failed request or a reply without a body has to be sorted out first, because the
        // branches after it dereference data.
        if (!response.isOk() || !response.data) {
            ToastUtils::showError(QStringLiteral("保存失败，请稍后重试"));
        } else if (accepted(*response.data)) {
            // The rankings kept hold the old name and picture: dropped before the new profile
            // reaches the pages that reload on it.
            co_await LeaderboardService::instance().clearFirstPageCache();
            co_await InviteRankingService::instance().clearUserCache();
            if (co_await UserProfileService::instance().updateUserProfile(updated)) {
                ToastUtils::showSuccess(QStringLiteral("个人资料更新成功"));
                saved = true;
            } else {
                ToastUtils::showError(QStringLiteral("保存失败，请稍后重试"));
            }
        } else if (response.data->hasCode(2004)) {
            ToastUtils::showError(QStringLiteral("用户登录过期，请重新登录"));
        } else {
            ToastUtils::showError(profileMessageOr(response.data->message, QStringLiteral("保存失败，请稍后重试")));
        }
    } catch (...) {
        log(QStringLiteral("保存个人资料失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("保存失败，请稍后重试"));
    }
    co_return saved;
}

// The inviter's code sent to the backend, its toast shown also once the page is left: whether
// the backend bound it.
QCoro::Task<bool> bindInviteCodeWith(MineApi api, QString code)
{
    try {
        const auto response = co_await api.bindInviteCode(code);
        if (!response.data) {
            ToastUtils::showError(QStringLiteral("绑定失败，请稍后重试"));
        } else if (accepted(*response.data)) {
            ToastUtils::showSuccess(profileMessageOr(response.data->message, QStringLiteral("绑定成功")));
            co_return true;
        } else {
            // A reply that turns the code down is shown as information, in the backend's words
            // when it sent some; the error toast is kept for a missing body or an exception. Both
            // end in false.
            ToastUtils::showInfo(profileMessageOr(response.data->message, QStringLiteral("绑定失败")));
        }
    } catch (...) {
        log(QStringLiteral("绑定邀请来源失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("绑定失败，请稍后重试"));
    }
    co_return false;
}

// The picked picture (its compressed copy when that is smaller and small enough) uploaded: the
// backend's address of it, "" when it was too large or the upload failed.
QCoro::Task<QString> uploadAvatar(QString pickedPath)
{
    try {
        const QFileInfo picked(pickedPath);
        const QString compressedPath = co_await FileUtils::getCompressFilePath(pickedPath);
        const bool compressed = co_await ImageUtils::compressImg(pickedPath, compressedPath);
        const qint64 compressedBytes = compressed ? QFileInfo(compressedPath).size() : 0;
        const QString chosen =
            ProfileEditController::useCompressed(compressed, compressedBytes, picked.size()) ? compressedPath : pickedPath;
        // The limit is tested on the file that will be sent, so a picture above it still passes
        // when its compressed copy was chosen and fits. A size exactly at the limit is refused.
        if (double(QFileInfo(chosen).size()) / ProfileEditController::megabyte >= ProfileEditController::avatarLimitMb) {
            ToastUtils::showError(QStringLiteral("图片过大，请选择小于 5.0MB 的图片"));
        } else {
            // The picked file's name and path go along even when the bytes sent are those of the
            // compressed copy.
            const ImgUrlBean result =
                co_await FileUploadUtils::uploadFile(chosen, PickedFile{picked.fileName(), pickedPath, std::nullopt});
            // A result without a storage entry, or with an empty address in it, falls through to
            // the empty string at the end, which replaceAvatar takes as the sign to stop.
            if (result.storage && !result.storage->backendStorageUrl.isEmpty())
                co_return result.storage->backendStorageUrl;
        }
    } catch (...) {
        log(QStringLiteral("头像更新异常: ") + zf::errorText(std::current_exception()));
    }
    co_return QString();
}

// The uploaded avatar's address written to the backend; once taken, the time of the change is
// stored (the weekly limit counts from it).
QCoro::Task<void> reportAvatar(MineApi api, QString address, int gender, QString nickname)
{
    try {
        const HttpResponse<BaseModel> response = co_await api.updateUserInfo(address, gender, nickname);
        if (!response.isOk() || !response.data) {
            ToastUtils::showError(QStringLiteral("网络请求失败"));
        } else if (accepted(*response.data)) {
            co_await LeaderboardService::instance().clearFirstPageCache();
            co_await InviteRankingService::instance().clearUserCache();
            // Written only after an accepted reply, so a refused or failed report does not start
            // the weekly wait. lastAvatarChangeTime tries this same text form first.
            sp().setString(ProfileEditController::avatarChangeTimeKey(), zf::Clock::instance().now().toString(Qt::ISODateWithMs));
            ToastUtils::showSuccess(QStringLiteral("头像更新成功"));
        } else if (response.data->hasCode(2004)) {
            ToastUtils::showError(QStringLiteral("用户未授权，请重新登录"));
        } else {
            ToastUtils::showError(QStringLiteral("头像更新失败: ") + response.data->message.value_or(QString()));
        }
    } catch (...) {
        log(QStringLiteral("头像更新异常: ") + zf::errorText(std::current_exception()));
    }
}

// After the upload, also once the page was left: the address stored in the user record and sent
// as the avatar. The page, while open, shows the picture at once and gives the gender and
// nickname its form holds by then; otherwise those of the form when the picture was picked go.
QCoro::Task<void> afterUpload(QPointer<ProfileEditController> page, MineApi api, QString address, int gender,
                              QString nickname)
{
    // The record is copied right before it is saved, with no suspension between, so its other
    // fields go back as they stand at this moment and not as they were when the picture was
    // picked.
    UserInfoBean user = UserManager::_instance().userInfo.value();
    user.avatar = address;
    co_await UserManager::_instance().saveLoginUserInfo(user);
    // The page is looked at only after the save, which may have suspended. The QPointer is null if
    // the page was destroyed meanwhile, and showUploadedAvatar returns false if it was closed;
    // either way the values captured at the pick are kept.
    if (page && page->showUploadedAvatar(address)) {
        gender = page->selectedGenderCode();
        nickname = trimmed(page->nickname());
    }
    co_await reportAvatar(api, address, gender, nickname);
}

// The picked picture uploaded and made the avatar; runs to its end whether the page stays or not.
QCoro::Task<void> replaceAvatar(QPointer<ProfileEditController> page, MineApi api, QString pickedPath, int gender,
                                QString nickname)
{
    const QString address = co_await uploadAvatar(pickedPath);
    if (address.isEmpty())
        co_return;
    try {
        // uploadAvatar and reportAvatar catch their own exceptions, so what lands in the catch
        // below comes from storing the record or updating the page, and the avatar was then not
        // reported.
        co_await afterUpload(page, api, address, gender, nickname);
    } catch (...) {
        log(QStringLiteral("头像更新异常: ") + zf::errorText(std::current_exception()));
    }
}

} // namespace

ProfileEditController::ProfileEditController(MineApi api) : m_api(api)
{
    // The rows are rebuilt from m_categorized each time the signal fires, so a change to that
    // member has to be made before genderOptionsChanged is emitted or the sheet keeps the old
    // sections.
    connect(this, &ProfileEditController::genderOptionsChanged, this, [this] { m_genderSectionRows.setRows(genderSections()); });
}

void ProfileEditController::onInit()
{
    BaseController::onInit();
    // A new avatar stored while the editor is open (an upload started on an earlier opening of it
    // that lands now) shows here too, and a save sends it rather than the picture it replaced.
    workers << zf::ever<UserInfoBean>(UserManager::_instance().userInfo.bindable(),
                                      [this](const UserInfoBean &record) { followStoredAvatar(record); });
    // The profile and the gender options load side by side and neither waits for the other. A
    // gender code may therefore be shown before the options are there, which shownGender allows
    // for.
    launch(_loadUserProfileFast(), QStringLiteral("加载用户资料失败: "), false);
    launch(_loadGenderOptions(), QStringLiteral("加载性别选项失败: "), false);
    // The statistics request starts only on a later turn, once the two loads above have been
    // started.
    launch(
        nextTurn(), [this] { launch(_loadLearningStatistics(), QStringLiteral("加载学习统计失败: "), false); },
        QStringLiteral("加载学习统计失败: "), false);
}

void ProfileEditController::onClose()
{
    // Set before the base class closes, so a coroutine or listener that resumes from here on sees
    // the page as closed and leaves its members alone.
    _isDisposed = true;
    BaseController::onClose();
}

void ProfileEditController::setFlag(bool &flag, bool value)
{
    assignIfChanged(this, flag, value, &ProfileEditController::stateChanged);
}

// Handed to assignIfChanged where setFlag hands it a signal, so a field setter raises the version
// together with formChanged.
void ProfileEditController::bumpForm()
{
    ++m_formVersion;
    emit formChanged();
}

void ProfileEditController::setNickname(const QString &text)
{
    // The field takes at most eight characters; longer input is cut while typing.
    assignIfChanged(this, m_nickname, text.left(maxNicknameLength), &ProfileEditController::bumpForm);
}

void ProfileEditController::setPhone(const QString &text)
{
    assignIfChanged(this, m_phone, text, &ProfileEditController::bumpForm);
}

void ProfileEditController::setEmail(const QString &text)
{
    assignIfChanged(this, m_email, text, &ProfileEditController::bumpForm);
}

// Not part of the profile form: it has its own signal and hasChanges does not look at it, so
// typing an inviter's code does not make the profile count as edited.
void ProfileEditController::setInviteSource(const QString &text)
{
    assignIfChanged(this, m_inviteSource, text.left(inviteCodeMaxLength), &ProfileEditController::inviteSourceChanged);
}

// False until a profile is loaded. Texts are compared trimmed and a missing email or phone counts
// as empty, so " Ann " against "Ann" is no change, nor is an empty phone field against no phone.
// The avatar is left out because replacing it is an action of its own, not a form edit.
bool ProfileEditController::hasChanges() const
{
    if (!m_originalProfile)
        return false;
    const UserProfile &p = *m_originalProfile;
    return trimmed(m_nickname) != p.username || trimmed(m_email) != p.email.value_or(QString())
        || trimmed(m_phone) != p.phone.value_or(QString()) || m_selectedGender != p.gender;
}

// An empty map until the profile is loaded. userIdText may hold a placeholder for display, while
// userId stays the raw id. showBindInviteSource is worked out against the clock at each call, so
// it changes only when the view is read again.
QVariantMap ProfileEditController::profileView() const
{
    if (!m_originalProfile)
        return {};
    const UserProfile &p = *m_originalProfile;
    return {
        {QStringLiteral("userIdText"), p.id.isEmpty() ? QStringLiteral("未知") : p.id},
        {QStringLiteral("userId"), p.id},
        {QStringLiteral("inviteCode"), p.inviteCode.value_or(QString())},
        {QStringLiteral("startDateText"), p.startDate ? formatDate(*p.startDate) : QString()},
        {QStringLiteral("avatar"), p.avatar.value_or(QString())},
        {QStringLiteral("showBindInviteSource"), canShowBindInviteSource(p.createdAt, zf::Clock::instance().now())},
    };
}

// Overwrites all the profile fields, so a reload drops what was typed but not saved. The members
// are written directly and announced once at the end; this also means a stored nickname is not cut
// to the length limit here.
void ProfileEditController::_initializeFormData()
{
    if (_isDisposed)
        return;
    if (!m_originalProfile) {
        m_nickname.clear();
        m_email.clear();
        m_phone.clear();
        m_selectedGender = UserGender::unknown;
    } else {
        m_nickname = m_originalProfile->username;
        m_email = m_originalProfile->email.value_or(QString());
        m_phone = m_originalProfile->phone.value_or(QString());
        m_selectedGender = m_originalProfile->gender;
    }
    bumpForm();
    emit genderShownChanged();
}

QCoro::Task<void> ProfileEditController::_loadUserProfileFast()
{
    setFlag(m_isLoadingProfile, true);
    // The failure is carried out of the try block so that the closed-page check comes first: a
    // load that fails after the page was left shows no toast.
    std::exception_ptr failure;
    try {
        auto profile = co_await whileAlive(UserProfileService::instance().getUserProfile(true));
        // An empty result means the page went away during the wait. The loading flag then stays
        // raised, as the members must no longer be touched.
        if (!profile || _isDisposed)
            co_return;
        // The profile has to be in place before the two calls below: profileView reads it, and the
        // form is filled from it.
        m_originalProfile = std::move(*profile);
        emit profileChanged();
        _initializeFormData();
    } catch (...) {
        failure = std::current_exception();
    }
    if (_isDisposed)
        co_return;
    if (failure) {
        log(QStringLiteral("加载用户资料失败: ") + zf::errorText(failure));
        ToastUtils::showError(QStringLiteral("加载用户资料失败，请稍后重试"));
    }
    setFlag(m_isLoadingProfile, false);
}

QCoro::Task<void> ProfileEditController::reloadUserProfile()
{
    auto load = _loadUserProfileFast();
    co_await load;
}

void ProfileEditController::reload() { launch(reloadUserProfile(), QStringLiteral("加载用户资料失败: "), false); }

QCoro::Task<void> ProfileEditController::_loadGenderOptions()
{
    // Set by hand and not through setFlag, because this flag is announced with
    // genderOptionsChanged and not with stateChanged.
    m_isLoadingGenderOptions = true;
    emit genderOptionsChanged();
    try {
        const auto options = co_await whileAlive(GenderService::instance().getAllGenderOptions());
        if (!options || _isDisposed)
            co_return;
        if (*options) {
            // The flat list is published before the categories are requested, so the selected
            // gender gets its name and icon without waiting for the second reply. The sections
            // follow with the last signal of this method.
            m_genderOptions = **options;
            emit genderOptionsChanged();
            emit genderShownChanged();
            const auto categories = co_await whileAlive(GenderService::instance().getGenderOptionsByCategory());
            if (!categories || _isDisposed)
                co_return;
            if (*categories)
                m_categorized = **categories;
        }
    } catch (...) {
        // The sheet shows its empty state.
    }
    if (_isDisposed)
        co_return;
    // Also reached after an exception or an empty reply, so the sheet does not stay in its loading
    // state.
    m_isLoadingGenderOptions = false;
    emit genderOptionsChanged();
}

QCoro::Task<void> ProfileEditController::_loadLearningStatistics()
{
    // The wait is measured, not cut short: the request runs on past the bound and its reply is
    // then ignored. With a bound of 5, a reply after 5000 ms still counts and one after 5001 ms
    // does not.
    const qint64 started = zf::Clock::instance().nowMs();
    try {
        const auto statistics = co_await whileAlive(LearningStatisticsService::instance().getLearningStatistics());
        if (!statistics || _isDisposed)
            co_return;
        // A reply later than the bound counts as none.
        const bool late = zf::Clock::instance().nowMs() - started > qint64(statisticsTimeout.count()) * 1000;
        // A late or missing reply leaves the day count as it was and sends no signal, whereas an
        // exception sets it to 0 below.
        if (*statistics && !late) {
            m_continuousLearningDays = (*statistics)->continuousLearningDays;
            emit stateChanged();
        }
    } catch (...) {
        if (!_isDisposed) {
            m_continuousLearningDays = 0;
            emit stateChanged();
        }
    }
}

QCoro::Task<void> ProfileEditController::bindInviteCode(QString code)
{
    code = code.trimmed();
    if (code.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入邀请人的邀请码"));
        co_return;
    }
    // A second request while one is running is dropped without a toast.
    if (m_isBindingInviteSource)
        co_return;
    setFlag(m_isBindingInviteSource, true);
    // The helper has shown its toast by the time this resumes, so only the page's own state is
    // left to update.
    const std::optional<bool> bound = co_await whileAlive(bindInviteCodeWith(m_api, code));
    if (!bound || _isDisposed)
        co_return;
    if (*bound) {
        // Kept here at once because the reloaded profile arrives only later.
        m_boundInviteSource = code;
        setInviteSource(QString());
        emit stateChanged();
        launch(_loadUserProfileFast(), QStringLiteral("加载用户资料失败: "), false);
    }
    setFlag(m_isBindingInviteSource, false);
}

void ProfileEditController::startBindInviteCode(const QString &code)
{
    launch(bindInviteCode(code), QStringLiteral("绑定邀请来源失败: "), false);
}

QCoro::Task<void> ProfileEditController::saveProfile()
{
    // There is nothing to build on without a loaded profile, and a second save is dropped while
    // the first runs.
    if (!m_originalProfile || m_isSaving)
        co_return;
    const QString nickname = trimmed(m_nickname);
    if (nickname.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("用户名不能为空"));
        co_return;
    }
    // The setter cuts typed text, but _initializeFormData puts the stored username in uncut, so a
    // longer name can still arrive here.
    if (nickname.size() > maxNicknameLength) {
        ToastUtils::showWarning(QStringLiteral("用户名最多只能输入8个汉字"));
        co_return;
    }
    const ValidationResult check = SensitiveWordsValidator::validateNickname(nickname);
    if (!check.isValid) {
        ToastUtils::showWarning(profileMessageOr(check.message, QStringLiteral("昵称包含敏感词汇")));
        co_return;
    }
    // Raised only after the nickname has passed its checks, so a refused name does not leave the
    // page in its saving state.
    setFlag(m_isSaving, true);
    UserProfile::Changes changes;
    changes.username = nickname;
    if (!trimmed(m_email).isEmpty())
        changes.email = trimmed(m_email);
    if (!trimmed(m_phone).isEmpty())
        changes.phone = trimmed(m_phone);
    changes.gender = m_selectedGender;
    // A snapshot: what is typed while the request runs reaches neither the backend nor the value
    // the page returns.
    const UserProfile updated = m_originalProfile->copyWith(changes);
    // The editor's own route: once saved it closes, unless the learner opened another page over
    // it meanwhile (a back then would close that page). It then stays below with the saved
    // profile, its form no longer a change.
    const QPointer<zf::RouteContext> page = zf::Router::instance().current();
    const std::optional<bool> saved = co_await whileAlive(saveProfileTo(m_api, updated));
    if (!saved)
        co_return;
    // Lowered before the outcome is looked at, so that a failed save can be tried again.
    setFlag(m_isSaving, false);
    if (!*saved || _isDisposed)
        co_return;
    // The pointer is tested for null first: if the editor's route is gone, it would compare equal
    // to a null current route and the wrong page could be closed.
    if (page && page == zf::Router::instance().current()) {
        zf::Router::instance().back(JsonInput::toVariant(updated.toJson()));
        co_return;
    }
    m_originalProfile = updated;
    emit profileChanged();
    // No field was touched here, but hasChanges now compares with a new profile, so its readers
    // have to be told.
    emit formChanged();
}

void ProfileEditController::startSave() { launch(saveProfile(), QStringLiteral("保存个人资料失败: "), false); }

// The user id is part of the key, so accounts used on the same device each have their own weekly
// wait.
QString ProfileEditController::avatarChangeTimeKey() { return QStringLiteral("avatar_change_time_") + UserManager::_instance().getUserid(); }

// No stored time, or text that is no date in either form, gives no value, and canChangeAvatar then
// allows the change.
std::optional<QDateTime> ProfileEditController::lastAvatarChangeTime()
{
    const QString text = sp().getString(avatarChangeTimeKey());
    if (text.isEmpty())
        return std::nullopt;
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

// No value means that no change is on record, which is different from 0, a change less than a day
// ago.
std::optional<qint64> ProfileEditController::daysSinceAvatarChange()
{
    const auto last = lastAvatarChangeTime();
    if (!last)
        return std::nullopt;
    const qint64 elapsedMs = zf::Clock::instance().nowMs() - last->toMSecsSinceEpoch();
    // Truncated toward zero: 6 days 23 hours are 6; a time 2 hours ahead is 0, 3 days ahead -3.
    return elapsedMs / 86'400'000;
}

// Counts full spans of 24 hours and not calendar days. With an interval of 7, a change 6 days 23
// hours ago gives 6 and is refused; one exactly 168 hours ago gives 7 and is allowed.
bool ProfileEditController::canChangeAvatar()
{
    const auto days = daysSinceAvatarChange();
    return !days || *days >= avatarIntervalDays;
}

bool ProfileEditController::checkAvatarAllowed()
{
    if (canChangeAvatar())
        return true;
    // A change stored ahead of the clock (the clock set back) waits the week from that time.
    const qint64 left = avatarIntervalDays - daysSinceAvatarChange().value_or(0);
    // With an interval of 7, a change 6 days 23 hours ago leaves 7 - 6 = 1 day, and a stored time
    // 3 days ahead leaves 7 - (-3) = 10.
    ToastUtils::showWarning(QStringLiteral("每周只能修改一次头像，还需等待 ") + QString::number(left) + QStringLiteral(" 天"));
    return false;
}

// The flag has to be tested along with the sizes: uploadAvatar passes 0 bytes for a failed
// compression, which would win both comparisons. A copy as large as the original loses to it.
bool ProfileEditController::useCompressed(bool compressed, qint64 compressedBytes, qint64 pickedBytes)
{
    return compressed && double(compressedBytes) / megabyte < compressedLimitMb && compressedBytes < pickedBytes;
}

QCoro::Task<void> ProfileEditController::changeAvatar(QString pickedPath)
{
    // The weekly check shows its own warning; an empty path or an upload already running ends the
    // call silently.
    if (!checkAvatarAllowed() || pickedPath.isEmpty() || m_isUploadingAvatar)
        co_return;
    setFlag(m_isUploadingAvatar, true);
    // The upload and what follows it run to their end even once the page is left: the picture
    // reaches the user record and the backend, and its toast still shows.
    if (!co_await whileAlive(replaceAvatar(this, m_api, pickedPath, selectedGenderCode(), trimmed(m_nickname))))
        co_return;
    // Reached after a failed upload as well, since replaceAvatar handles its exceptions itself, so
    // another picture can be picked.
    setFlag(m_isUploadingAvatar, false);
}

// Records of another account are ignored by their id, and an unchanged avatar sends no signal.
// Only the avatar is taken over and the form is not refilled, so typed text survives.
void ProfileEditController::followStoredAvatar(const UserInfoBean &record)
{
    if (_isDisposed || !m_originalProfile || record.userId.value_or(QString()) != m_originalProfile->id)
        return;
    if (record.avatar == m_originalProfile->avatar)
        return;
    m_originalProfile->avatar = record.avatar;
    emit profileChanged();
}

// The result tells whether the page is still open, not whether a profile was there to update;
// afterUpload reads the form's gender and nickname only on true.
bool ProfileEditController::showUploadedAvatar(const QString &address)
{
    if (_isDisposed)
        return false;
    if (m_originalProfile) {
        m_originalProfile = m_originalProfile->copyWith(UserProfile::Changes{.avatar = address});
        emit profileChanged();
    }
    return true;
}

// A URL that is not a local file becomes an empty path, which changeAvatar drops.
void ProfileEditController::startChangeAvatar(const QUrl &picked)
{
    launch(changeAvatar(picked.isLocalFile() ? picked.toLocalFile() : QString()), QStringLiteral("头像更新异常: "), false);
}

QCoro::Task<void> ProfileEditController::searchGenderOptions(QString keyword)
{
    m_genderSearchKeyword = keyword;
    // Searches can overlap while the learner types, so each takes a number and only the newest may
    // fill the sections. If "a" is search 1 and "ab" search 2, a late reply to 1 finds 1 != 2 and
    // is dropped.
    const quint64 search = ++m_genderSearch;
    try {
        if (!keyword.isEmpty()) {
            const auto found = co_await whileAlive(GenderService::instance().searchGenderOptions(keyword));
            // Two layers are checked: found is empty when the page is gone, *found when the
            // service had no answer. In both cases the sections stay as they are.
            if (found && !_isDisposed && *found && search == m_genderSearch) {
                m_categorized = GenderService::groupByCategory(**found);
                emit genderOptionsChanged();
            }
        } else {
            // Clearing the search box brings back the full set of categories.
            const auto all = co_await whileAlive(GenderService::instance().getGenderOptionsByCategory());
            if (all && !_isDisposed && *all && search == m_genderSearch) {
                m_categorized = **all;
                emit genderOptionsChanged();
            }
        }
    } catch (...) {
        // The sections stay as they were.
    }
}

void ProfileEditController::startSearchGender(const QString &keyword)
{
    launch(searchGenderOptions(keyword), QStringLiteral("搜索性别选项失败: "), false);
}

// The gender is both a form value and a shown name with an icon, so both signals are needed.
void ProfileEditController::selectGenderByCode(int code)
{
    m_selectedGender = userGenderAt(code);
    bumpForm();
    emit genderShownChanged();
}

QString ProfileEditController::getGenderDisplayName(int code) const
{
    for (const GenderOptionDto &option : m_genderOptions)
        if (option.code == code)
            return option.name;
    return QStringLiteral("未知");
}

QString ProfileEditController::getGenderIcon(int code) const
{
    for (const GenderOptionDto &option : m_genderOptions)
        if (option.code == code)
            return option.icon;
    return QStringLiteral("person");
}

// The name "未知" marks a code that the loaded options do not contain. Codes 0, 1 and 2 then get
// built-in names, so that a gender is readable before the options arrive or when loading them
// failed: code 1 gives "男" with "male". Other codes keep "未知" and "person".
QPair<QString, QString> ProfileEditController::shownGender(int code) const
{
    const QString name = getGenderDisplayName(code);
    const QString icon = getGenderIcon(code);
    if (name != QLatin1String("未知"))
        return {name, icon};
    switch (code) {
    case 1: return {QStringLiteral("男"), QStringLiteral("male")};
    case 0: return {QStringLiteral("女"), QStringLiteral("female")};
    case 2: return {QStringLiteral("其他"), QStringLiteral("person")};
    default: return {name, icon};
    }
}

QString ProfileEditController::genderName() const { return shownGender(selectedGenderCode()).first; }

QString ProfileEditController::genderIcon() const { return genderIconFromString(shownGender(selectedGenderCode()).second); }

// One map for each category, in the order of m_categorized, with its options as nested maps. Icon
// names are normalised here, so the view meets only names from the table in genderIconFromString.
QVariantList ProfileEditController::genderSections() const
{
    QVariantList sections;
    for (const auto &[category, options] : m_categorized) {
        QVariantList tiles;
        for (const GenderOptionDto &option : options)
            tiles << QVariantMap{{QStringLiteral("code"), option.code},
                                 {QStringLiteral("name"), option.name},
                                 {QStringLiteral("icon"), genderIconFromString(option.icon)}};
        sections << QVariantMap{{QStringLiteral("category"), category}, {QStringLiteral("options"), tiles}};
    }
    return sections;
}

// Whole hours are counted with the rest cut off: 23 hours 59 minutes gives 23 and the entry is
// offered, 24 hours gives 24 and it is not. A creation time ahead of the clock gives 0 or less and
// still offers it; a missing or invalid one does not.
bool ProfileEditController::canShowBindInviteSource(const std::optional<QDateTime> &createdAt, const QDateTime &now)
{
    if (!createdAt || !createdAt->isValid())
        return false;
    const qint64 hours = (now.toMSecsSinceEpoch() - createdAt->toMSecsSinceEpoch()) / 3'600'000;
    return hours < 24;
}

// Month and day are padded to two digits, so 5 March 2024 gives "2024-03-05". The day is taken in
// the time zone the value carries, without conversion.
QString ProfileEditController::formatDate(const QDateTime &date)
{
    const QDate day = date.date();
    return QString::number(day.year()) + u'-' + QStringLiteral("%1").arg(day.month(), 2, 10, QLatin1Char('0')) + u'-' +
           QStringLiteral("%1").arg(day.day(), 2, 10, QLatin1Char('0'));
}

QString ProfileEditController::genderIconFromString(const QString &name)
{
    // Built once, on the first call. The spellings must be lower case with underscores, because
    // the key is brought to that form before the lookup; an entry written otherwise would not be
    // found.
    static const QHash<QString, QString> icons = [] {
        QHash<QString, QString> table;
        const auto add = [&table](std::initializer_list<const char *> names, const char *icon) {
            for (const char *n : names)
                table.insert(QLatin1String(n), QLatin1String(icon));
        };
        add({"female", "gender_female", "woman"}, "female");
        add({"male", "gender_male", "man"}, "male");
        add({"transgender", "gender_transgender"}, "transgender");
        add({"person", "account", "user"}, "person");
        add({"face", "face_man", "face_woman"}, "face");
        add({"child_care", "baby"}, "child_care");
        add({"elderly", "old_man", "old_woman"}, "elderly");
        add({"help_outline", "help", "question_mark"}, "help_outline");
        add({"rocket_launch", "rocket"}, "rocket_launch");
        add({"psychology", "brain", "mind"}, "psychology");
        add({"local_fire_department", "fire", "flame"}, "local_fire_department");
        add({"pets", "dog", "cat", "paw"}, "pets");
        add({"music_note", "music"}, "music_note");
        add({"forest", "tree", "nature"}, "forest");
        add({"security", "shield", "lock"}, "security");
        add({"favorite", "heart", "love"}, "favorite");
        add({"star"}, "star");
        add({"work", "briefcase"}, "work");
        add({"school", "education"}, "school");
        add({"palette", "art"}, "palette");
        add({"sports_esports", "gamepad"}, "sports_esports");
        return table;
    }();
    // The order matters: lower case first, so that "MDI-" is recognised, and the prefix cut before
    // hyphens become underscores, after which it would no longer match. " MDI-Gender-Female"
    // becomes "gender_female" and gives "female"; an unknown name gives "person".
    QString key = name.trimmed().toLower();
    if (key.startsWith(QLatin1String("mdi-")))
        key = key.mid(4);
    key.replace(u'-', u'_');
    return icons.value(key, QStringLiteral("person"));
}

void ProfileEditController::openChangeEmail()
{
    launch(
        zf::Router::instance().toForResult(Routes::changeEmail),
        [this](const QVariant &changed) {
            // Only a real boolean true reloads the profile. The type is checked as well because
            // QVariant also converts a nonzero number or a text such as "yes" to true; leaving
            // without a result gives false.
            if (!_isDisposed && changed.toBool() && changed.typeId() == QMetaType::Bool)
                launch(reloadUserProfile(), QStringLiteral("打开修改邮箱失败: "), false);
        },
        QStringLiteral("打开修改邮箱失败: "), false);
}

void ProfileEditController::copyText(const QString &value)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(value);
    ToastUtils::showSuccess(QStringLiteral("复制成功"));
}

std::shared_ptr<zf::Binding> profileEditBinding()
{
    return zf::makeBinding([] {
        auto &container = zf::Container::instance();
        // A controller that is already registered is kept, so opening the route again does not
        // register a second one over it.
        if (!container.isRegistered<ProfileEditController>())
            container.lazyPut<ProfileEditController>([] { return std::make_unique<ProfileEditController>(); });
    });
}
