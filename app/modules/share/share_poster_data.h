#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The kinds of share poster; each has a layout of its own (the learning-achievement and the
// statistics posters share one).
enum class SharePosterType {
    learningAchievement,
    statistics,
    dailyCheckIn,
    inviteFriend,
    milestoneAchievement,
};

// "SharePosterType." followed by the kind's name.
QString sharePosterTypeText(SharePosterType type);

// What one poster shows and what its share text says. Filled by the SharePosterService entry
// points.
struct SharePosterData
{
    // The poster's heading, and the subject of the share.
    QString title;
    QString subtitle;
    // Labelled values, shown in this order.
    QList<QPair<QString, QString>> stats;
    SharePosterType type = SharePosterType::learningAchievement;
    // The poster's closing line.
    std::optional<QString> footerText;
    // Milestone posters only: the gradient's two colours (ARGB) and the icon's name.
    std::optional<quint32> primaryColor;
    std::optional<quint32> secondaryColor;
    std::optional<QString> iconName;

    // The value of the first row labelled `label`.
    std::optional<QString> stat(const QString &label) const;
};

// The name a poster shows: the nickname, or "俄语学习者" when it is empty.
QString posterNickname(const QString &nickname);
// The default avatar's letter: the nickname's first character upper-cased, or "俄".
QString posterAvatarLetter(const QString &nickname);
