/*
 * Turns a chapter's markup into plain text, with marks for headings, images and note references
 * and a table of anchors, all as offsets into that text. fromHtml scans the source once from left
 * to right and drives a Builder, which gathers one paragraph at a time with paragraph-relative
 * offsets and shifts them to their final place when the paragraph ends. The source position is
 * passed along as the scan advances, so that references resolve against the content file they
 * stand in. The remaining methods answer questions from the finished marks.
 */
#include "epub_chapter_text.h"

#include "modules/epub_reader/services/epub_paths.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// Put before ordinary paragraphs only; headings and images go without it. Its two characters are
// part of the text, so they count in every offset that follows.
const QString indent = QStringLiteral("\u3000\u3000");

// Elements whose content is never shown.
const QSet<QString> &hiddenElements()
{
    static const QSet<QString> names{QStringLiteral("head"), QStringLiteral("style"), QStringLiteral("script"),
                                     QStringLiteral("title"), QStringLiteral("template"), QStringLiteral("noscript")};
    return names;
}

// Elements that begin or end a block.
const QSet<QString> &blockElements()
{
    static const QSet<QString> names{
        QStringLiteral("p"),          QStringLiteral("div"),     QStringLiteral("br"),      QStringLiteral("h1"),
        QStringLiteral("h2"),         QStringLiteral("h3"),      QStringLiteral("h4"),      QStringLiteral("h5"),
        QStringLiteral("h6"),         QStringLiteral("li"),      QStringLiteral("ul"),      QStringLiteral("ol"),
        QStringLiteral("dl"),         QStringLiteral("dt"),      QStringLiteral("dd"),      QStringLiteral("blockquote"),
        QStringLiteral("section"),    QStringLiteral("article"), QStringLiteral("aside"),   QStringLiteral("header"),
        QStringLiteral("footer"),     QStringLiteral("nav"),     QStringLiteral("figure"),  QStringLiteral("figcaption"),
        QStringLiteral("table"),      QStringLiteral("tr"),      QStringLiteral("hr"),      QStringLiteral("pre"),
        QStringLiteral("body"),       QStringLiteral("html"),    QStringLiteral("address"), QStringLiteral("center")};
    return names;
}

