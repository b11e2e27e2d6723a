/*
 * Paints the three stacked blocks of the invite poster, header, white card and footer, straight
 * onto the caller's QPainter. Each builder works from positions derived from the point it is given
 * and reports the text and parts it draws to the PosterRecord as it goes. The card's height is
 * worked out in advance from the constants below, and its helpers step down the same numbers, so a
 * changed gap must be changed in both. Pictures that are missing or null give way to drawn
 * substitutes, so a block takes the same room with or without them.
 */
#include "invite_poster_components.h"

#include "poster_painting.h"
#include "qr_code.h"
#include "share_poster_data.h"
#include "share_poster_image_painter.h"

#include "base/api/api.h"
#include "design/design_tokens.h"
#include "global/services/user_manager.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace PosterPaint;

namespace {

const QString kLogo = QStringLiteral("lib/assets/images/app_logo_4x.jpg");
// QColor built from a QRgb ignores the alpha byte and is opaque, so translucent shades of these go
// through alpha() instead.
const QColor kNearBlack(0xFF212121);
const QColor kGrey(0xFF757575);
const QColor kDarkGrey(0xFF424242);
const QColor kAmber(0xFFFFB300);
const QColor kOrange(0xFFFF8F00);

// These heights feed mainContentCardHeight, which is needed before anything is painted. The
// drawing code repeats the numbers, so a gap altered in only one place shifts the content against
// the card's edge.
constexpr qreal kCardPadding = 16;
constexpr qreal kUserRow = 36;
// 12 above the line, the line itself and 12 below, 25 in all.
constexpr qreal kDividerBlock = 12 + 1 + 12;
constexpr qreal kReward = 176;
// The gap above the chip, the chip, the gap below it and the code box: 94 in all. The leading 14
// is added by the caller of _buildInviteCodeDisplay, not inside it.
constexpr qreal kCodeBlock = 14 + 22 + 8 + 50;
constexpr qreal kFooterPadding = 14;

// A Gaussian blur of sigma `sigma` (pixels) over the coverage `alpha` of a `w` by `h` picture,
// along the rows and then along the columns.
void blurAlpha(std::vector<float> &alpha, int w, int h, qreal sigma)
{
    // Three sigmas hold nearly all of a Gaussian's weight. A sigma of 2 gives radius 6 and 13
    // weights. Sigma must be above zero, because the exponent divides by it.
    const int radius = int(std::ceil(3 * sigma));
    std::vector<float> kernel(size_t(2 * radius + 1));
    float sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += kernel[size_t(i + radius)] = float(std::exp(-(i * i) / (2 * sigma * sigma)));
    // Scaled to a sum of 1, the weights leave a fully covered area at its full value instead of
    // raising it.
    for (float &k : kernel)
        k /= sum;
    std::vector<float> pass(alpha.size());
    // One routine serves both directions: `along` is the index step between neighbours in a line,
    // `across` the step from one line to the next. Input and output must be separate, since each
    // result reads neighbours that must still be unblurred.
    const auto run = [&](const std::vector<float> &in, std::vector<float> &out, int lines, int length, int along,
                         int across) {
        for (int line = 0; line < lines; ++line) {
            for (int i = 0; i < length; ++i) {
                float a = 0;
                // The window is cut at the ends of the line, and what lies beyond counts as zero
                // without reweighting. At i = 0 only the weights from 0 to radius are used, so
                // coverage fades towards the border.
                const int from = std::max(-radius, -i);
                const int to = std::min(radius, length - 1 - i);
                for (int k = from; k <= to; ++k)
                    a += in[size_t(line * across + (i + k) * along)] * kernel[size_t(k + radius)];
                out[size_t(line * across + i * along)] = a;
            }
        }
    };
    // Rows first, with step 1 inside a row and w between rows, then columns with the two swapped.
    // The second pass writes back into alpha, which leaves the result with the caller.
    run(alpha, pass, h, w, 1, w);
    run(pass, alpha, w, h, w, 1);
}

// The shadow of a one-line text drawn at `topLeft`: its glyphs blurred by `blur` (a blur radius,
// sigma = 0.57735 × blur + 0.5), in `color`, moved by `offset`.
void drawTextShadow(QPainter &p, const QString &text, const QFont &f, QPointF topLeft, qreal width,
                    const QColor &color, qreal blur, QPointF offset)
{
    const QTransform &world = p.worldTransform();
    // The glyphs are rasterised at the painter's own magnification, taken from the length of the
    // transform's first row, so that the shadow is not a stretched low-resolution picture. Below 1
    // it stays at 1.
    const qreal scale = std::max<qreal>(1, std::hypot(world.m11(), world.m12()));
    const qreal sigma = 0.57735 * blur + 0.5;
    // Room on each side for the blur to fade out: for blur 4, sigma is 2.81, three sigmas are
    // 8.43, and the margin becomes 9 + 1 = 10.
    const qreal margin = std::ceil(3 * sigma) + 1;
    const QSizeF logical(width + 2 * margin, QFontMetricsF(f).height() + 2 * margin);
    // The format is not premultiplied, which lets the last loop store the plain shadow colour next
    // to any alpha.
    QImage glyphs(QSize(int(std::ceil(logical.width() * scale)), int(std::ceil(logical.height() * scale))),
                  QImage::Format_ARGB32);
    glyphs.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the pixels are read below. The black is only a
        // carrier: just its alpha is used afterwards.
        QPainter g(&glyphs);
        g.setRenderHint(QPainter::TextAntialiasing);
        g.scale(scale, scale);
        drawText(g, text, {f, Qt::black}, QPointF(margin, margin), width);
    }
    const int w = glyphs.width();
    const int h = glyphs.height();
    std::vector<float> coverage(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(glyphs.constScanLine(y));
        for (int x = 0; x < w; ++x)
            coverage[size_t(y * w + x)] = float(qAlpha(line[x]));
    }
    // Sigma is in logical units and the picture in device pixels, so it is multiplied by the same
    // scale.
    blurAlpha(coverage, w, h, sigma * scale);
    const qreal opacity = color.alphaF();
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(glyphs.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // A fully covered pixel at 26 % opacity gives 255 × 0.26 = 66.3, stored as 66.
            const int a = std::clamp(int(std::lround(coverage[size_t(y * w + x)] * opacity)), 0, 255);
            line[x] = qRgba(color.red(), color.green(), color.blue(), a);
        }
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Shifting back by the margin puts the text's origin at topLeft + offset, and the logical size
    // undoes the magnification of the picture.
    p.drawImage(QRectF(topLeft + offset - QPointF(margin, margin), logical), glyphs);
    p.restore();
}

} // namespace

