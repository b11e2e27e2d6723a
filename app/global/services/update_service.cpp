/*
 * Fetches a JSON update document, compares its versions with the running one and offers the update
 * in a dialog. checkAndHandleUpdate() leads through _fetchUpdateConfig() and the version tests to
 * presentDialog(), whose callbacks either open the download page or store the wish not to be
 * reminded. silentCheckUpdate() makes the same comparison but returns only the answer. The
 * dialog's notes are Markdown, which is filtered, laid out in a QTextDocument and handed on as
 * HTML. Failures are logged and end the attempt instead of reaching the caller.
 */
#include "global/services/update_service.h"

#include "base/next_frame.h"
#include "base/api/api.h"
#include "base/bean/bean_fields.h"
#include "base/controller/assign_if_changed.h"
#include "base/controller/while_alive.h"
#include "base/http_utils.h"
#include "base/sp_service.h"
#include "global/services/within_time.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "error_text.h"
#include "method_channel.h"
#include "router.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPointer>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QUrlQuery>

#ifndef ZORKAMO_UPDATE_DOCUMENT_URL
// Used by documentUrl() when the settings name no document. The guard lets the build define
// another default.
#define ZORKAMO_UPDATE_DOCUMENT_URL "https://www.zorkamo.com/gx.json"
#endif

using namespace std::chrono_literals;

