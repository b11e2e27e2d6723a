/*
 * Paints a share poster into a QImage with QPainter. render creates the image and scales the
 * painter, then build reads the user's nickname and invite code and picks the layout for the
 * poster's kind. The layouts work down the page in logical pixels: the shared pieces return the
 * height they used, and the caller adds it to its running y. Room for the parts at the foot is
 * reserved before the card is placed, so the fixed sizes in the layouts and in the pieces have to
 * agree. The nickname, the invite code and m_record are refreshed by build, so the pieces rely on
 * it having run first.
 */
#include "share_poster_widget.h"

#include "invite_poster_components.h"
#include "poster_painting.h"
#include "qr_code.h"

#include "base/api/api.h"
#include "design/design_tokens.h"
#include "global/services/user_manager.h"

#include <QPainterPath>

#include <algorithm>

using namespace PosterPaint;

namespace {

// _buildHeader draws this one, for the achievement and milestone posters.
const QString kPosterLogo = QStringLiteral("lib/assets/images/app_logo_4x.jpg");
// The daily check-in header's logo.
const QString kCheckInLogo = QStringLiteral("assets/img/logo.png");
// QColor built from a plain RGB number ignores the top byte, so these are opaque whatever that
// byte holds.
const QColor kPosterDarkGrey(0xFF424242);
const QColor kPosterGrey(0xFF757575);
const QColor kPosterLightGrey(0xFFE0E0E0);
const QColor kPosterAmber(0xFFFFB300);

// The layouts measure with these two numbers while render sizes the image from logicalSize. They
// have to match, or the page is cut off or leaves a white margin.
constexpr qreal kWidth = 375;
constexpr qreal kHeight = 600;

// Sizes of the achievement card: the larger set, and the compact one of the six-row statistics.
struct CardSizes
{
    // The two constants below are filled by position, so a field that is added or moved here must
    // be added or moved in both of them.
    qreal margin, icon, title, gapTitle, subtitle, gapSubtitle, rowMargin, label, value, gapFooter, footer,
        footerLine;
};
// Row margins count twice per row: six statistics rows spend 6 × 2 × 4 = 48 pixels on them with
// this set, but 6 × 2 × 1 = 12 with the compact one.
constexpr CardSizes kRegular{16, 24, 18, 6, 13, 12, 4, 14, 16, 10, 13, 1.3};
constexpr CardSizes kCompact{8, 18, 15, 1.5, 10, 4, 1, 11, 13, 1.5, 10, 1.15};

} // namespace

// ---------------------------------------------------------------------------------------------

SharePosterWidget::SharePosterWidget(SharePosterData data, std::optional<QImage> avatarImage,
                                     std::optional<QImage> qrCodeImage)
    : m_data(std::move(data)), m_avatar(std::move(avatarImage)), m_qr(std::move(qrCodeImage))
{
    // A null picture is treated as no picture, so the layouts need to test the optional alone
    // before drawing.
    if (m_avatar && m_avatar->isNull())
        m_avatar.reset();
    if (m_qr && m_qr->isNull())
        m_qr.reset();
}


// An empty optional is unequal to every name, so a missing icon name ends at the trophy just as an
// unknown one does.
QString SharePosterWidget::milestoneIcon(const std::optional<QString> &iconName)
{
    if (iconName == QStringLiteral("local_fire_department"))
        return QStringLiteral("flame");
    if (iconName == QStringLiteral("library_books"))
        return QStringLiteral("books");
    if (iconName == QStringLiteral("star"))
        return QStringLiteral("star");
    return QStringLiteral("trophy");
}

QImage SharePosterWidget::render(qreal pixelRatio) const
{
    // Rounded to whole pixels: 375 × 600 at ratio 3 gives 1125 × 1800, and at ratio 1.5 the width
    // of 562.5 becomes 563.
    const QSize pixels(qRound(logicalSize.width() * pixelRatio), qRound(logicalSize.height() * pixelRatio));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be filled first. White also shows through
    // where a layout paints translucent colours, such as the last stop of the milestone gradient.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // From here on the layouts draw in logical pixels, and the scale makes text and shapes sharp
    // at the real resolution.
    painter.scale(pixelRatio, pixelRatio);
    build(painter);
    // Painting has to be finished before the image is changed and returned.
    painter.end();
    image.setDevicePixelRatio(1);
    return image;
}