// The 80 high QR box with 14 above and below, 108 in all.
qreal InvitePosterComponents::footerHeight() { return 80 + 2 * kFooterPadding; }

// Adds up to 269 without a code and 363 with one. An empty code drops the whole block, by the same
// test buildMainContentCard makes before drawing it.
qreal InvitePosterComponents::mainContentCardHeight(const QString &inviteCode)
{
    return kCardPadding + kUserRow + kDividerBlock + kReward + (inviteCode.isEmpty() ? 0 : kCodeBlock) + kCardPadding;
}

// The name is centred vertically on the logo box, and the 48 returned is the height of that box,
// not of the text.
qreal InvitePosterComponents::buildInviteHeader(PosterRecord &record, QPainter &p, QPointF at)
{
    const QRectF box(at, QSizeF(48, 48));
    drawShadow(p, box, 14, QColor(0, 0, 0, 45), 8, QPointF(0, 3));
    fillRounded(p, box, 14, Qt::white);
    const QImage logo = assetImage(kLogo);
    if (!logo.isNull())
        drawCover(p, logo, box, 14);
    else
        drawIcon(p, QStringLiteral("globe"), QRectF(box.center().x() - 14, box.center().y() - 14, 28, 28),
                 DesignTokens::primary());
    const QString name = QStringLiteral("Zorkamo");
    record.noteText(name);
    const QFont f = font(28, QFont::Black, 1.5);
    const TextStyle style{f, Qt::white};
    // Shadow and name share this point, the font and the width; otherwise the blurred copy would
    // not line up with the letters.
    const QPointF textAt(box.right() + 12, box.center().y() - textHeight(name, style, 300) / 2);
    // The soft dark text shadow: black at 26 %, 2 below, blur 4.
    drawTextShadow(p, name, f, textAt, 300, alpha(Qt::black, 0.26), 4, QPointF(0, 2));
    drawText(p, name, style, textAt, 300);
    return 48;
}