namespace {
const QString kTag = QStringLiteral("UpdateService");
void log(const QString &message) { LogUtils::printLog(kTag, message); }
QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Gives a parsed version its form in the log, such as [1, 2, 0].
QString listText(const QList<int> &numbers)
{
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

using bean_json::BeanFields;
using bean_json::field;
namespace rule = bean_json::rule;

// A boolean; `fallback` when absent.
struct FlagOr
{
    bool fallback;

    template<typename T>
    T read(const Json &object, const char *key) const
    {
        return bean_json::flag(object, key).value_or(fallback);
    }
};

// fromJson() and toJson() both work from this table, so a field added here is read and written
// under the same key. An absent flag reads as false, except `showAndroidStoreButton`, which reads
// as true.
constexpr BeanFields updateConfigFields{
    "the update document",
    field("version", &UpdateConfigModel::version, rule::textOrEmpty),
    field("minVersion", &UpdateConfigModel::minVersion, rule::textOrEmpty),
    field("updateContent", &UpdateConfigModel::updateContent, rule::textOrEmpty),
    field("isForceUpdate", &UpdateConfigModel::isForceUpdate, FlagOr{false}),
    field("showAndroidUpdatePrompt", &UpdateConfigModel::showAndroidUpdatePrompt, FlagOr{false}),
    field("needIosUpdatePrompt", &UpdateConfigModel::needIosUpdatePrompt, FlagOr{false}),
    field("showAndroidStoreButton", &UpdateConfigModel::showAndroidStoreButton, FlagOr{true}),
    field("androidUpdateUrl", &UpdateConfigModel::androidUpdateUrl, rule::textOrEmpty),
    field("iosUpdateUrl", &UpdateConfigModel::iosUpdateUrl, rule::textOrEmpty),
    field("windowsUpdateUrl", &UpdateConfigModel::windowsUpdateUrl, rule::textOrEmpty),
};

// The moment the toast shows before the download page opens, as a task.
QCoro::Task<void> launchPause()
{
    co_await zf::delay(std::chrono::milliseconds(300));
}

} // namespace

UpdateConfigModel UpdateConfigModel::fromJson(const Json &json) { return bean_json::decodeFields(json, updateConfigFields); }

Json UpdateConfigModel::toJson() const { return bean_json::encodeFields(*this, updateConfigFields); }

// Removes pictures and tags but keeps the text between tags: `![logo](a.png)<b>New</b>` becomes
// `New`. A `<` followed by a space stays, as in `1 < 2`, because a tag must begin with a letter.
// An address in angle brackets has the shape of a tag and is removed too.
QString UpdateDialogState::safeNotes(const QString &markdown)
{
    using Re = QRegularExpression;
    // Inline and reference pictures, and the definitions a reference picture could point at.
    static const Re image(QStringLiteral("!\\[[^\\]]*\\]\\([^\\)]*\\)|!\\[[^\\]]*\\]\\[[^\\]]*\\]"));
    // Any tag, comment or processing instruction of raw HTML (the Markdown reader renders them).
    static const Re html(QStringLiteral("<[!?/]?[A-Za-z][^>]*>|<!--.*?-->"), Re::DotMatchesEverythingOption);
    QString text = markdown;
    text.remove(image);
    text.remove(html);
    return text;
}

namespace {

// Marks a block of a code sample in the laid-out notes.
constexpr int codeBlockProperty = QTextFormat::UserProperty + 1;

// The notes laid out for the card in `doc` (see notesHtml). Code blocks are marked with
// `codeBlockProperty` and carry no ground of their own: rich text paints a block's ground square
// and cannot pad it, so the card puts each run of code blocks on a rounded ground of its own.
void layOutNotes(QTextDocument &doc, const QString &markdown, const QColor &body, const QColor &secondary,
                 const QColor &accent, const QString &family)
{
    // The ground behind inline code: the accent colour at 8 percent opacity.
    QColor faint = accent;
    faint.setAlphaF(0.08f);
    QFont face(family);
    face.setPixelSize(14);
    doc.setDefaultFont(face);
    doc.setIndentWidth(20);
    // Filtered here as well as in show(), because notesHtml() and notesBlocks() take whatever
    // Markdown they are given.
    doc.setMarkdown(UpdateDialogState::safeNotes(markdown), QTextDocument::MarkdownNoHTML);

    // Runs of quoted blocks, set off afterwards by a bar each.
    QList<QPair<int, int>> quotes;
    // This pass changes formats only, and the list pass below adds text inside existing blocks.
    // Neither changes the number of blocks, so the block numbers kept in `quotes` still hold when
    // the quotes are moved into tables at the end.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat blockFormat = block.blockFormat();
        // Read before the level is cleared below, since the loop over the fragments still needs it
        // to choose size and weight.
        const int heading = blockFormat.headingLevel();
        const bool quoted = blockFormat.intProperty(QTextFormat::BlockQuoteLevel) > 0;
        const bool codeBlock = blockFormat.hasProperty(QTextFormat::BlockCodeFence)
                               || blockFormat.hasProperty(QTextFormat::BlockCodeLanguage)
                               || block.charFormat().fontFixedPitch();
        // Code keeps single lines: the extra of a taller line sits under it and would leave the
        // sample's ground uneven.
        blockFormat.setLineHeight(codeBlock ? 100 : 160, QTextBlockFormat::ProportionalHeight);
        // Written out as a plain paragraph: a heading tag would bring the reader's own size back.
        blockFormat.setHeadingLevel(0);
        if (codeBlock) {
            // The mark is what notesBlocks() later cuts the document by. The margins go to zero so
            // that the blocks of one sample meet without gaps.
            blockFormat.setProperty(codeBlockProperty, true);
            blockFormat.setTopMargin(0);
            blockFormat.setBottomMargin(0);
        }
        if (quoted) {
            blockFormat.setLeftMargin(16);
            // Extends the last run if this block follows it directly, and opens a new one
            // otherwise. Quoted blocks 3, 4, 5 and 8 give the runs (3, 5) and (8, 8), hence two
            // separate bars.
            if (!quotes.isEmpty() && quotes.last().second == block.blockNumber() - 1)
                quotes.last().second = block.blockNumber();
            else
                quotes.append({block.blockNumber(), block.blockNumber()});
        }
        cursor.setBlockFormat(blockFormat);

        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            // Kept unchanged next to the copy being edited, so the tests for fixed pitch and links
            // below see what the Markdown reader set.
            const QTextCharFormat current = fragment.charFormat();
            // The reader's own heading sizes give way to the card's.
            QTextCharFormat format = current;
            format.clearProperty(QTextFormat::FontSizeAdjustment);
            format.clearProperty(QTextFormat::FontPointSize);
            format.setProperty(QTextFormat::FontPixelSize, 14);
            format.setForeground(quoted ? secondary : body);
            // Levels 1, 2 and 3 become 16, 15 and 14 pixels, all bold. Deeper headings keep the 14
            // pixels set above and whatever weight the reader gave them.
            if (heading >= 1 && heading <= 3) {
                format.setProperty(QTextFormat::FontPixelSize, 17 - heading);
                format.setFontWeight(QFont::Bold);
            }
            // The order of these tests decides which style wins. Code overrides the colour and
            // size set for quotes and headings, and a link then adds its underline. Only inline
            // code gets the faint ground, as the card draws the one behind a code block.
            if (current.fontFixedPitch() || codeBlock) {
                format.setForeground(accent);
                format.setProperty(QTextFormat::FontPixelSize, 13);
                if (!codeBlock)
                    format.setBackground(faint);
            }
            if (current.isAnchor()) {
                format.setForeground(accent);
                format.setFontUnderline(true);
            }
            // A second cursor selects exactly this fragment; `cursor` stays on the block.
            QTextCursor span(&doc);
            span.setPosition(fragment.position());
            span.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            span.setCharFormat(format);
        }
    }
    // List items carry their bullet or number as text of their own, in `secondary`: a list's own
    // marker takes the colour of whatever was drawn before it (the heading above, say).
    // (All markers are read first: a list numbers what is left in it.)
    struct ListItem
    {
        QTextBlock block;
        QString marker;
        int depth;
    };
    QList<ListItem> items;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextList *list = block.textList();
        // Items that carry a check box stay in their list and keep its marker.
        if (!list || block.blockFormat().marker() != QTextBlockFormat::MarkerType::NoMarker)
            continue;
        const QTextListFormat listFormat = list->format();
        // Qt's list styles are negative numbers: disc, circle and square are -1 to -3, and the
        // numbered and lettered ones start at -4. Anything below ListSquare therefore has a marker
        // worth reading from the list, while the rest get a plain bullet.
        const bool numbered = listFormat.style() < QTextListFormat::ListSquare;
        items.append({block, numbered ? list->itemText(block) : QStringLiteral("\u2022"), listFormat.indent()});
    }
    // Measures markers in the same face and 14 pixels they are written with, so the hanging indent
    // below matches their real width.
    const QFontMetricsF metrics(face);
    QTextCharFormat markerFormat;
    markerFormat.setProperty(QTextFormat::FontPixelSize, 14);
    markerFormat.setForeground(secondary);
    for (const ListItem &item : items) {
        // Taken out of the list before its format is read. A format read earlier would still name
        // the list, and setting it again would put the block back, with the list's own marker
        // beside the inserted one.
        item.block.textList()->remove(item.block);
        QTextCursor cursor(item.block);
        QTextBlockFormat blockFormat = item.block.blockFormat();
        // Where the list put the item's text, the marker hanging before it.
        blockFormat.setIndent(0);
        // With an indent width of 20, an item at depth 1 starts its text at 20 pixels and one at
        // depth 2 at 40.
        blockFormat.setLeftMargin(item.depth * doc.indentWidth());
        // A negative indent pulls only the first line to the left. A marker 12 pixels wide at
        // depth 1 starts at 8, its text starts at 20, and wrapped lines line up with that text.
        blockFormat.setTextIndent(-metrics.horizontalAdvance(item.marker + QLatin1Char(' ')));
        cursor.setBlockFormat(blockFormat);
        cursor.insertText(item.marker + QLatin1Char(' '), markerFormat);
    }

    // Each run of quoted blocks goes into a one-cell table whose left border is the accent bar.
    for (auto run = quotes.crbegin(); run != quotes.crend(); ++run) {
        // The runs are taken from last to first because a table adds blocks of its own. Going
        // forwards, the first table would shift the block numbers of every run after it.
        QTextCursor first(doc.findBlockByNumber(run->first));
        QTextCursor last(doc.findBlockByNumber(run->second));
        last.movePosition(QTextCursor::EndOfBlock);
        first.setPosition(last.position(), QTextCursor::KeepAnchor);
        // The fragment is a copy of the selection with its formats, so it has to be taken before
        // the text is removed.
        const QTextDocumentFragment quoted = first.selection();
        first.removeSelectedText();
        // The bar is really a cell of its own, coloured by its background, with the quote in the
        // cell beside it. Border, padding and spacing are zero so that nothing widens the bar or
        // parts it from the quote's cell.
        QTextTableFormat bar;
        bar.setBorder(0);
        bar.setCellPadding(0);
        bar.setCellSpacing(0);
        bar.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        bar.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        // The first column is the bar, fixed at 3 pixels; the second takes the remaining width.
        bar.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 3), QTextLength(QTextLength::VariableLength, 0)});
        QTextTable *table = first.insertTable(1, 2, bar);
        QTextTableCellFormat edge;
        edge.setBackground(accent);
        table->cellAt(0, 0).setFormat(edge);
        QTextCursor inside = table->cellAt(0, 1).firstCursorPosition();
        inside.insertFragment(quoted);
    }
}

} // namespace