void SharePosterWidget::build(QPainter &painter) const
{
    // Although const, build rewrites the record, nickname and invite code. Rendering twice
    // therefore starts from a clean record, and the second paint shows the user as they are at
    // that moment. One widget must not be rendered from two threads at once.
    m_record.clear();
    const UserInfoBean user = UserManager::_instance().userInfo.value();
    m_nickname = user.nickname.value_or(QString());
    m_inviteCode = user.inviteCode.value_or(QString());

    painter.save();
    // The decorative circles reach past the page edges; this clip cuts them off, and the restore
    // below removes it again.
    painter.setClipRect(QRectF(0, 0, kWidth, kHeight));
    // There is no default branch: a new poster kind needs a case here, or the page stays white.
    switch (m_data.type) {
    case SharePosterType::inviteFriend:
        notePart(QStringLiteral("layout:invite"));
        _buildInvitePosterLayout(painter);
        break;
    case SharePosterType::dailyCheckIn:
        notePart(QStringLiteral("layout:dailyCheckIn"));
        _buildDailyCheckInPosterLayout(painter);
        break;
    case SharePosterType::milestoneAchievement:
        notePart(QStringLiteral("layout:milestone"));
        _buildMilestonePosterLayout(painter);
        break;
    case SharePosterType::learningAchievement:
    case SharePosterType::statistics:
        notePart(QStringLiteral("layout:achievement"));
        _buildAchievementLayout(painter);
        break;
    }
    painter.restore();
}

// --- shared pieces ------------------------------------------------------------------------------

qreal SharePosterWidget::_buildHeader(QPainter &p, QPointF at) const
{
    const QRectF box(at, QSizeF(48, 48));
    drawShadow(p, box, 12, QColor(0, 0, 0, 40), 8, QPointF(0, 3));
    fillRounded(p, box, 12, Qt::white);
    // Without the logo asset a globe takes its place, inset by 10 on each side and so 28 × 28 in
    // the 48-pixel tile.
    const QImage logo = assetImage(kPosterLogo);
    if (!logo.isNull())
        drawCover(p, logo, box, 12);
    else
        drawIcon(p, QStringLiteral("globe"), box.adjusted(10, 10, -10, -10), DesignTokens::primary());
    const QFont f = font(28, QFont::ExtraBold, 2);
    const QString name = QStringLiteral("Zorkamo");
    noteText(name);
    // Text is placed by its top edge, so half of its measured height is taken off the tile's
    // centre to line the two up.
    drawText(p, name, {f, Qt::white}, QPointF(box.right() + 12, box.center().y() - textHeight(name, {f, Qt::white}, 300) / 2), 300);
    return 48;
}

qreal SharePosterWidget::_buildUserInfo(QPainter &p, QPointF at, qreal width) const
{
    const QRectF circle(at, QSizeF(50, 50));
    drawShadow(p, circle, 25, QColor(0, 0, 0, 45), 6, QPointF(0, 2));
    fillCircle(p, circle.center(), 50, Qt::white);
    // The inset of 2 leaves a white ring around the 46-pixel picture.
    _buildAvatar(p, circle.adjusted(2, 2, -2, -2));
    const QString name = posterNickname(m_nickname);
    const QFont f = font(18, QFont::Bold);
    // 62 is the 50-pixel circle plus the 12-pixel gap. With a row of 335 the name gets 273 and is
    // shortened beyond that, while noteText receives it in full.
    const QString shown = elided(name, f, width - 62);
    noteText(name);
    const TextStyle style{f, Qt::white};
    drawText(p, shown, style, QPointF(circle.right() + 12, circle.center().y() - textHeight(shown, style, width) / 2),
             width - 62);
    return 50;
}

void SharePosterWidget::_buildAvatar(QPainter &p, const QRectF &box) const
{
    if (m_avatar) {
        notePart(QStringLiteral("avatarImage"));
        p.save();
        QPainterPath clip;
        clip.addEllipse(box);
        // Intersecting keeps the clip already in force, so the round picture cannot spill outside
        // the page. The restore drops the circle again for whatever is drawn next.
        p.setClipPath(clip, Qt::IntersectClip);
        SharePosterImagePainter(*m_avatar).paint(p, box);
        p.restore();
        return;
    }
    _buildDefaultAvatar(p, box, 24);
}

void SharePosterWidget::_buildDefaultAvatar(QPainter &p, const QRectF &box, qreal letterSize) const
{
    notePart(QStringLiteral("defaultAvatar"));
    p.save();
    QPainterPath clip;
    clip.addEllipse(box);
    p.setClipPath(clip, Qt::IntersectClip);
    // The gradient is translucent, so the white circle beneath it makes it pale and the letter
    // stands out. The clip is lifted before the letter is drawn.
    p.fillRect(box, diagonal(box, {alpha(DesignTokens::primary(), 0.3), alpha(DesignTokens::secondary(), 0.3)}));
    p.restore();
    const QString letter = posterAvatarLetter(m_nickname);
    noteText(letter);
    const TextStyle style{font(letterSize, QFont::ExtraBold), DesignTokens::primary(), Qt::AlignHCenter};
    drawText(p, letter, style, QPointF(box.left(), box.center().y() - textHeight(letter, style, box.width()) / 2),
             box.width());
}