// Measured from the card's top, the user row starts at 16, the divider at 64, the reward block
// runs from 77 to 253, the code chip starts at 267 and the code box ends at 347, which with 16 of
// padding makes 363.
qreal InvitePosterComponents::buildMainContentCard(PosterRecord &record, QPainter &p, QPointF at,
                                                   qreal width, qreal maxHeight, const QString &displayNickname,
                                                   const QString &inviteCode, const std::optional<QImage> &avatarImage)
{
    // A lower maxHeight does not shrink or move the content: the card ends sooner, and the clip
    // below cuts off what passes its edge.
    const qreal height = std::min(maxHeight, mainContentCardHeight(inviteCode));
    const QRectF card(at, QSizeF(width, height));
    const QColor primary = DesignTokens::primary();
    // A wide soft glow of the primary colour, then a dark drop shadow.
    drawShadow(p, card, 20, alpha(primary, 0.10), 24);
    drawShadow(p, card, 20, QColor(0, 0, 0, 50), 10, QPointF(0, 5));
    // White, through 98 % white, to a pale amber at 30 % (over white, so the card stays opaque).
    fillRounded(p, card, 20, Qt::white);
    fillRounded(p, card, 20,
                diagonal(card, {QColor(255, 255, 255, 0), QColor(250, 250, 250, 5), alpha(QColor(0xFFFFE082), 0.3)}));

    p.save();
    QPainterPath clip;
    clip.addRoundedRect(card, 20, 20);
    // IntersectClip keeps a clip the caller may have set, where the default operation would
    // replace it.
    p.setClipPath(clip, Qt::IntersectClip);
    const qreal inner = width - 2 * kCardPadding;
    qreal y = card.top() + kCardPadding;
    y += _buildCompactUserInfo(record, p, QPointF(card.left() + kCardPadding, y), inner, displayNickname, avatarImage);
    y += 12;
    const QRectF divider(card.left() + 16, y, width - 32, 1);
    QLinearGradient fade(divider.topLeft(), divider.topRight());
    fade.setColorAt(0, QColor(0xE0, 0xE0, 0xE0, 0));
    fade.setColorAt(0.5, QColor(0xFFE0E0E0));
    fade.setColorAt(1, QColor(0xE0, 0xE0, 0xE0, 0));
    p.fillRect(divider, fade);
    y += 1 + 12;
    y += _buildRewardHighlight(record, p, QPointF(card.left() + kCardPadding, y), inner);
    if (!inviteCode.isEmpty())
        _buildInviteCodeDisplay(record, p, QPointF(card.left() + kCardPadding, y + 14), inner, inviteCode);
    p.restore();
    return height;
}

// Draws the avatar on the left and two lines of text beside it, and answers the fixed row height
// whatever the text measures.
qreal InvitePosterComponents::_buildCompactUserInfo(PosterRecord &record, QPainter &p, QPointF at,
                                                    qreal width, const QString &displayNickname,
                                                    const std::optional<QImage> &avatarImage)
{
    const QColor primary = DesignTokens::primary();
    // The 32 wide circle sits in the 36 high row with 2 above and below.
    const QRectF circle(at.x(), at.y() + (kUserRow - 32) / 2, 32, 32);
    drawShadow(p, circle, 16, alpha(primary, 0.15), 4);
    fillCircle(p, circle.center(), 32,
               diagonal(circle, {alpha(primary, 0.2), alpha(DesignTokens::secondary(), 0.1)}));
    // The avatar fills the whole circle; the ring is drawn over its edge.
    _buildAvatar(record, p, circle, avatarImage);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(alpha(primary, 0.3), 2));
    // Pulled in by half the 2 wide pen, so that the ring's outer edge falls on the circle and not
    // outside it.
    p.drawEllipse(circle.adjusted(1, 1, -1, -1));
    p.restore();

    const qreal x = circle.right() + 10;
    // The circle's 32 and the gap of 10 are taken off.
    const qreal textWidthAvailable = width - 42;
    const QFont nameFont = font(16, QFont::ExtraBold, 0.3);
    // The record gets the nickname in full, even where the drawn line is shortened to fit.
    record.noteText(displayNickname);
    const QString line = QStringLiteral("邀请你一起学俄语");
    record.noteText(line);
    const TextStyle nameStyle{nameFont, kNearBlack};
    const TextStyle lineStyle{font(11, QFont::Medium), kGrey};
    // The name's height comes from a fixed sample and not from the nickname, so an empty or
    // unusual name does not change where the pair of lines starts.
    const qreal h = textHeight(QStringLiteral("Zg"), nameStyle, width) + 2 + textHeight(line, lineStyle, width);
    qreal y = at.y() + (kUserRow - h) / 2;
    y += drawText(p, elided(displayNickname, nameFont, textWidthAvailable), nameStyle, QPointF(x, y), textWidthAvailable) + 2;
    drawText(p, line, lineStyle, QPointF(x, y), textWidthAvailable);
    return kUserRow;
}