// Gives the notes as one piece of HTML. Code blocks have no ground in it; a card that wants to
// draw one behind each sample needs the pieces from notesBlocks().
QString UpdateDialogState::notesHtml(const QString &markdown, const QColor &body, const QColor &secondary,
                                     const QColor &accent, const QString &family)
{
    QTextDocument doc;
    layOutNotes(doc, markdown, body, secondary, accent, family);
    return doc.toHtml();
}

// Returns maps with the keys `code` and `html`, in document order. A paragraph, a sample of two
// lines and another paragraph give three entries, with `code` false, true and false. Empty notes
// give an empty list.
QVariantList UpdateDialogState::notesBlocks(const QString &markdown, const QColor &body, const QColor &secondary,
                                            const QColor &accent, const QString &family)
{
    QTextDocument doc;
    layOutNotes(doc, markdown, body, secondary, accent, family);

    // The document cut where it passes into and out of code: the top-level blocks (a quote's table
    // goes with the text around it) grouped by whether they hold code.
    QVariantList runs;
    // Adds the span between two cursor positions as one entry. A code run is kept even if blank; a
    // text run needs visible characters or a table.
    const auto addRun = [&doc, &runs](int from, int to, bool code) {
        if (from > to)
            return;
        QTextCursor cursor(&doc);
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        const QTextDocumentFragment fragment = cursor.selection();
        // Blank lines alone between two code samples make no run of text.
        if (!code && fragment.toPlainText().trimmed().isEmpty() && !fragment.toHtml().contains(u"<table"))
            return;
        runs << QVariantMap{{QStringLiteral("code"), code}, {QStringLiteral("html"), fragment.toHtml()}};
    };
    int runStart = 0;
    bool runIsCode = false;
    bool first = true;
    int lastEnd = 0;
    for (QTextFrame::iterator it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        // The iterator also stops at child frames, such as a quote's table, which have no current
        // block. They are passed over here and reach the output through the positions around them.
        if (!block.isValid())
            continue;
        const bool code = block.blockFormat().boolProperty(codeBlockProperty);
        const int start = block.position();
        if (first) {
            // The first block sets the kind of the first run, so notes that open with code do not
            // begin with an empty text run.
            runIsCode = code;
            first = false;
        } else if (code != runIsCode) {
            // A run of code ends with its last block; a run of text takes everything up to the
            // code (a quote's table before it included).
            if (runIsCode) {
                addRun(runStart, lastEnd, true);
                // Starts right behind the code and not at `start`, because a quote's table may lie
                // between the two and would otherwise be left out of both runs.
                runStart = lastEnd + 1;
            } else {
                addRun(runStart, start - 1, false);
                runStart = start;
            }
            runIsCode = code;
        }
        // A block's length counts its separator, which is left out here. A block at 10 with five
        // characters has length 6, so it ends at 15 and the next one begins at 16.
        lastEnd = start + block.length() - 1;
    }
    // The loop adds a run only when the kind changes, so the last one is still open here. It
    // reaches to the last cursor position of the document.
    if (!first)
        addRun(runStart, doc.characterCount() - 1, runIsCode);
    return runs;
}