qreal SharePosterWidget::_buildInviteCodeSection(QPainter &p, QPointF centreTop) const
{
    // Both callers make the same test before they reserve room for the chip, so without a code
    // neither the chip nor its gap takes up space.
    if (m_inviteCode.isEmpty())
        return 0;
    notePart(QStringLiteral("inviteChip"));
    const QFont labelFont = font(12);
    const QFont codeFont = font(15, QFont::ExtraBold, 1);
    const QString label = QStringLiteral("邀请码：");
    // Padding 14, icon 18 and gap 6, then the two texts and padding 14. A label 48 wide and a code
    // 72 wide give 172. The text start below repeats the first three numbers, so change them
    // together.
    const qreal width = 14 + 18 + 6 + textWidth(label, labelFont) + textWidth(m_inviteCode, codeFont) + 14;
    // The height of 34 is also written into the layouts that reserve room for this chip.
    const QRectF chip(centreTop.x() - width / 2, centreTop.y(), width, 34);
    fillRounded(p, chip, 10, alpha(Qt::white, 0.2));
    strokeRounded(p, chip, 10, alpha(Qt::white, 0.3), 1);
    drawIcon(p, QStringLiteral("gift"), QRectF(chip.left() + 14, chip.center().y() - 9, 18, 18), Qt::white);
    qreal x = chip.left() + 14 + 18 + 6;
    noteText(label);
    noteText(m_inviteCode);
    const TextStyle labelStyle{labelFont, Qt::white};
    drawText(p, label, labelStyle, QPointF(x, chip.center().y() - textHeight(label, labelStyle, 200) / 2), 200);
    x += textWidth(label, labelFont);
    const TextStyle codeStyle{codeFont, Qt::white};
    drawText(p, m_inviteCode, codeStyle, QPointF(x, chip.center().y() - textHeight(m_inviteCode, codeStyle, 200) / 2),
             200);
    return chip.height();
}

// 143 in all: the box, a gap, the first line, a gap and the second line. The two line heights are
// fixed allowances rather than measurements, because the layouts need the total before anything is
// drawn.
qreal SharePosterWidget::footerHeight() const { return 100 + 8 + 18 + 2 + 15; }

qreal SharePosterWidget::_buildFooter(QPainter &p, QPointF centreTop) const
{
    const QRectF box(centreTop.x() - 50, centreTop.y(), 100, 100);
    drawShadow(p, box, 12, QColor(0, 0, 0, 50), 8, QPointF(0, 3));
    fillRounded(p, box, 12, Qt::white);
    _buildQRCode(p, box.adjusted(8, 8, -8, -8));
    qreal y = box.bottom() + 8;
    const QString line = QStringLiteral("扫码下载 ZorkamoAPP");
    noteText(line);
    // Both lines are centred over the whole page width, while the box follows centreTop. They line
    // up because the callers pass the middle of the page.
    y += drawText(p, line, {font(12, QFont::DemiBold), alpha(Qt::white, 0.95), Qt::AlignHCenter},
                  QPointF(0, y), kWidth) + 2;
    const QString host = Api::settings().websiteHost;
    noteText(host);
    drawText(p, host, {font(10), alpha(Qt::white, 0.75), Qt::AlignHCenter}, QPointF(0, y), kWidth);
    return footerHeight();
}

void SharePosterWidget::_buildQRCode(QPainter &p, const QRectF &box) const
{
    // Three sources are tried in turn: the picture handed to the poster, a code encoded on the
    // spot and, if that is null too, a grey placeholder. The footer therefore always has something
    // in its white box.
    if (m_qr) {
        notePart(QStringLiteral("qrImage"));
        SharePosterImagePainter(*m_qr).paint(p, box);
        return;
    }
    const QImage encoded = QrCode::downloadPage();
    if (!encoded.isNull()) {
        notePart(QStringLiteral("qrEncoded"));
        drawContain(p, encoded, box);
        return;
    }
    _buildQRCodePlaceholder(p, box);
}

void SharePosterWidget::_buildQRCodePlaceholder(QPainter &p, const QRectF &box) const
{
    notePart(QStringLiteral("qrPlaceholder"));
    fillRounded(p, box, 6, QColor(0xFFEEEEEE));
    drawIcon(p, QStringLiteral("qr"), QRectF(box.center().x() - 30, box.center().y() - 30, 60, 60), QColor(0xFF9E9E9E));
}