// A picture that is present but null counts as missing and falls through to the drawn default. The
// two ways note different parts, so the record tells which was used.
void InvitePosterComponents::_buildAvatar(PosterRecord &record, QPainter &p, const QRectF &box,
                                          const std::optional<QImage> &avatarImage)
{
    if (avatarImage && !avatarImage->isNull()) {
        record.notePart(QStringLiteral("avatarImage"));
        p.save();
        QPainterPath clip;
        clip.addEllipse(box);
        p.setClipPath(clip, Qt::IntersectClip);
        SharePosterImagePainter(*avatarImage).paint(p, box);
        p.restore();
        return;
    }
    _buildDefaultAvatar(record, p, box);
}

void InvitePosterComponents::_buildDefaultAvatar(PosterRecord &record, QPainter &p, const QRectF &box)
{
    record.notePart(QStringLiteral("defaultAvatar"));
    fillCircle(p, box.center(), box.width(),
               diagonal(box, {alpha(DesignTokens::primary(), 0.3), alpha(DesignTokens::secondary(), 0.3)}));
    const QString letter = posterAvatarLetter(UserManager::_instance().getNickname());
    record.noteText(letter);
    const TextStyle style{font(16, QFont::ExtraBold), DesignTokens::primary(), Qt::AlignHCenter};
    // The text box is 4 wider than the circle on each side, which keeps its centre and gives a
    // wide letter more room.
    drawText(p, letter, style, QPointF(box.left() - 4, box.center().y() - textHeight(letter, style, box.width()) / 2),
             box.width() + 8);
}

// Content is stacked from the block's top, while the answer is the fixed kReward: measured text
// heights move things inside the block but not what the caller draws after it.
qreal InvitePosterComponents::_buildRewardHighlight(PosterRecord &record, QPainter &p, QPointF at,
                                                    qreal width)
{
    const QRectF block(at, QSizeF(width, kReward));
    drawShadow(p, block, 16, alpha(kAmber, 0.18), 8);
    fillRounded(p, block, 16, diagonal(block, {QColor(0xFFFFF8E1), QColor(0xFFFFF3E0), QColor(0xFFFFECB3)}));
    strokeRounded(p, block, 16, alpha(kAmber, 0.4), 1.5);

    qreal y = block.top() + 14;
    // The gift badge.
    const QPointF badge(block.center().x(), y + 22);
    // The halo reaches 3 beyond the 44 wide disc all round.
    fillCircle(p, badge, 50, alpha(kAmber, 0.25));
    fillCircle(p, badge, 44, diagonal(QRectF(badge.x() - 22, badge.y() - 22, 44, 44), {kAmber, kOrange}));
    drawIcon(p, QStringLiteral("gift"), QRectF(badge.x() - 12, badge.y() - 12, 24, 24), Qt::white);
    y += 44 + 8;

    const QString heading = QStringLiteral("新人专享福利");
    record.noteText(heading);
    y += drawText(p, heading, {font(14, QFont::ExtraBold, 0.5), kNearBlack, Qt::AlignHCenter}, QPointF(block.left(), y),
                  width) + 2;

    // The reward line on one baseline: number, unit, name.
    const QFont numberFont = font(36, QFont::Black);
    const QFont unitFont = font(18, QFont::ExtraBold);
    const QFont nameFont = font(16, QFont::Bold);
    // The three pieces with gaps of 2 and 6 between them, needed beforehand to centre the line.
    // The same gaps are added to x below and must match.
    const qreal total = textWidth(rewardNumber, numberFont) + 2 + textWidth(rewardUnit, unitFont) + 6
        + textWidth(rewardName, nameFont);
    // QPainter's own drawText takes a baseline and not a top edge, which lets three font sizes
    // stand on one line.
    const qreal baseline = y + QFontMetricsF(numberFont).ascent() - 4;
    qreal x = block.center().x() - total / 2;
    record.noteText(rewardNumber + rewardUnit + rewardName);
    p.save();
    p.setPen(DesignTokens::primary());
    p.setFont(numberFont);
    p.drawText(QPointF(x, baseline), rewardNumber);
    x += textWidth(rewardNumber, numberFont) + 2;
    p.setFont(unitFont);
    p.drawText(QPointF(x, baseline), rewardUnit);
    x += textWidth(rewardUnit, unitFont) + 6;
    p.setPen(kNearBlack);
    p.setFont(nameFont);
    p.drawText(QPointF(x, baseline), rewardName);
    p.restore();
    y = baseline + QFontMetricsF(numberFont).descent() + 4;

    // The call to register, in a small white chip with a star.
    const QFont callFont = font(10, QFont::DemiBold);
    // Padding, star, gap, text and padding. The text therefore starts at 10 + 12 + 4 = 26 from the
    // chip's left edge.
    const qreal chipWidth = 10 + 12 + 4 + textWidth(registerCall, callFont) + 10;
    const QRectF chip(block.center().x() - chipWidth / 2, y, chipWidth, 24);
    fillRounded(p, chip, 16, alpha(Qt::white, 0.7));
    drawIcon(p, QStringLiteral("star"), QRectF(chip.left() + 10, chip.center().y() - 6, 12, 12), kAmber);
    record.noteText(registerCall);
    const TextStyle callStyle{callFont, kDarkGrey};
    drawText(p, registerCall, callStyle,
             QPointF(chip.left() + 26, chip.center().y() - textHeight(registerCall, callStyle, 300) / 2), chipWidth);
    return kReward;
}