// Callbacks and texts are set before the dialog is marked open, so whoever reacts to openChanged
// finds the new contents in place. The notes are stored already filtered.
void UpdateDialogState::show(bool forced, QString version, QString title, QString content, std::function<void()> onUpdate,
                             std::function<void(bool)> onLater)
{
    m_onUpdate = std::move(onUpdate);
    m_onLater = std::move(onLater);
    assignIfChanged(this, m_forced, forced, &UpdateDialogState::forcedChanged);
    assignIfChanged(this, m_version, std::move(version), &UpdateDialogState::versionChanged);
    assignIfChanged(this, m_title, std::move(title), &UpdateDialogState::titleChanged);
    assignIfChanged(this, m_content, safeNotes(content), &UpdateDialogState::contentChanged);
    assignIfChanged(this, m_open, true, &UpdateDialogState::openChanged);
}

// Leaves the texts and callbacks as they are. The tests of `m_open` in update() and later() keep a
// closed dialog from running them.
void UpdateDialogState::close()
{
    assignIfChanged(this, m_open, false, &UpdateDialogState::openChanged);
}

// Does not close the dialog itself; that is up to the callback. _handleUpdate() closes it once it
// has an address and leaves it open if there is none.
void UpdateDialogState::update()
{
    if (m_open && m_onUpdate)
        m_onUpdate();
}