void SharePosterWidget::_buildDecorations(QPainter &p) const
{
    fillCircle(p, QPointF(kWidth - 20, 30), 200, alpha(Qt::white, 0.10));
    fillCircle(p, QPointF(-10, 300), 120, alpha(Qt::white, 0.08));
    fillCircle(p, QPointF(kWidth + 5, 470), 80, alpha(Qt::white, 0.06));
}

// --- achievement layout -------------------------------------------------------------------------

void SharePosterWidget::_buildAchievementLayout(QPainter &p) const
{
    const QRectF page(0, 0, kWidth, kHeight);
    p.fillRect(page, diagonal(page, {DesignTokens::primary(), DesignTokens::secondary(), DesignTokens::tertiary()}));
    _buildDecorations(p);

    const qreal left = 20, width = kWidth - 40;
    qreal y = 16;
    y += _buildHeader(p, QPointF(left, y)) + 14;
    y += _buildUserInfo(p, QPointF(left, y), width) + 14;
    // Reserves the chip's height of 34 and the gap of 12 that follows it.
    const qreal chip = m_inviteCode.isEmpty() ? 0 : 34 + 12;
    // The card takes what is left. Header and user row bring y to 16 + 62 + 64 = 142. With an
    // invite code the bottom is 600 - 16 - 143 - 12 - 46 = 383, so the card is 241 high; without
    // one it is 287.
    const qreal bottom = kHeight - 16 - footerHeight() - 12 - chip;
    _buildAchievementCard(p, QRectF(left, y, width, bottom - y));
    // Follows the reservation above in reverse. The footer starts at 441 with or without the chip
    // and ends at 584, which leaves the 16-pixel margin.
    y = bottom + 12;
    if (!m_inviteCode.isEmpty())
        y += _buildInviteCodeSection(p, QPointF(kWidth / 2, y)) + 12;
    _buildFooter(p, QPointF(kWidth / 2, y));
}

void SharePosterWidget::_buildAchievementCard(QPainter &p, const QRectF &card) const
{
    const bool compact = m_data.type == SharePosterType::statistics;
    const CardSizes &s = compact ? kCompact : kRegular;
    drawShadow(p, card, 16, QColor(0, 0, 0, 45), 10, QPointF(0, 4));
    fillRounded(p, card, 16, Qt::white);

    const qreal innerWidth = card.width() - 2 * s.margin;
    const QColor primary = DesignTokens::primary();
    const TextStyle titleStyle{font(s.title, QFont::ExtraBold), primary};
    const TextStyle subtitleStyle{font(s.subtitle), kPosterGrey, Qt::AlignHCenter, 1};
    const TextStyle footerStyle{font(s.footer), kPosterGrey, Qt::AlignHCenter, 2, s.footerLine};

    // The content's height, to centre it in the card.
    const qreal titleRow = std::max(s.icon, textHeight(QStringLiteral("Zg"), titleStyle, innerWidth));
    qreal content = titleRow + s.gapTitle + textHeight(m_data.subtitle, subtitleStyle, innerWidth) + s.gapSubtitle;
    const QFontMetricsF valueMetrics(font(s.value, QFont::Bold));
    // _buildStatItem works out the same height by itself. If one formula changes and the other
    // does not, the content is no longer centred.
    const qreal rowHeight = valueMetrics.height() + 2 * s.rowMargin;
    content += rowHeight * m_data.stats.size();
    if (m_data.footerText)
        content += s.gapFooter + textHeight(*m_data.footerText, footerStyle, innerWidth);

    // Centres the content but keeps at least the margin on top. In a card 241 high, content of 181
    // starts 30 down; content of 260 would start at -9.5, so it starts at the margin of 16 and the
    // clip cuts what overflows.
    qreal y = card.top() + std::max(s.margin, (card.height() - content) / 2);
    p.save();
    p.setClipRect(card);

    // Icon and title, centred together.
    const QString icon = m_data.type == SharePosterType::statistics ? QStringLiteral("analytics") : QStringLiteral("trophy");
    notePart(QStringLiteral("icon:") + icon);
    // Room for the title once the icon and the gap of 8 are taken off; a longer title is
    // shortened.
    const qreal titleMax = innerWidth - s.icon - 8;
    const QString title = elided(m_data.title, titleStyle.font, titleMax);
    noteText(m_data.title);
    const qreal rowWidth = s.icon + 8 + textWidth(title, titleStyle.font);
    // Icon, gap and title are centred as one group, so the width of the shortened title decides
    // where the icon goes.
    const qreal x0 = card.left() + (card.width() - rowWidth) / 2;
    drawIcon(p, icon, QRectF(x0, y + (titleRow - s.icon) / 2, s.icon, s.icon), kPosterAmber);
    drawText(p, title, titleStyle,
             QPointF(x0 + s.icon + 8, y + (titleRow - textHeight(title, titleStyle, titleMax)) / 2), titleMax + 1);
    y += titleRow + s.gapTitle;

    noteText(m_data.subtitle);
    y += drawText(p, m_data.subtitle, subtitleStyle, QPointF(card.left() + s.margin, y), innerWidth) + s.gapSubtitle;

    for (const auto &row : m_data.stats)
        y += _buildStatItem(p, row.first, row.second, QPointF(card.left() + s.margin, y), innerWidth, compact);

    if (m_data.footerText) {
        y += s.gapFooter;
        noteText(*m_data.footerText);
        drawText(p, *m_data.footerText, footerStyle, QPointF(card.left() + s.margin, y), innerWidth);
    }
    p.restore();
}