// Called on text already cut out between tags, or on attribute values. Decoding earlier would let
// a written "&lt;" be taken for the start of a tag. A non-breaking space becomes a plain one and
// then collapses like any other.
QString decodedEntities(QString text)
{
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    return text;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\f' || c == u'\n' || c == QChar(0x2028); }

// One tag as written between "<" and ">". Attributes are looked up in `raw` on demand, so tags
// whose attributes nobody asks for cost little.
struct Tag
{
    QString name; // lower case, prefix dropped
    bool closing = false;
    bool selfClosing = false;
    QString raw;

    // The name must match in full apart from case, so asking for "href" does not find
    // "xlink:href". Gives an empty string when the attribute is absent.
    QString attribute(const QString &wanted) const
    {
        static const QRegularExpression pattern(
            QStringLiteral("([A-Za-z_:][-A-Za-z0-9_:.]*)\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"));
        for (auto it = pattern.globalMatch(raw); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // One of the three groups matches, for double quotes, single quotes or no quotes; the
            // others are empty, so joining them gives the value.
            if (m.captured(1).compare(wanted, Qt::CaseInsensitive) == 0)
                return decodedEntities(m.captured(3) + m.captured(4) + m.captured(5));
        }
        return {};
    }
};

// "/p" gives a closing p, "br/" a self-closing br, and "svg:image" the name "image", so prefixed
// markup is treated like plain markup.
Tag parseTag(QStringView raw)
{
    Tag tag;
    tag.raw = raw.toString();
    int i = 0;
    if (i < raw.size() && raw[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    const int from = i;
    while (i < raw.size() && !isBlank(raw[i]) && raw[i] != u'/' && raw[i] != u'>')
        ++i;
    QString name = raw.mid(from, i - from).toString().toLower();
    if (const qsizetype colon = name.indexOf(u':'); colon >= 0)
        name = name.mid(colon + 1);
    tag.name = name;
    tag.selfClosing = raw.endsWith(u'/');
    return tag;
}

// Builds the output paragraph by paragraph. Until breakParagraph runs, offsets in m_pending,
// m_placed and m_link count from the start of m_paragraph, not of the whole text.
class Builder
{
public:
    explicit Builder(const QList<EpubChapterSource> &sources) : m_sources(sources) {}

    // Moves forward only, so positions must be passed in rising order. With sources starting at 0
    // and 500, position 499 stays in the first and 500 enters the second.
    void setPosition(int position)
    {
        while (m_source + 1 < m_sources.size() && m_sources[m_source + 1].start <= position)
            ++m_source;
    }
    QString currentPath() const { return m_sources.isEmpty() ? QString() : m_sources[m_source].path; }

    // A reference from the current file resolved to "path" or "path#fragment".
    QString resolved(const QString &href) const
    {
        // "#n1" stays in the current file, while "../img/a.png" is taken from that file's folder.
        // Only the file part is percent-decoded, after the split, so an encoded "#" in a file name
        // is not mistaken for a fragment.
        const qsizetype hash = href.indexOf(u'#');
        const QString file = hash < 0 ? href : href.left(hash);
        const QString fragment = hash < 0 ? QString() : href.mid(hash + 1);
        QString path = currentPath();
        if (!file.isEmpty()) {
            const QString decoded = EpubPaths::decodeComponent(file).value_or(file);
            path = EpubPaths::normalize(EpubPaths::join(EpubPaths::folderOf(currentPath()), decoded));
        }
        return fragment.isEmpty() ? path : path + u'#' + fragment;
    }

    // Runs of blanks shrink to one space and leading ones vanish, even across calls: "a " followed
    // by " b" gives "a b".
    void text(const QString &chunk)
    {
        for (const QChar c : chunk) {
            if (isBlank(c)) {
                if (!m_paragraph.isEmpty() && !m_paragraph.endsWith(u' '))
                    m_paragraph += u' ';
            } else {
                // Anchors wait for a visible character, so they point at shown text and not at the
                // blanks before it.
                placeWaitingAnchors();
                m_paragraph += c;
            }
        }
    }

    // Ends the paragraph being built; an empty one leaves nothing.
    void breakParagraph()
    {
        while (m_paragraph.endsWith(u' '))
            m_paragraph.chop(1);
        // Taken after the trailing blank is cut; marks and anchors that reached into that blank
        // are clamped to this length below.
        const int length = int(m_paragraph.size());
        if (length > 0) {
            if (!m_out.text.isEmpty())
                m_out.text += QStringLiteral("\n\n");
            if (m_heading == 0 && !m_image)
                m_out.text += indent;
            // Taken after the separator and the indent, so marks cover only the paragraph's own
            // characters. In an empty text, the paragraph "abc" starts at 2, and a mark 1..3
            // becomes 3..5.
            const int base = int(m_out.text.size());
            m_out.text += m_paragraph;
            for (EpubTextMark mark : std::as_const(m_pending)) {
                mark.start = base + std::min(mark.start, length);
                mark.end = base + std::min(mark.end, length);
                if (mark.start < mark.end)
                    m_out.marks << mark;
            }
            if (m_heading > 0 && !m_image)
                m_out.marks << EpubTextMark{EpubTextMark::Kind::heading, base, base + length, m_heading, {}};
            // The first place an anchor is seen wins; a repeated id does not move it.
            for (const auto &[anchor, offset] : std::as_const(m_placed))
                if (!m_out.anchors.contains(anchor))
                    m_out.anchors.insert(anchor, base + std::min(offset, length));
        }
        m_paragraph.clear();
        m_pending.clear();
        m_placed.clear();
        m_image = false;
        // A link still open goes on in the next paragraph, whose offsets restart at 0. Its mark
        // will cover only the part in the paragraph where it ends.
        if (m_link)
            m_link->start = 0;
    }

    // An element with an id begins where the next text does.
    void anchor(const QString &id)
    {
        if (!id.isEmpty())
            m_waiting << currentPath() + u'#' + id;
    }

    // Breaks first, so that text before the heading is not taken into it. The level then holds
    // until endHeading, and a line break inside the heading yields two paragraphs with a heading
    // mark each.
    void beginHeading(int level)
    {
        breakParagraph();
        m_heading = level;
    }
    void endHeading()
    {
        // The break must come before the level is reset, or the heading's text would be written as
        // an ordinary indented paragraph.
        breakParagraph();
        m_heading = 0;
    }

    // An image becomes a paragraph of its own holding one placeholder character, which gives the
    // mark 0..1 something to cover.
    void image(const QString &src)
    {
        if (src.isEmpty())
            return;
        breakParagraph();
        // Done between ending the old paragraph and setting the placeholder, so waiting anchors
        // land at offset 0, on the image itself.
        placeWaitingAnchors();
        m_paragraph = QString(QChar::ObjectReplacementCharacter);
        m_image = true;
        m_pending << EpubTextMark{EpubTextMark::Kind::image, 0, 1, 0, resolved(src)};
        breakParagraph();
    }

    // The end is filled in by endLink. Starting another link replaces one that is still open.
    void beginLink(const QString &target)
    {
        m_link = EpubTextMark{EpubTextMark::Kind::noteReference, int(m_paragraph.size()), 0, 0, target};
    }
    // Ends the link; it is marked when `note`.
    void endLink(bool note)
    {
        if (!m_link)
            return;
        // A link with no text in the current paragraph gets no mark, whatever `note` says.
        m_link->end = int(m_paragraph.size());
        if (note && m_link->end > m_link->start)
            m_pending << *m_link;
        m_link.reset();
    }
    bool inLink() const { return m_link.has_value(); }
    // Counts only the characters in the current paragraph; 0 when no link is open.
    int linkLength() const { return m_link ? int(m_paragraph.size()) - m_link->start : 0; }

    // Anchors with no text after them point at the end of the text. Moves the result out, so it is
    // the last call on a Builder.
    EpubChapterText finish()
    {
        breakParagraph();
        for (const QString &anchor : std::as_const(m_waiting))
            if (!m_out.anchors.contains(anchor))
                m_out.anchors.insert(anchor, int(m_out.text.size()));
        return std::move(m_out);
    }

private:
    void placeWaitingAnchors()
    {
        for (const QString &anchor : std::as_const(m_waiting))
            m_placed << std::pair(anchor, int(m_paragraph.size()));
        m_waiting.clear();
    }

    // A reference, not a copy: the list must outlive the Builder.
    const QList<EpubChapterSource> &m_sources;
    qsizetype m_source = 0;
    EpubChapterText m_out;
    QString m_paragraph;
    QList<EpubTextMark> m_pending;
    // Keys of the form "path#id", the same form resolved() gives link targets, so a target can be
    // looked up directly among the anchors.
    QStringList m_waiting;
    QList<std::pair<QString, int>> m_placed;
    std::optional<EpubTextMark> m_link;
    // 1 to 6 inside a heading, 0 outside.
    int m_heading = 0;
    bool m_image = false;
};

// Looks for parts of words, so "doc-noteref" matches through "noteref". Links back from a note
// count as well. The spaces between the joined values keep a match from spanning two attributes.
bool isNoteType(const Tag &tag)
{
    const QString kinds = (tag.attribute(QStringLiteral("epub:type")) + u' ' + tag.attribute(QStringLiteral("role")) + u' '
                           + tag.attribute(QStringLiteral("class")))
                              .toLower();
    return kinds.contains(QStringLiteral("noteref")) || kinds.contains(QStringLiteral("footnote-ref"))
           || kinds.contains(QStringLiteral("doc-backlink")) || kinds.contains(QStringLiteral("footnote-back"));
}

// A link to a place inside the book (not to another site or a mail address).
bool isInternal(const QString &href)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    // A fragment is required: "ch2.xhtml#n1" passes, plain "ch2.xhtml" does not.
    return href.contains(u'#') && !scheme.match(href).hasMatch();
}

} // namespace

// For example, `<p id="a">Hi</p>` gives two indent characters and "Hi", with the anchor for "a" at
// offset 2.
EpubChapterText EpubChapterText::fromHtml(const QString &html, const QList<EpubChapterSource> &sources)
{
    Builder out(sources);
    QString hidden;     // the element whose content is being skipped
    int superscript = 0;
    bool linkIsNote = false;
    bool linkInSuperscript = false;
    bool linkHasSuperscript = false;
    const int length = int(html.size());
    int i = 0;
    while (i < length) {
        const int lt = int(html.indexOf(u'<', i));
        const int textEnd = lt < 0 ? length : lt;
        if (textEnd > i && hidden.isEmpty()) {
            out.setPosition(i);
            out.text(decodedEntities(html.mid(i, textEnd - i)));
        }
        if (lt < 0)
            break;
        // Needed even when no text came before the tag, since its ids and references belong to the
        // file at this position.
        out.setPosition(lt);
        // Comments are skipped before tags are parsed, because they may contain ">" themselves.
        // One that is not closed runs to the end of the source.
        if (html.mid(lt, 4) == u"<!--") {
            const qsizetype close = html.indexOf(QStringLiteral("-->"), lt + 4);
            i = close < 0 ? length : int(close) + 3;
            continue;
        }
        const qsizetype gt = html.indexOf(u'>', lt + 1);
        if (gt < 0)
            break;
        i = int(gt) + 1;
        const QStringView inner = QStringView(html).mid(lt + 1, gt - lt - 1);
        if (inner.startsWith(u'!') || inner.startsWith(u'?'))
            continue;
        const Tag tag = parseTag(inner);
        // Inside a hidden element only its own closing tag matters; other tags there leave no
        // breaks, anchors or images.
        if (!hidden.isEmpty()) {
            if (tag.closing && tag.name == hidden)
                hidden.clear();
            continue;
        }
        if (hiddenElements().contains(tag.name)) {
            // A self-closing `<script/>` has no closing tag to wait for; hiding on it would
            // swallow the text after it.
            if (!tag.closing && !tag.selfClosing)
                hidden = tag.name;
            continue;
        }
        const bool heading = tag.name.size() == 2 && tag.name[0] == u'h' && tag.name[1] >= u'1' && tag.name[1] <= u'6';
        if (!tag.closing) {
            const QString id = tag.attribute(QStringLiteral("id"));
            if (heading)
                out.beginHeading(tag.name[1].digitValue());
            else if (blockElements().contains(tag.name))
                out.breakParagraph();
            // Older markup names its link targets with `<a name>`; an id takes precedence.
            out.anchor(id.isEmpty() && tag.name == u"a" ? tag.attribute(QStringLiteral("name")) : id);
            if (tag.name == u"img") {
                out.image(tag.attribute(QStringLiteral("src")));
            } else if (tag.name == u"image") {
                // The SVG form of an image, often used for covers: the prefixed attribute is tried
                // first, then the plain one.
                QString href = tag.attribute(QStringLiteral("xlink:href"));
                out.image(href.isEmpty() ? tag.attribute(QStringLiteral("href")) : href);
            } else if (tag.name == u"sup" && !tag.selfClosing) {
                ++superscript;
                if (out.inLink())
                    linkHasSuperscript = true;
            } else if (tag.name == u"a" && !tag.selfClosing) {
                const QString href = tag.attribute(QStringLiteral("href"));
                if (isInternal(href)) {
                    linkIsNote = isNoteType(tag);
                    // Superscripts are noticed on both sides, as either `<sup><a>1</a></sup>` or
                    // `<a><sup>1</sup></a>` may mark a note. A short "[12]" then counts, but a
                    // link of seven characters needs an explicit note type.
                    linkInSuperscript = superscript > 0;
                    linkHasSuperscript = false;
                    out.beginLink(out.resolved(href));
                }
            }
        } else {
            if (heading)
                out.endHeading();
            else if (blockElements().contains(tag.name))
                out.breakParagraph();
            if (tag.name == u"sup")
                superscript = std::max(0, superscript - 1);
            else if (tag.name == u"a" && out.inLink())
                // A note reference is marked as one, or is a short link set as a superscript.
                out.endLink(linkIsNote || ((linkInSuperscript || linkHasSuperscript) && out.linkLength() <= 6));
        }
    }
    return out.finish();
}

// Cuts the marks to the half-open range from `start` to `end` and counts them from `start`: a mark
// 10..20 asked for with (15, 30) comes back as 0..5. One that merely touches the range is left
// out.
QList<EpubTextMark> EpubChapterText::marksIn(int start, int end) const
{
    QList<EpubTextMark> out;
    for (EpubTextMark mark : marks) {
        if (mark.end <= start || mark.start >= end)
            continue;
        mark.start = std::max(mark.start, start) - start;
        mark.end = std::min(mark.end, end) - start;
        out << mark;
    }
    return out;
}

QString EpubChapterText::leadingHeading() const
{
    // A heading broken over lines ("Глава первая.<br/>Утро") is one heading.
    QStringList lines;
    // Where the next heading part must begin: 0 at first, then two past the previous end for the
    // blank line between paragraphs. A first part at 0..5 is continued only by a heading starting
    // at 7.
    int next = 0;
    for (const EpubTextMark &mark : marks) {
        if (mark.kind != EpubTextMark::Kind::heading || mark.start != next)
            break;
        lines << text.mid(mark.start, mark.end - mark.start);
        next = mark.end + 2;
    }
    return lines.join(u' ');
}

// Each path once, in order of first appearance.
QStringList EpubChapterText::imagePaths() const
{
    QStringList out;
    for (const EpubTextMark &mark : marks)
        if (mark.kind == EpubTextMark::Kind::image && !out.contains(mark.target))
            out << mark.target;
    return out;
}