// A forced dialog ignores this, whatever the caller passes, so it cannot be put off or dismissed
// for good from here.
void UpdateDialogState::later(bool dontRemind)
{
    if (m_open && !m_forced && m_onLater)
        m_onLater(dontRemind);
}

// Closes without calling `m_onLater`, so no dismissal is stored and a later check may show the
// dialog again.
void UpdateDialogState::tapOutside()
{
    if (!m_forced)
        close();
}

namespace {

// Takes the link by value, because the coroutine may still be running when the caller's string is
// gone.
QCoro::Task<void> openNotesLink(QString link)
{
    try {
        const QUrl url(link);
        if (!url.isValid())
            co_return;
        zf::MethodChannel launcher(QString::fromLatin1(UpdateService::urlLauncherChannel));
        QVariantMap arguments;
        arguments.insert(QStringLiteral("url"), url.toString());
        // Asks first whether the desktop can open the link. An error or a "no" ends the attempt
        // without a message to the user.
        const zf::MethodResult can = co_await launcher.invokeMethod(QStringLiteral("canLaunch"), arguments);
        if (can.kind != zf::MethodResult::Kind::Success || !can.value.toBool())
            co_return;
        co_await launcher.invokeMethod(QStringLiteral("launch"), arguments);
    } catch (...) {
        // openLink() starts this task without awaiting it, so an exception has to be dealt with
        // here; no caller would see it.
        log(QStringLiteral("打开链接失败: ") + zf::errorText(std::current_exception()));
    }
}

} // namespace

void UpdateDialogState::openLink(const QString &link)
{
    if (!link.trimmed().isEmpty())
        openNotesLink(link.trimmed());
}

UpdateService::UpdateService(HttpUtils *client, QObject *parent)
    : QObject(parent), m_client(client ? client : &HttpUtils::_instance())
{
    // Puts a step off until the shown window has drawn its next frame. Without a window there is
    // no frame to wait for, so a timer of 0 ms runs the step instead.
    afterNextFrame = [](std::function<void()> step) {
        QQuickWindow *window = NextFrame::shownWindow();
        if (!window) {
            zf::Clock::instance().singleShot(0ms, std::move(step));
            return;
        }
        NextFrame::after(window, nullptr, std::move(step));
    };
}

UpdateService *UpdateService::to() { return zf::Container::instance().find<UpdateService>(); }

QString UpdateService::documentUrl()
{
    const QString configured = Api::settings().updateDocumentUrl;
    return configured.isEmpty() ? QStringLiteral(ZORKAMO_UPDATE_DOCUMENT_URL) : configured;
}

QString UpdateService::getCurrentVersion() { return Api::settings().package.versionName; }

// Accepts an https address without user info whose host is our own domain or lies below it. If the
// domain is `a.b`, then `a.b` and `dl.a.b` pass, while `xa.b` fails because the dot belongs to the
// compared ending. With no domain configured, every address is refused.
bool UpdateService::isOpenableDownloadUrl(const QString &text)
{
    // Strict mode makes a malformed address invalid, where Qt's default would try to repair it.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || !url.userInfo().isEmpty())
        return false;
    const QString host = url.host().toLower();
    const QString domain = Api::settings().ownServiceDomain.toLower();
    return !host.isEmpty() && !domain.isEmpty() && (host == domain || host.endsWith(u'.' + domain));
}

