#pragma once

#include "base/api/mine_api.h"
#include "base/bean/user_beans.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

// One entry of the me tab's feature grid.
struct FeatureService
{
    QString id;
    QString title;
    QString icon; // an icon of the toolkit's icon set
    quint32 color = 0; // ARGB
};

// The signed-in user's profile for the me tab and the profile editor, from the stored user
// record and the learning statistics; profile edits saved to the backend and then to the record.
// One instance for the process; nothing is cached here.
class UserProfileService
{
public:
    static UserProfileService &instance();

    // Null while signed out or without a user id; `skipStatistics` leaves the figures at 0.
    QCoro::Task<std::optional<UserProfile>> getUserProfile(bool skipStatistics);
    // The learning figures of the profile; zeros when there are no statistics.
    QCoro::Task<LearningStatistics> getLearningStatistics();
    static QList<FeatureService> getFeatureServices();
    // GET "/api/auth/userInfo": a reply with code 2000 and data becomes the current user record
    // (over the fields it does not carry) and is stored; anything else, or a reply that comes
    // after the signed-in user changed, leaves the record as it is.
    static QCoro::Task<void> refreshUserRecord();
    // True when the backend accepted the change, which is then stored in the user record. A reply
    // that says success false, or carries a code other than 2000, is a refusal.
    QCoro::Task<bool> updateUserProfile(UserProfile profile);

    MineApi &api() { return m_api; }

private:
    MineApi m_api;
};

// The catalogue of gender options the profile editor offers. One instance for the process.
class GenderService
{
public:
    static inline const QString optionsPath = QStringLiteral("/api/gender/options");

    static GenderService &instance();

    // Every call asks the backend; null on any failure.
    QCoro::Task<std::optional<QList<GenderOptionDto>>> getAllGenderOptions();
    // Categories in the order of their first option.
    QCoro::Task<std::optional<QList<QPair<QString, QList<GenderOptionDto>>>>> getGenderOptionsByCategory();
    // Options whose name or description contains `keyword`, in any letter case.
    QCoro::Task<std::optional<QList<GenderOptionDto>>> searchGenderOptions(QString keyword);

    static QList<QPair<QString, QList<GenderOptionDto>>> groupByCategory(const QList<GenderOptionDto> &options);
};
