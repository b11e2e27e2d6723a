#pragma once

#include "poster_record.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <optional>

// The building blocks of the invite poster, stacked by the invite layout of the share poster:
// the header, the main content card and the footer with the download QR code. Each paints at the
// given place in logical pixels and answers the height it took; `record` notes what was drawn.
class InvitePosterComponents
{
public:
    // The reward highlight's wording (the welcome gift of a new user who registers with the code).
    static inline const QString rewardNumber = QStringLiteral("7");
    static inline const QString rewardUnit = QStringLiteral("天");
    static inline const QString rewardName = QStringLiteral("会员免费体验");
    static inline const QString registerCall = QStringLiteral("注册时填写邀请码即可领取");

    static qreal buildInviteHeader(PosterRecord &record, QPainter &p, QPointF at);
    // Draws the card in `width` no taller than `maxHeight`.
    static qreal buildMainContentCard(PosterRecord &record, QPainter &p, QPointF at, qreal width,
                                      qreal maxHeight, const QString &displayNickname, const QString &inviteCode,
                                      const std::optional<QImage> &avatarImage);
    static qreal buildInviteFooter(PosterRecord &record, QPainter &p, QPointF at, qreal width,
                                   const std::optional<QImage> &qrImage);
    static qreal mainContentCardHeight(const QString &inviteCode);
    static qreal footerHeight();

private:
    static qreal _buildCompactUserInfo(PosterRecord &record, QPainter &p, QPointF at, qreal width,
                                       const QString &displayNickname, const std::optional<QImage> &avatarImage);
    static void _buildAvatar(PosterRecord &record, QPainter &p, const QRectF &box,
                             const std::optional<QImage> &avatarImage);
    static void _buildDefaultAvatar(PosterRecord &record, QPainter &p, const QRectF &box);
    static qreal _buildRewardHighlight(PosterRecord &record, QPainter &p, QPointF at, qreal width);
    static qreal _buildInviteCodeDisplay(PosterRecord &record, QPainter &p, QPointF at, qreal width,
                                         const QString &inviteCode);
    static void _buildQRCode(PosterRecord &record, QPainter &p, const QRectF &box,
                             const std::optional<QImage> &qrImage);
};