// Compares the first three parts as numbers, so 1.10.0 is newer than 1.9.9, which a comparison of
// text would get wrong. Equal versions give false, and parts after the third are ignored.
bool UpdateService::isNewerVersion(const QString &newVersion, const QString &currentVersion)
{
    const QString tag = QStringLiteral("UpdateService.isNewerVersion");
    try {
        const auto parse = [](const QString &text) {
            QList<int> numbers;
            for (const QString &piece : text.trimmed().split(u'.')) {
                bool ok = false;
                const int n = piece.toInt(&ok);
                // A piece that is not a whole number counts as 0. An empty text splits into one
                // empty piece and so becomes 0.0.0, which means a document without a version does
                // not look newer than a normal release.
                numbers << (ok ? n : 0);
            }
            return numbers;
        };
        QList<int> next = parse(newVersion);
        QList<int> current = parse(currentVersion);
        LogUtils::printLog(tag, QStringLiteral("解析版本号: new=") + listText(next) + QStringLiteral(", current=") + listText(current));
        // Makes 1.2 equal to 1.2.0, and also guarantees the three entries that the loop below
        // indexes.
        while (next.size() < 3)
            next << 0;
        while (current.size() < 3)
            current << 0;
        LogUtils::printLog(tag, QStringLiteral("补齐后版本号: new=") + listText(next) + QStringLiteral(", current=") + listText(current));
        // The first part that differs decides. For 1.3.0 against 1.2.9 the first parts are equal,
        // then 3 beats 2, and the 9 is not looked at.
        for (int i = 0; i < 3; ++i) {
            const QString position = QString::number(i + 1);
            LogUtils::printLog(tag, QStringLiteral("比较第") + position + QStringLiteral("位: new=") + QString::number(next[i])
                                        + QStringLiteral(", current=") + QString::number(current[i]));
            if (next[i] > current[i]) {
                LogUtils::printLog(tag, QStringLiteral("第") + position + QStringLiteral("位新版本更高，返回true"));
                return true;
            }
            if (next[i] < current[i]) {
                LogUtils::printLog(tag, QStringLiteral("第") + position + QStringLiteral("位当前版本更高，返回false"));
                return false;
            }
        }
        LogUtils::printLog(tag, QStringLiteral("版本相同，返回false"));
        return false;
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("版本号比较失败: ") + zf::errorText(std::current_exception()));
        return false;
    }
}

// The same comparison with the roles swapped: the minimum has to be newer than the running
// version. Current 1.2.0 with minimum 1.3.0 gives true, equal versions give false, and an empty
// minimum sets no limit.
bool UpdateService::_isBelowMinVersion(const QString &current, const QString &minimum)
{
    if (minimum.isEmpty())
        return false;
    return isNewerVersion(minimum.trimmed(), current.trimmed());
}

