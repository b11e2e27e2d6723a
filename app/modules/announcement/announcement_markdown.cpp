/*
 * Converts Markdown into a flat list of maps by letting QTextDocument parse it and then walking
 * the document's blocks and fragments. withAltTexts() prepares the source before parsing, and
 * shown() takes its mark out of the text again. In the walk, code lines are gathered across
 * blocks, while other text becomes HTML fragment by fragment and is cut wherever a picture stands.
 * Pictures get their loadable address from pictureSource(), which relies on isWebAddress().
 */
#include "announcement_markdown.h"

#include "base/app_utils.h"
#include "widgets/web_view_tab_state.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QUrl>
#include <QVariantMap>

namespace AnnouncementMarkdown {

namespace {

// The importer makes a picture only when it meets the picture's alternative text, so one written
// without any ("![](...)") would vanish. Such a picture gets this stand-in, which the text and code
// of the blocks never show (code that only looks like a picture gets it too, and loses it again).
constexpr QChar kNoAltText(0xE000);

// Only empty square brackets match; a picture written with alternative text stays as it is.
QString withAltTexts(QString markdown)
{
    return markdown.replace(QStringLiteral("![]("), QStringLiteral("![") + kNoAltText + QStringLiteral("]("));
}

QString shown(QString text) { return text.remove(kNoAltText); }

// A heading's characters all come marked bold; its weight is the view's, by its level, so there
// they get no <b> (which would set every level's weight to bold).
QString fragmentHtml(const QTextFragment &fragment, bool heading)
{
    const QTextCharFormat format = fragment.charFormat();
    // Escaping must come before any tag is added, or the tags themselves would be escaped and
    // shown as text. Each later step wraps the result so far, which keeps the tags nested, with
    // code innermost and the link outermost.
    QString text = shown(fragment.text()).toHtmlEscaped();
    text.replace(QChar::LineSeparator, QStringLiteral("<br/>"));
    if (format.fontFixedPitch() || format.fontFamilies().toStringList().contains(QStringLiteral("monospace")))
        text = QStringLiteral("<code>") + text + QStringLiteral("</code>");
    if (format.fontItalic())
        text = QStringLiteral("<i>") + text + QStringLiteral("</i>");
    if (!heading && format.fontWeight() >= QFont::DemiBold)
        text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
    if (format.fontStrikeOut())
        text = QStringLiteral("<s>") + text + QStringLiteral("</s>");
    if (format.isAnchor() && !format.anchorHref().isEmpty())
        text = QStringLiteral("<a href=\"") + format.anchorHref().toHtmlEscaped() + QStringLiteral("\">") + text
             + QStringLiteral("</a>");
    return text;
}

// The first match decides the kind: a heading inside a list is a heading, and a list item inside a
// quotation is an item.
QVariantMap textBlock(const QTextBlock &block, const QString &html)
{
    const QTextBlockFormat format = block.blockFormat();
    QVariantMap entry{{QStringLiteral("html"), html}};
    if (format.headingLevel() > 0) {
        entry.insert(QStringLiteral("kind"), QStringLiteral("heading"));
        entry.insert(QStringLiteral("level"), format.headingLevel());
    } else if (QTextList *list = block.textList()) {
        const QTextListFormat::Style style = list->format().style();
        const bool numbered = style == QTextListFormat::ListDecimal || style == QTextListFormat::ListLowerAlpha
                           || style == QTextListFormat::ListUpperAlpha || style == QTextListFormat::ListLowerRoman
                           || style == QTextListFormat::ListUpperRoman;
        entry.insert(QStringLiteral("kind"), QStringLiteral("item"));
        // itemNumber() counts from 0, so the third item is marked "3."; letter and roman styles
        // get decimal numbers as well.
        entry.insert(QStringLiteral("marker"), numbered ? QString::number(list->itemNumber(block) + 1) + u'.' : QStringLiteral("•"));
        // An indent of 1 gives depth 0 and an indent of 2 gives depth 1; the lower bound keeps an
        // indent of 0 from going negative.
        entry.insert(QStringLiteral("depth"), std::max(0, list->format().indent() - 1));
    } else if (format.property(QTextFormat::BlockQuoteLevel).toInt() > 0) {
        entry.insert(QStringLiteral("kind"), QStringLiteral("quote"));
    } else {
        entry.insert(QStringLiteral("kind"), QStringLiteral("paragraph"));
    }
    return entry;
}

bool isCode(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    return format.hasProperty(QTextFormat::BlockCodeFence) || format.nonBreakableLines();
}

} // namespace

// Strict parsing makes a malformed address invalid where the tolerant mode would try to repair it.
bool isWebAddress(const QString &address) { return WebViewTabState::isAllowedAddress(QUrl(address.trimmed(), QUrl::StrictMode)); }

QString pictureSource(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (isWebAddress(trimmed))
        return trimmed;
    // A leading "//" names a host of its own rather than a path on the backend, so it is refused.
    // The joined address must still pass the web check.
    if (trimmed.startsWith(u'/') && !trimmed.startsWith(QLatin1String("//"))) {
        const QString resolved = AppUtils::appendHost(trimmed);
        return isWebAddress(resolved) ? resolved : QString();
    }
    return {};
}

QVariantList blocks(const QString &markdown)
{
    QTextDocument document;
    document.setMarkdown(withAltTexts(markdown), QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub | QTextDocument::MarkdownNoHTML));
    QVariantList out;
    QStringList codeLines;
    // Emits the gathered lines as one entry; with none gathered it adds nothing, so it can run
    // before every non-code block.
    const auto flushCode = [&] {
        if (codeLines.isEmpty())
            return;
        out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("code")}, {QStringLiteral("text"), codeLines.join(u'\n')}});
        codeLines.clear();
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (isCode(block)) {
            codeLines.append(shown(block.text()));
            continue;
        }
        flushCode();
        if (block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("rule")}});
            continue;
        }
        QString html;
        // Closes the text gathered so far, so a paragraph with a picture in its middle yields a
        // paragraph, an image and a paragraph, in reading order. Blank pieces add no entry.
        const auto flushText = [&] {
            if (!html.trimmed().isEmpty())
                out.append(textBlock(block, html.trimmed()));
            html.clear();
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            if (fragment.charFormat().isImageFormat()) {
                flushText();
                const QString url = fragment.charFormat().toImageFormat().name();
                out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("image")},
                                       {QStringLiteral("url"), url},
                                       {QStringLiteral("source"), pictureSource(url)}});
                continue;
            }
            html += fragmentHtml(fragment, block.blockFormat().headingLevel() > 0);
        }
        flushText();
    }
    // Code that ends the document has no later block to flush it.
    flushCode();
    return out;
}

} // namespace AnnouncementMarkdown
