#pragma once

#include "base/api/mine_api.h"
#include "base/bean/user_beans.h"
#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace zf {
class Binding;
}

// "/mine/profile-edit": the signed-in user's profile from the stored user record, the form
// (nickname, phone, gender; the e-mail shown and changed on its own page), the gender choices
// grouped by category, the continuous learning days, the inviter's code within the first day,
// the weekly avatar change and the save.
class ProfileEditController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString nickname READ nickname WRITE setNickname NOTIFY formChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY formChanged)
    Q_PROPERTY(QString email READ email NOTIFY formChanged)
    Q_PROPERTY(QString inviteSource READ inviteSource WRITE setInviteSource NOTIFY inviteSourceChanged)
    Q_PROPERTY(int formVersion READ formVersion NOTIFY formChanged)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY formChanged)
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY profileChanged)
    // {userIdText, userId, inviteCode, startDateText, avatar, showBindInviteSource}
    Q_PROPERTY(QVariantMap profileView READ profileView NOTIFY profileChanged)
    Q_PROPERTY(bool isLoadingProfile READ isLoadingProfile NOTIFY stateChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY stateChanged)
    Q_PROPERTY(bool isUploadingAvatar READ isUploadingAvatar NOTIFY stateChanged)
    Q_PROPERTY(bool isBindingInviteSource READ isBindingInviteSource NOTIFY stateChanged)
    Q_PROPERTY(QString boundInviteSource READ boundInviteSource NOTIFY stateChanged)
    Q_PROPERTY(int continuousLearningDays READ continuousLearningDays NOTIFY stateChanged)
    Q_PROPERTY(bool isLoadingGenderOptions READ isLoadingGenderOptions NOTIFY genderOptionsChanged)
    Q_PROPERTY(int selectedGenderCode READ selectedGenderCode NOTIFY formChanged)
    Q_PROPERTY(QString genderName READ genderName NOTIFY genderShownChanged)
    Q_PROPERTY(QString genderIcon READ genderIcon NOTIFY genderShownChanged) // an icon font's name
    // A row per category with the roles category and options ([{code, name, icon}]).
    Q_PROPERTY(QAbstractItemModel *genderSections READ genderSectionRows CONSTANT)