qreal SharePosterWidget::_buildStatItem(QPainter &p, const QString &label, const QString &value, QPointF at,
                                        qreal width, bool compact) const
{
    const CardSizes &s = compact ? kCompact : kRegular;
    const QFont labelFont = font(s.label);
    const QFont valueFont = font(s.value, QFont::Bold);
    const QFontMetricsF valueMetrics(valueFont);
    const qreal height = valueMetrics.height() + 2 * s.rowMargin;
    // The value is served first and the label gets the rest. In a row 303 wide, a value of 90
    // leaves 303 - 90 - 12 = 201 for the label, which is shortened to fit. A value as wide as the
    // row leaves the label 0, never a negative width.
    const qreal valueWidth = std::min(width, textWidth(value, valueFont));
    const qreal labelWidth = std::max(0.0, width - valueWidth - 12);
    const QString shownLabel = elided(label, labelFont, labelWidth);
    noteText(label);
    noteText(value);
    const TextStyle labelStyle{labelFont, kPosterDarkGrey};
    const TextStyle valueStyle{valueFont, DesignTokens::primary(), Qt::AlignRight};
    const qreal mid = at.y() + height / 2;
    // Measured with "Zg" rather than the label itself, so labels sit at the same height in every
    // row.
    drawText(p, shownLabel, labelStyle, QPointF(at.x(), mid - textHeight(QStringLiteral("Zg"), labelStyle, width) / 2),
             labelWidth + 1);
    // The box starts one pixel further left and is one pixel wider than the text, so the value has
    // slack while its right edge stays on the row's edge.
    drawText(p, value, valueStyle, QPointF(at.x() + width - valueWidth - 1, mid - valueMetrics.height() / 2),
             valueWidth + 1);
    return height;
}

// --- daily check-in layout ----------------------------------------------------------------------

