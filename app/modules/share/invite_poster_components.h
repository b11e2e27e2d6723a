#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include <optional>

class SharePosterWidget;

// The building blocks of the invite poster, stacked by the invite layout of SharePosterWidget:
// the header, the main content card and the footer with the download QR code. Each paints at the
// given place in logical pixels and answers the height it took; `poster` records what was drawn.
class InvitePosterComponents
{
public:
    // The reward highlight's wording (the welcome gift of a new user who registers with the code).
    static inline const QString rewardNumber = QStringLiteral("7");
    static inline const QString rewardUnit = QStringLiteral("天");
    static inline const QString rewardName = QStringLiteral("会员免费体验");
    static inline const QString registerCall = QStringLiteral("注册时填写邀请码即可领取");

    static qreal buildInviteHeader(const SharePosterWidget &poster, QPainter &p, QPointF at);
    // Draws the card in `width` no taller than `maxHeight`.
    static qreal buildMainContentCard(const SharePosterWidget &poster, QPainter &p, QPointF at, qreal width,
                                      qreal maxHeight, const QString &displayNickname, const QString &inviteCode,
                                      const std::optional<QImage> &avatarImage);
    static qreal buildInviteFooter(const SharePosterWidget &poster, QPainter &p, QPointF at, qreal width,
                                   const std::optional<QImage> &qrImage);
    static qreal mainContentCardHeight(const QString &inviteCode);
    static qreal footerHeight();

private:
    static qreal _buildCompactUserInfo(const SharePosterWidget &poster, QPainter &p, QPointF at, qreal width,
                                       const QString &displayNickname, const std::optional<QImage> &avatarImage);
    static void _buildAvatar(const SharePosterWidget &poster, QPainter &p, const QRectF &box,
                             const std::optional<QImage> &avatarImage);
    static void _buildDefaultAvatar(const SharePosterWidget &poster, QPainter &p, const QRectF &box);
    static qreal _buildRewardHighlight(const SharePosterWidget &poster, QPainter &p, QPointF at, qreal width);
    static qreal _buildInviteCodeDisplay(const SharePosterWidget &poster, QPainter &p, QPointF at, qreal width,
                                         const QString &inviteCode);
    static void _buildQRCode(const SharePosterWidget &poster, QPainter &p, const QRectF &box,
                             const std::optional<QImage> &qrImage);
};