public:
    static inline const QString tag = QStringLiteral("ProfileEditController");
    static constexpr int maxNicknameLength = 8;
    // An invitation code is "ZK" and six characters.
    static constexpr int inviteCodeMaxLength = 8;
    static constexpr int avatarIntervalDays = 7;
    static constexpr qint64 megabyte = 1024 * 1024;
    static constexpr double avatarLimitMb = 5.0;
    static constexpr double compressedLimitMb = 3.0;
    static constexpr std::chrono::seconds statisticsTimeout{15};

    using Categories = QList<QPair<QString, QList<GenderOptionDto>>>;

    explicit ProfileEditController(MineApi api = MineApi());

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> reloadUserProfile();
    QCoro::Task<void> bindInviteCode(QString code);
    QCoro::Task<void> saveProfile();
    // The picture the user picked: compressed when that makes it smaller, refused from 5 MB on,
    // uploaded, then sent as the new avatar.
    QCoro::Task<void> changeAvatar(QString pickedPath);
    QCoro::Task<void> searchGenderOptions(QString keyword);
    void selectGenderByCode(int code);

    Q_INVOKABLE void reload();
    Q_INVOKABLE void startBindInviteCode(const QString &code);
    Q_INVOKABLE void startSave();
    Q_INVOKABLE void startChangeAvatar(const QUrl &picked);
    Q_INVOKABLE void startSearchGender(const QString &keyword);
    Q_INVOKABLE void chooseGender(int code) { selectGenderByCode(code); }
    // Whether the avatar may change now; a warning toast with the days left when not.
    Q_INVOKABLE bool checkAvatarAllowed();
    // Opens "/change-email" and reloads the profile when it comes back with true.
    Q_INVOKABLE void openChangeEmail();
    // Puts `value` on the clipboard and shows "复制成功".
    Q_INVOKABLE static void copyText(const QString &value);

    QString nickname() const { return m_nickname; }
    void setNickname(const QString &text);
    QString phone() const { return m_phone; }
    void setPhone(const QString &text);
    QString email() const { return m_email; }
    void setEmail(const QString &text);
    QString inviteSource() const { return m_inviteSource; }
    void setInviteSource(const QString &text);
    int formVersion() const { return m_formVersion; }
    bool hasChanges() const;
    bool hasProfile() const { return m_originalProfile.has_value(); }
    const std::optional<UserProfile> &originalProfile() const { return m_originalProfile; }
    QVariantMap profileView() const;
    bool isLoadingProfile() const { return m_isLoadingProfile; }
    bool isSaving() const { return m_isSaving; }
    bool isUploadingAvatar() const { return m_isUploadingAvatar; }
    bool isBindingInviteSource() const { return m_isBindingInviteSource; }
    QString boundInviteSource() const { return m_boundInviteSource; }
    int continuousLearningDays() const { return m_continuousLearningDays; }
    bool isLoadingGenderOptions() const { return m_isLoadingGenderOptions; }
    UserGender selectedGender() const { return m_selectedGender; }
    int selectedGenderCode() const { return int(m_selectedGender); }
    QString genderName() const;
    QString genderIcon() const;
    QVariantList genderSections() const;
    QAbstractItemModel *genderSectionRows() { return &m_genderSectionRows; }
    const QList<GenderOptionDto> &genderOptions() const { return m_genderOptions; }
    const Categories &categorizedGenderOptions() const { return m_categorized; }
    QString genderSearchKeyword() const { return m_genderSearchKeyword; }

    // The first option's name for the code, else "未知".
    QString getGenderDisplayName(int code) const;
    // The first option's icon name for the code, else "person".
    QString getGenderIcon(int code) const;
    // Name and icon name the gender row shows: with no option's name, 1, 0 and 2 read 男, 女, 其他.
    QPair<QString, QString> shownGender(int code) const;

    // The inviter's code is offered while fewer than 24 whole hours have passed since the
    // account was made (a creation time ahead of now included); never without one.
    static bool canShowBindInviteSource(const std::optional<QDateTime> &createdAt, const QDateTime &now);
    // "2024-03-05"; the year unpadded (987-12-01).
    static QString formatDate(const QDateTime &date);
    // The icon of a gender option's icon name ("MDI-Gender-Female" gives "female").
    static QString genderIconFromString(const QString &name);

    // "avatar_change_time_" and the user id.
    static QString avatarChangeTimeKey();
    static std::optional<QDateTime> lastAvatarChangeTime();
    // Whole days since the last change, truncated toward zero (negative when the stored time lies
    // a day or more ahead); none without one.
    static std::optional<qint64> daysSinceAvatarChange();
    // Allowed without a stored change and from 7 whole days on; a change stored in the future
    // (the clock set back) refuses it.
    static bool canChangeAvatar();
    // An uploaded avatar shown in place of the old one while the page is open; false once it closed.
    bool showUploadedAvatar(const QString &address);
    // The file to upload: the compressed copy when it is below 3 MB and smaller than the picked one.
    static bool useCompressed(bool compressed, qint64 compressedBytes, qint64 pickedBytes);

signals:
    void formChanged();
    void inviteSourceChanged();
    void profileChanged();
    void stateChanged();
    void genderOptionsChanged();
    void genderShownChanged();

private:
    QCoro::Task<void> _loadUserProfileFast();
    QCoro::Task<void> _loadGenderOptions();
    QCoro::Task<void> _loadLearningStatistics();
    void _initializeFormData();
    // The shown profile's avatar set to the stored record's when that is this user's and differs.
    void followStoredAvatar(const UserInfoBean &record);
    void setFlag(bool &flag, bool value);
    void bumpForm();

    MineApi m_api;
    QString m_nickname;
    QString m_phone;
    QString m_email;
    QString m_inviteSource;
    std::optional<UserProfile> m_originalProfile;
    UserGender m_selectedGender = UserGender::unknown;
    bool m_isLoadingProfile = false;
    bool m_isSaving = false;
    bool m_isUploadingAvatar = false;
    bool m_isBindingInviteSource = false;
    QString m_boundInviteSource;
    QList<GenderOptionDto> m_genderOptions;
    Categories m_categorized;
    // The sections the sheet shows, following m_categorized.
    VariantListModel m_genderSectionRows{{"category", "options"}};
    bool m_isLoadingGenderOptions = false;
    QString m_genderSearchKeyword;
    // Counts the searches: only the latest one's answer fills the sheet (an earlier one, of this
    // opening or of one dismissed since, answers late over what the field now asks for).
    quint64 m_genderSearch = 0;
    int m_continuousLearningDays = 0;
    int m_formVersion = 0;
    bool _isDisposed = false;
};

std::shared_ptr<zf::Binding> profileEditBinding();