void SharePosterWidget::_buildDailyCheckInPosterLayout(QPainter &p) const
{
    const QRectF page(0, 0, kWidth, kHeight);
    p.fillRect(page, diagonal(page, {QColor(0xFF6C5CE7), QColor(0xFFA29BFE), QColor(0xFFFD79A8)}));
    fillCircle(p, QPointF(kWidth - 10, 40), 200, alpha(Qt::white, 0.10));
    fillCircle(p, QPointF(20, kHeight - 40), 150, alpha(Qt::white, 0.10));

    const qreal left = 20, width = kWidth - 40;
    qreal y = 24;
    // Logo and product name.
    const QRectF logoBox(left, y, 32, 32);
    const QImage logo = assetImage(kCheckInLogo);
    // This poster has a smaller header of its own, with a school icon standing in when the logo is
    // missing.
    if (!logo.isNull())
        drawCover(p, logo, logoBox, 8);
    else
        drawIcon(p, QStringLiteral("school"), logoBox, Qt::white);
    const TextStyle nameStyle{font(20, QFont::ExtraBold), Qt::white};
    noteText(QStringLiteral("Zorkamo"));
    drawText(p, QStringLiteral("Zorkamo"), nameStyle,
             QPointF(logoBox.right() + 10, logoBox.center().y() - textHeight(QStringLiteral("Zorkamo"), nameStyle, 200) / 2),
             200);
    y += 32 + 18;

    const QString title = QStringLiteral("📚 今日学习打卡");
    noteText(title);
    y += drawText(p, title, {font(24, QFont::ExtraBold), Qt::white}, QPointF(left, y), width) + 6;
    noteText(m_data.subtitle);
    y += drawText(p, m_data.subtitle, {font(14), alpha(Qt::white, 0.9), Qt::AlignLeft, 2}, QPointF(left, y), width)
        + 18;

    // 120 for the code and 18 for the gap. With a code the card ends at 600 - 24 - 138 = 438 and
    // the code runs from 456 to 576; without one the card reaches down to 576.
    const qreal qrBlock = m_qr ? 120 + 18 : 0;
    const QRectF card(left, y, width, kHeight - 24 - qrBlock - y);
    drawShadow(p, card, 20, QColor(0, 0, 0, 45), 12, QPointF(0, 5));
    fillRounded(p, card, 20, Qt::white);

    // The card's content, centred vertically.
    const qreal inner = width - 40;
    const QColor primary = DesignTokens::primary();
    const TextStyle footerStyle{font(11), kPosterGrey, Qt::AlignHCenter, 2, 1.3};
    // Used for measuring and again for drawing, so the two passes cannot disagree about a row's
    // height. The other rows are at least 24 high before their gap, to leave room for the 22-pixel
    // icon.
    auto rowHeight = [&](const QString &label) {
        return label == QStringLiteral("邀请码") ? QFontMetricsF(font(16, QFont::Bold)).height() + 10
                                                  : std::max(24.0, QFontMetricsF(font(18, QFont::Bold)).height()) + 8;
    };
    qreal content = 0;
    for (const auto &row : m_data.stats)
        content += rowHeight(row.first);
    // 21 is the gap of 10, the 1-pixel rule and another gap of 10, which the drawing below steps
    // over as 10 and 11. The closing row is as tall as the avatar or, without one, as the name's
    // line.
    content += 21 + (m_avatar ? 36 : QFontMetricsF(font(14, QFont::DemiBold)).height());
    if (m_data.footerText)
        content += 10 + textHeight(*m_data.footerText, footerStyle, inner);
    // Centred, but never closer than 20 to the card's top edge.
    qreal cy = card.top() + std::max(20.0, (card.height() - content) / 2);
    const qreal cx = card.left() + 20;

    for (const auto &row : m_data.stats) {
        const qreal h = rowHeight(row.first);
        noteText(row.first);
        noteText(row.second);
        // The invite code row has no icon. Label and value share one line across the full width,
        // the label on the left and the value aligned right.
        if (row.first == QStringLiteral("邀请码")) {
            const QFont valueFont = font(16, QFont::Bold);
            const qreal valueHeight = QFontMetricsF(valueFont).height();
            const TextStyle labelStyle{font(13), kPosterDarkGrey};
            drawText(p, row.first, labelStyle,
                     QPointF(cx, cy + (valueHeight - textHeight(row.first, labelStyle, inner)) / 2), inner);
            drawText(p, row.second, {valueFont, primary, Qt::AlignRight}, QPointF(cx, cy), inner);
        } else {
            // Any label other than "今日学习" gets the timer, so a new row needs its own case here to
            // show another icon.
            const QString icon = row.first == QStringLiteral("今日学习") ? QStringLiteral("openBook") : QStringLiteral("timer");
            notePart(QStringLiteral("icon:") + icon);
            // Takes off the gap of 8 that rowHeight added, so icon and text are centred on the
            // line itself.
            const qreal lineHeight = h - 8;
            drawIcon(p, icon, QRectF(cx, cy + (lineHeight - 22) / 2, 22, 22), primary);
            const TextStyle labelStyle{font(15), kPosterDarkGrey};
            const QFont valueFont = font(18, QFont::Bold);
            const qreal valueWidth = textWidth(row.second, valueFont);
            // 32 is the icon and a gap of 10, and 8 keeps label and value apart. With 295 inside
            // the card and a value of 80, the label has 295 - 32 - 80 - 8 = 175.
            drawText(p, elided(row.first, labelStyle.font, inner - 32 - valueWidth - 8), labelStyle,
                     QPointF(cx + 32, cy + (lineHeight - textHeight(row.first, labelStyle, inner)) / 2),
                     inner - 32 - valueWidth - 8);
            drawText(p, row.second, {valueFont, primary, Qt::AlignRight},
                     QPointF(cx, cy + (lineHeight - QFontMetricsF(valueFont).height()) / 2), inner);
        }
        cy += h;
    }
    cy += 10;
    p.fillRect(QRectF(cx, cy, inner, 1), kPosterLightGrey);
    cy += 11;

    const QString name = posterNickname(m_nickname);
    noteText(name);
    const TextStyle nameLine{font(14, QFont::DemiBold), primary};
    if (m_avatar) {
        notePart(QStringLiteral("avatarImage"));
        // Avatar and gap take 46, so the name can have 249 of the 295. A name 64 wide makes a
        // group of 110, which then starts (295 - 110) / 2 = 92.5 from the left.
        const qreal nameWidth = std::min(inner - 46, textWidth(name, nameLine.font));
        const qreal x0 = cx + (inner - 36 - 10 - nameWidth) / 2;
        const QRectF circle(x0, cy, 36, 36);
        // The picture drawn over this disc is inset by 2, which leaves a coloured ring.
        fillCircle(p, circle.center(), 36, primary);
        p.save();
        QPainterPath clip;
        clip.addEllipse(circle.adjusted(2, 2, -2, -2));
        p.setClipPath(clip, Qt::IntersectClip);
        SharePosterImagePainter(*m_avatar).paint(p, circle.adjusted(2, 2, -2, -2));
        p.restore();
        drawText(p, elided(name, nameLine.font, nameWidth + 1), nameLine,
                 QPointF(circle.right() + 10, circle.center().y() - textHeight(name, nameLine, inner) / 2), nameWidth + 1);
        cy += 36;
    } else {
        cy += drawText(p, elided(name, nameLine.font, inner), {nameLine.font, primary, Qt::AlignHCenter}, QPointF(cx, cy),
                       inner);
    }
    if (m_data.footerText) {
        cy += 10;
        noteText(*m_data.footerText);
        drawText(p, *m_data.footerText, footerStyle, QPointF(cx, cy), inner);
    }

    if (m_qr) {
        notePart(QStringLiteral("qrImage"));
        // The size and the bottom margin repeat those used for qrBlock above and have to change
        // with them. The inset leaves the code 100 of the 120 pixels.
        const QRectF box(kWidth / 2 - 60, kHeight - 24 - 120, 120, 120);
        drawShadow(p, box, 12, QColor(0, 0, 0, 40), 8, QPointF(0, 3));
        fillRounded(p, box, 12, Qt::white);
        SharePosterImagePainter(*m_qr).paint(p, box.adjusted(10, 10, -10, -10));
    }
}