// Draws a labelled chip with the code's box under it. The code must not be empty, which the caller
// checks: the width below counts one gap fewer than there are characters.
qreal InvitePosterComponents::_buildInviteCodeDisplay(PosterRecord &record, QPainter &p, QPointF at,
                                                      qreal width, const QString &inviteCode)
{
    record.notePart(QStringLiteral("inviteCode"));
    const QColor primary = DesignTokens::primary();
    const QColor secondary = DesignTokens::secondary();
    const QString label = QStringLiteral("我的邀请码");
    const QFont labelFont = font(10, QFont::Bold);
    const qreal chipWidth = 8 + 12 + 4 + textWidth(label, labelFont) + 8;
    const QRectF chip(at.x() + (width - chipWidth) / 2, at.y(), chipWidth, 22);
    fillRounded(p, chip, 10, diagonal(chip, {alpha(primary, 0.15), alpha(secondary, 0.10)}));
    drawIcon(p, QStringLiteral("qr"), QRectF(chip.left() + 8, chip.center().y() - 6, 12, 12), primary);
    record.noteText(label);
    const TextStyle labelStyle{labelFont, primary};
    drawText(p, label, labelStyle, QPointF(chip.left() + 24, chip.center().y() - textHeight(label, labelStyle, 200) / 2),
             chipWidth);

    const QRectF box(at.x() + 24, chip.bottom() + 8, width - 48, 50);
    fillRounded(p, box, 12, diagonal(box, {alpha(primary, 0.08), alpha(secondary, 0.05)}));
    strokeRounded(p, box, 12, alpha(primary, 0.3), 1.5);
    const QFont codeFont = font(24, QFont::Black);
    record.noteText(inviteCode);
    // Tabular figures: every digit in a cell of the widest digit's width, 2.5 apart.
    const QFontMetricsF metrics(codeFont);
    qreal digitWidth = 0;
    for (char d = '0'; d <= '9'; ++d)
        digitWidth = std::max(digitWidth, metrics.horizontalAdvance(QChar(d)));
    constexpr qreal spacing = 2.5;
    auto cell = [&](QChar c) { return c.isDigit() ? digitWidth : metrics.horizontalAdvance(c); };
    qreal total = 0;
    for (const QChar c : inviteCode)
        total += cell(c) + spacing;
    // The loop also adds a gap after the last character. Six digits of width 14 make 6 × 16.5 =
    // 99, less 2.5 is 96.5.
    total -= spacing;
    // A long code is shrunk to leave 8 free on each side, and a short one is not enlarged. In a
    // box of 216, a total of 250 gets 200 / 250 = 0.8.
    const qreal scale = total > box.width() - 16 ? (box.width() - 16) / total : 1.0;
    p.save();
    p.setFont(codeFont);
    p.setPen(primary);
    // Moves the origin to the left end of the centred code's baseline. The offsets are multiplied
    // by scale because translate comes before scale; the loop then works in unscaled units from x
    // = 0.
    p.translate(box.center().x() - total * scale / 2, box.center().y() + (metrics.ascent() - metrics.descent()) * scale / 2);
    p.scale(scale, scale);
    qreal x = 0;
    for (const QChar c : inviteCode) {
        const qreal w = cell(c);
        // Each glyph is centred in its cell, so a narrow 1 does not lean to the left.
        p.drawText(QPointF(x + (w - metrics.horizontalAdvance(c)) / 2, 0), QString(c));
        x += w + spacing;
    }
    p.restore();
    return kCodeBlock;
}