// Gives no value for every kind of failure, be it the request, the status, an empty body or the
// wrong JSON, so callers have a single case to handle. The log tells the causes apart.
QCoro::Task<std::optional<UpdateConfigModel>> UpdateService::_fetchUpdateConfig()
{
    const QString address = documentUrl();
    log(QStringLiteral("从远程获取更新配置: ") + address);
    try {
        const QUrl url(address);
        GetArgs<Json> args;
        // The request takes its base, path and query separately, so the address is taken apart:
        // the base keeps scheme, host and port, the query goes into `args`, and an address without
        // a path asks for "/".
        args.options.baseUrl = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
        for (const auto &[name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            args.query.insert(name, value);
        const QString path = url.path().isEmpty() ? QStringLiteral("/") : url.path();
        const HttpResponse<Json> response = co_await withinTime(m_client->get<Json>(path, args), fetchTimeout, "请求超时");
        // A response without a status code is a failure too, so the value is tested before it is
        // read.
        if (!response.statusCode || *response.statusCode != 200) {
            log(QStringLiteral("获取更新配置失败: HTTP ")
                + (response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("null")));
            co_return std::nullopt;
        }
        if (response.bodyText.isEmpty()) {
            log(QStringLiteral("响应数据为空"));
            co_return std::nullopt;
        }
        log(QStringLiteral("配置获取成功"));
        // An array or a bare value may be valid JSON but cannot fill the model. The exception is
        // caught just below and ends as no value, like the other failures.
        if (!response.data || !response.data->is_object())
            throw DecodeError("the update document is not a JSON object");
        co_return UpdateConfigModel::fromJson(*response.data);
    } catch (...) {
        log(QStringLiteral("获取更新配置异常: ") + zf::errorText(std::current_exception()));
        co_return std::nullopt;
    }
}

QCoro::Task<void> UpdateService::checkAndHandleUpdate()
{
    try {
        log(QStringLiteral("开始检查应用更新"));
        // Two layers of optional come back. The outer one is empty if this service went away
        // during the fetch, and then no member may be touched; the inner one is empty if the fetch
        // failed.
        const auto fetched = co_await whileAlive(this, _fetchUpdateConfig());
        if (!fetched)
            co_return;
        const std::optional<UpdateConfigModel> &model = *fetched;
        if (!model) {
            log(QStringLiteral("无法获取更新配置"));
            co_return;
        }
        const QString current = getCurrentVersion().trimmed();
        log(QStringLiteral("服务器版本: ") + model->version);
        log(QStringLiteral("最低支持版本: ") + model->minVersion);
        log(QStringLiteral("当前版本: ") + current);
        log(QStringLiteral("是否强制更新: ") + flag(model->isForceUpdate));
        log(QStringLiteral("当前平台需要更新: true"));
        const bool below = _isBelowMinVersion(current, model->minVersion);
        const bool newer = isNewerVersion(model->version.trimmed(), current);
        log(QStringLiteral("版本比较结果: isNewer=") + flag(newer) + QStringLiteral(", isBelowMinVersion=") + flag(below));
        // The force flag alone shows nothing: a running version that is up to date and not below
        // the minimum ends the check here, even with `isForceUpdate` set.
        if (!newer && !below) {
            log(QStringLiteral("版本未提升且不低于最低版本（server: ") + model->version + QStringLiteral(", current: ") + current
                + QStringLiteral("），跳过更新提示"));
            co_return;
        }
        // Falling below the minimum forces the update even if the document does not ask for it:
        // current 1.0.0 with minimum 1.1.0 is forced with `isForceUpdate` false.
        const bool forced = below || model->isForceUpdate;
        const auto *sp = zf::Container::instance().tryFind<SpService>();
        // The stored value is the version that was running when the user declined, not the one on
        // offer. Optional updates therefore stay hidden until the running version changes, while
        // forced ones ignore the setting. Without the settings service nothing counts as
        // dismissed.
        if (!forced && sp && sp->getString(QString::fromLatin1(dismissedVersionKey)) == current) {
            log(QStringLiteral("用户已选择不再提示当前版本（") + current + QStringLiteral("），跳过更新提示"));
            co_return;
        }
        log(QStringLiteral("发现新版本，显示更新对话框 (强制更新: ") + flag(forced) + QStringLiteral(")"));
        _showUpdateDialog(*model, forced);
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("检查更新失败: ") + zf::errorText(std::current_exception()), QString(),
                                  QStringLiteral("UpdateService.checkAndHandleUpdate"));
    }
}

// Answers whether an update exists without showing a dialog. It does not look at the stored
// dismissal, so it can return true where checkAndHandleUpdate() stays quiet. A failed check gives
// false, just like being up to date.
QCoro::Task<bool> UpdateService::silentCheckUpdate()
{
    try {
        log(QStringLiteral("静默检查更新"));
        const std::optional<UpdateConfigModel> model = co_await _fetchUpdateConfig();
        if (!model) {
            log(QStringLiteral("无法获取更新配置"));
            co_return false;
        }
        const QString server = model->version.trimmed();
        const QString current = getCurrentVersion().trimmed();
        const bool newer = isNewerVersion(server, current);
        const bool below = _isBelowMinVersion(current, model->minVersion);
        log(QStringLiteral("静默检查结果: isNewer=") + flag(newer) + QStringLiteral(", isBelowMin=") + flag(below)
            + QStringLiteral(" (server: ") + server + QStringLiteral(", current: ") + current + QStringLiteral(")"));
        co_return newer || below;
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("静默检查更新失败: ") + zf::errorText(std::current_exception()), QString(),
                                  QStringLiteral("UpdateService.silentCheckUpdate"));
        co_return false;
    }
}