// --- milestone layout ---------------------------------------------------------------------------

void SharePosterWidget::_buildMilestoneDecorations(QPainter &p) const
{
    fillCircle(p, QPointF(kWidth - 20, 30), 200, alpha(Qt::white, 0.10));
    fillCircle(p, QPointF(-10, 300), 120, alpha(Qt::white, 0.08));
}

void SharePosterWidget::_buildMilestonePosterLayout(QPainter &p) const
{
    // The two colours fall back separately, so a milestone that brings just one is paired with a
    // theme colour.
    const QColor main = m_data.primaryColor ? argb(*m_data.primaryColor) : DesignTokens::primary();
    const QColor second = m_data.secondaryColor ? argb(*m_data.secondaryColor) : DesignTokens::secondary();
    const QString icon = milestoneIcon(m_data.iconName);

    const QRectF page(0, 0, kWidth, kHeight);
    // The last stop is partly transparent, so the white page shows through and the corner comes
    // out lighter.
    p.fillRect(page, diagonal(page, {main, second, alpha(second, 0.8)}));
    _buildMilestoneDecorations(p);

    const qreal left = 20, width = kWidth - 40;
    qreal y = 16;
    y += _buildHeader(p, QPointF(left, y)) + 14;
    y += _buildUserInfo(p, QPointF(left, y), width) + 14;
    const qreal chip = m_inviteCode.isEmpty() ? 0 : 34 + 12;
    // The same reservation as in the achievement layout: 383 with an invite code, 429 without.
    const qreal bottom = kHeight - 16 - footerHeight() - 12 - chip;

    // The card: as tall as its content, at most the room left; centred in that room.
    const qreal inner = width - 40;
    const TextStyle titleStyle{font(22, QFont::ExtraBold, 0.5), main, Qt::AlignHCenter, 2};
    const TextStyle subtitleStyle{font(14, QFont::Medium), kPosterDarkGrey, Qt::AlignHCenter, 2};
    const TextStyle descriptionStyle{font(13), kPosterGrey, Qt::AlignHCenter, 3, 1.4};
    const TextStyle footerStyle{font(12), QColor(0xFF9E9E9E), Qt::AlignHCenter, 2, 1.3};
    const std::optional<QString> description = m_data.stat(QStringLiteral("成就描述"));
    // Adds up the heights and gaps in the order they are drawn below. A gap changed in one place
    // has to change in the other, or the card no longer fits its content.
    qreal content = 60 + 14 + textHeight(m_data.title, titleStyle, inner) + 8
        + textHeight(m_data.subtitle, subtitleStyle, inner);
    if (description)
        content += 10 + textHeight(*description, descriptionStyle, inner);
    if (m_data.footerText)
        content += 12 + textHeight(*m_data.footerText, footerStyle, inner);
    const qreal room = bottom - y;
    // 48 is the padding of 24 above and below. With a room of 241, content of 170 makes a card of
    // 218 set 11.5 down, while content of 220 would need 268 and is held to 241.
    const qreal cardHeight = std::min(room, content + 48);
    const QRectF card(left, y + (room - cardHeight) / 2, width, cardHeight);
    drawShadow(p, card, 20, QColor(0, 0, 0, 50), 12, QPointF(0, 5));
    fillRounded(p, card, 20, Qt::white);
    p.save();
    // Matters when the height was capped: text that does not fit is cut at the card's edge instead
    // of running into the chip or footer.
    p.setClipRect(card);
    qreal cy = card.top() + 24;
    const QPointF centre(kWidth / 2, cy + 30);
    // Builds a soft shadow from eight stacked discs. The size falls from 76 to 62 while the
    // opacity rises from about 0.016 to 0.124, so the overlap is darkest close to the icon and
    // fades outwards.
    for (int i = 8; i >= 1; --i)
        fillCircle(p, centre + QPointF(0, 3), 60 + i * 2, alpha(main, 0.4 * (9 - i) / 9.0 * 0.35));
    const QRectF iconCircle(centre.x() - 30, cy, 60, 60);
    fillCircle(p, centre, 60, diagonal(iconCircle, {main, second}));
    notePart(QStringLiteral("icon:") + icon);
    drawIcon(p, icon, QRectF(centre.x() - 15, centre.y() - 15, 30, 30), Qt::white);
    cy += 60 + 14;
    noteText(m_data.title);
    cy += drawText(p, m_data.title, titleStyle, QPointF(card.left() + 20, cy), inner) + 8;
    noteText(m_data.subtitle);
    cy += drawText(p, m_data.subtitle, subtitleStyle, QPointF(card.left() + 20, cy), inner);
    if (description) {
        cy += 10;
        noteText(*description);
        cy += drawText(p, *description, descriptionStyle, QPointF(card.left() + 20, cy), inner);
    }
    if (m_data.footerText) {
        cy += 12;
        noteText(*m_data.footerText);
        drawText(p, *m_data.footerText, footerStyle, QPointF(card.left() + 20, cy), inner);
    }
    p.restore();

    // Chip and footer use up the room reserved before the card was sized, so the footer ends 16
    // above the page's edge.
    y = bottom + 12;
    if (!m_inviteCode.isEmpty())
        y += _buildInviteCodeSection(p, QPointF(kWidth / 2, y)) + 12;
    _buildFooter(p, QPointF(kWidth / 2, y));
}