// Centres the QR box and a column of three text lines as one row inside a translucent panel.
qreal InvitePosterComponents::buildInviteFooter(PosterRecord &record, QPainter &p, QPointF at, qreal width,
                                                const std::optional<QImage> &qrImage)
{
    const QRectF panel(at, QSizeF(width, footerHeight()));
    fillRounded(p, panel, 20, vertical(panel, {alpha(Qt::white, 0.2), alpha(Qt::white, 0.15)}));
    strokeRounded(p, panel, 20, alpha(Qt::white, 0.3), 1);

    const QString scan = QStringLiteral("扫码下载");
    const QString journey = QStringLiteral("开启俄语学习之旅");
    const QString host = Api::settings().websiteHost;
    const QFont scanFont = font(13, QFont::ExtraBold, 0.5);
    const QFont journeyFont = font(11, QFont::DemiBold);
    const QFont hostFont = font(9, QFont::Medium);
    // The widest of the three lines sets the column. The first also carries a 22 wide disc and a
    // gap of 6, which is why its text is drawn at tx + 28.
    const qreal textBlock = std::max({22 + 6 + textWidth(scan, scanFont), textWidth(journey, journeyFont),
                                      textWidth(host, hostFont)});
    const qreal rowWidth = 80 + 16 + textBlock;
    const qreal x0 = panel.left() + (width - rowWidth) / 2;

    const QRectF box(x0, panel.top() + kFooterPadding, 80, 80);
    drawShadow(p, box, 14, QColor(0, 0, 0, 45), 6, QPointF(0, 2));
    fillRounded(p, box, 14, Qt::white);
    // The white margin of 8 leaves 64 by 64 for the code.
    _buildQRCode(record, p, box.adjusted(8, 8, -8, -8), qrImage);

    const qreal tx = box.right() + 16;
    // Nominal heights of the three lines with gaps of 4, 59 in all, used only to centre the column
    // on the QR box.
    const qreal h = 22 + 4 + 16 + 4 + 13;
    qreal y = box.center().y() - h / 2;
    fillCircle(p, QPointF(tx + 11, y + 11), 22, alpha(Qt::white, 0.25));
    drawIcon(p, QStringLiteral("qrScanner"), QRectF(tx + 5, y + 5, 12, 12), Qt::white);
    record.noteText(scan);
    const TextStyle scanStyle{scanFont, Qt::white};
    drawText(p, scan, scanStyle, QPointF(tx + 28, y + 11 - textHeight(scan, scanStyle, 200) / 2), 200);
    y += 22 + 4;
    record.noteText(journey);
    // One more than the measured width, as slack against rounding for the widest line.
    y += drawText(p, journey, {journeyFont, alpha(Qt::white, 0.9)}, QPointF(tx, y), textBlock + 1) + 4;
    record.noteText(host);
    drawText(p, host, {hostFont, alpha(Qt::white, 0.7)}, QPointF(tx, y), textBlock + 1);
    return panel.height();
}

// Tries three sources in order: the picture handed in, the code from QrCode::downloadPage, and a
// plain icon. Each notes a different part in the record.
void InvitePosterComponents::_buildQRCode(PosterRecord &record, QPainter &p, const QRectF &box,
                                          const std::optional<QImage> &qrImage)
{
    if (qrImage && !qrImage->isNull()) {
        record.notePart(QStringLiteral("qrImage"));
        SharePosterImagePainter(*qrImage).paint(p, box);
        return;
    }
    const QImage encoded = QrCode::downloadPage();
    if (!encoded.isNull()) {
        record.notePart(QStringLiteral("qrEncoded"));
        drawContain(p, encoded, box);
        return;
    }
    record.notePart(QStringLiteral("qrPlaceholder"));
    drawIcon(p, QStringLiteral("qr"), QRectF(box.center().x() - 30, box.center().y() - 30, 60, 60), QColor(0xFF9E9E9E));
}