// Tries up to three times to find a current route: at once, after the next frame, and 300 ms after
// that. If there is still none, the dialog is dropped for this check.
void UpdateService::_showUpdateDialog(const UpdateConfigModel &model, bool forced)
{
    log(QStringLiteral("显示更新对话框"));
    const auto ready = [] { return zf::Router::instance().current() != nullptr; };
    if (ready()) {
        presentDialog(model, forced);
        return;
    }
    log(QStringLiteral("导航未就绪，延迟到首帧后显示"));
    // The service may be destroyed before the delayed steps run, so they hold a guarded pointer
    // and test it. The model is copied into them because the reference ends with this call.
    QPointer<UpdateService> self(this);
    afterNextFrame([self, model, forced, ready] {
        if (!self)
            return;
        if (ready()) {
            self->presentDialog(model, forced);
            return;
        }
        zf::Clock::instance().singleShot(300ms, self.data(), [self, model, forced, ready] {
            if (self && ready())
                self->presentDialog(model, forced);
        });
    });
}

void UpdateService::presentDialog(const UpdateConfigModel &model, bool forced)
{
    const QString title = forced ? QStringLiteral("更新以继续使用") : QStringLiteral("发现新版本");
    // Notes missing from the document are replaced by a general line, so the card is not empty.
    const QString content = model.updateContent.isEmpty() ? QStringLiteral("性能优化与问题修复") : model.updateContent;
    // The update callback holds its own copy of the model, since the dialog stays up long after
    // the check that fetched it has ended.
    m_dialog.show(
        forced, model.version, title, content, [this, model] { _handleUpdate(model); },
        [this](bool dontRemind) {
            if (dontRemind) {
                // Stores the running version under the key that checkAndHandleUpdate() compares
                // with the running version. Without the settings service the choice is lost, but
                // the dialog still closes.
                const QString version = getCurrentVersion().trimmed();
                if (auto *sp = zf::Container::instance().tryFind<SpService>())
                    sp->setString(QString::fromLatin1(dismissedVersionKey), version);
                log(QStringLiteral("用户选择不再提示当前版本（") + version + QStringLiteral("）"));
            }
            m_dialog.close();
        });
}

// Takes the model by value so that the coroutine owns it across its waits. The dialog's callback
// drops the task, so errors are handled in here.
QCoro::Task<void> UpdateService::_handleUpdate(UpdateConfigModel model)
{
    try {
        log(QStringLiteral("开始处理更新"));
        // Of the three addresses in the document, only the Windows one is used here. If it is
        // empty, the user gets an error toast and the dialog stays open.
        const QString address = model.windowsUpdateUrl;
        log(QStringLiteral("下载地址: ") + address);
        if (address.isEmpty()) {
            log(QStringLiteral("下载地址为空"));
            ToastUtils::showError(QStringLiteral("下载地址无效"));
            co_return;
        }
        m_dialog.close();
        ToastUtils::showInfo(QStringLiteral("正在打开下载页面..."));
        // An empty result means the service went away during the pause, so the task ends without
        // touching it again.
        if (!co_await whileAlive(this, launchPause()))
            co_return;
        log(QStringLiteral("尝试打开URL: ") + address);
        // The document comes from outside: only our own download pages are opened; any other
        // address is refused like one the desktop cannot open.
        if (!isOpenableDownloadUrl(address))
            throw std::runtime_error(("下载地址不是本站的 https 地址: " + address).toStdString());
        zf::MethodChannel launcher(QString::fromLatin1(urlLauncherChannel));
        QVariantMap arguments;
        arguments.insert(QStringLiteral("url"), address);
        const zf::MethodResult result = co_await launcher.invokeMethod(QStringLiteral("launch"), arguments);
        // A launcher error is turned into an exception so that it ends in the same log entry and
        // toast as a refused address.
        if (result.kind == zf::MethodResult::Kind::Error)
            throw std::runtime_error((result.errorCode + QStringLiteral(": ") + result.errorMessage).toStdString());
        log(QStringLiteral("URL已成功打开"));
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("处理更新失败: ") + zf::errorText(std::current_exception()), QString(),
                                  QStringLiteral("UpdateService._handleUpdate"));
        // The dialog is normally closed by now, so this toast is how the user learns that no page
        // was opened.
        ToastUtils::showError(QStringLiteral("打开下载链接失败"));
    }
}