// --- invite layout ------------------------------------------------------------------------------

void SharePosterWidget::_buildInviteDecorations(QPainter &p) const
{
    fillCircle(p, QPointF(kWidth - 10, 20), 250, alpha(Qt::white, 0.12));
    fillCircle(p, QPointF(-20, 260), 150, alpha(Qt::white, 0.10));
    fillCircle(p, QPointF(kWidth + 10, 400), 100, alpha(Qt::white, 0.08));
    // Darkens the lowest 120 pixels, from clear at the top of the band to a tenth black at the
    // page's edge.
    const QRectF band(0, kHeight - 120, kWidth, 120);
    p.fillRect(band, vertical(band, {QColor(0, 0, 0, 0), alpha(Qt::black, 0.10)}));
}

void SharePosterWidget::_buildInvitePosterLayout(QPainter &p) const
{
    const QRectF page(0, 0, kWidth, kHeight);
    p.fillRect(page, vertical(page, {DesignTokens::primary(), DesignTokens::secondary(), DesignTokens::tertiary()}));
    _buildInviteDecorations(p);

    const qreal left = 18, width = kWidth - 36;
    qreal y = 14;
    // The invite pieces live outside this class, so they are handed the record and the user's data
    // instead of reading the members.
    y += InvitePosterComponents::buildInviteHeader(m_record, p, QPointF(left, y)) + 14;
    const qreal footer = InvitePosterComponents::footerHeight();
    // The footer is anchored to the page's bottom, and the room is what lies between it and the
    // header, less a gap of 14. The card takes the height it asks for up to that room and is
    // centred in it, so a short card leaves equal space above and below.
    const qreal room = kHeight - 14 - footer - 14 - y;
    const qreal cardHeight = std::min(room, InvitePosterComponents::mainContentCardHeight(m_inviteCode));
    InvitePosterComponents::buildMainContentCard(m_record, p, QPointF(left, y + (room - cardHeight) / 2), width,
                                                 cardHeight, posterNickname(m_nickname), m_inviteCode, m_avatar);
    // The QR picture is passed on as an optional, so the case without one is left to the footer.
    InvitePosterComponents::buildInviteFooter(m_record, p, QPointF(left, kHeight - 14 - footer), width, m_qr);
}
