#pragma once

#include "poster_record.h"
#include "share_poster_data.h"
#include "share_poster_image_painter.h"

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QStringList>

#include <optional>

// The page that becomes a share poster: a fixed canvas of 375 × 600 logical pixels whose layout
// depends on the poster's kind. It is painted off screen only; every colour, size and text style
// is set here, the theme colours are read from DesignTokens. The signed-in user's nickname and
// invite code are read from the current user record at each build.
class SharePosterWidget
{
public:
    static constexpr QSize logicalSize{375, 600};

    SharePosterWidget(SharePosterData data, std::optional<QImage> avatarImage, std::optional<QImage> qrCodeImage);

    // Paints the page into `painter`, whose coordinates are the page's logical pixels.
    void build(QPainter &painter) const;
    // The page at `pixelRatio` (3: 1125 × 1800 pixels).
    QImage render(qreal pixelRatio = 3.0) const;

    // What the last build drew: every text, and marks of the pieces chosen where there is a
    // choice ("avatarImage", "defaultAvatar", "qrImage", "qrEncoded", "qrPlaceholder",
    // "inviteChip", "inviteCode", "icon:<name>", "layout:<kind>").
    QStringList drawnTexts() const { return m_record.texts(); }
    QStringList drawnParts() const { return m_record.parts(); }

    const SharePosterData &data() const { return m_data; }

    // The milestone icon for `iconName`: "flame", "books", "star", else "trophy".
    static QString milestoneIcon(const std::optional<QString> &iconName);

private:
    void noteText(const QString &text) const { m_record.noteText(text); }
    void notePart(const QString &part) const { m_record.notePart(part); }
    qreal _buildHeader(QPainter &p, QPointF at) const;
    qreal _buildUserInfo(QPainter &p, QPointF at, qreal width) const;
    void _buildAvatar(QPainter &p, const QRectF &box) const;
    void _buildDefaultAvatar(QPainter &p, const QRectF &box, qreal letterSize) const;
    qreal _buildInviteCodeSection(QPainter &p, QPointF centreTop) const;
    qreal _buildFooter(QPainter &p, QPointF centreTop) const;
    qreal footerHeight() const;
    void _buildQRCode(QPainter &p, const QRectF &box) const;
    void _buildQRCodePlaceholder(QPainter &p, const QRectF &box) const;
    void _buildDecorations(QPainter &p) const;
    void _buildAchievementCard(QPainter &p, const QRectF &card) const;
    qreal _buildStatItem(QPainter &p, const QString &label, const QString &value, QPointF at, qreal width,
                         bool compact) const;
    void _buildMilestonePosterLayout(QPainter &p) const;
    void _buildMilestoneDecorations(QPainter &p) const;
    void _buildDailyCheckInPosterLayout(QPainter &p) const;
    void _buildInvitePosterLayout(QPainter &p) const;
    void _buildInviteDecorations(QPainter &p) const;
    void _buildAchievementLayout(QPainter &p) const;

    SharePosterData m_data;
    std::optional<QImage> m_avatar;
    std::optional<QImage> m_qr;
    // Read at build.
    mutable QString m_nickname;
    mutable QString m_inviteCode;
    mutable PosterRecord m_record;
};
