// A lint on the application's QML: a Text (or Label) that shows data of a model (`modelData`, `model.x`, or a
// role its delegate declares as a required property) names its text format. The default format
// guesses rich text from the content, so a title like "<img src=...>" from a book or a server
// would be drawn as markup and fetch what it names.
#include <gtest/gtest.h>

#include "build_paths.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// The application lint below cuts this prefix and one separator off each path, so the value must
// not end in a slash.
const QString kTextFormatRoot = QString::fromUtf8(zorkamoAppSourceDir());

// The code with comments blanked and string contents replaced, positions kept.
QString codeOnly(const QString &text)
{
    // The scan reads `text` and writes to `out`, one character for one. An offset found in the
    // result therefore also fits the source, which the line count of a hit relies on.
    QString out = text;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (text.mid(i, 2) == QLatin1String("//")) {
            while (i < n && text[i] != u'\n')
                out[i++] = u' ';
        } else if (text.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            for (; i < stop; ++i)
                if (out[i] != u'\n')
                    out[i] = u' ';
        } else if (text[i] == u'"' || text[i] == u'\'' || text[i] == u'`') {
            // The quotes themselves stay in `out` and what lies between them becomes underscores,
            // so "modelData: " in a literal cannot pass for a use of `modelData`.
            const QChar quote = text[i++];
            while (i < n && text[i] != quote) {
                // A backslash takes the next character with it; otherwise the `\"` in "a\"b" would
                // end the string early and the rest would be read as code.
                if (text[i] == u'\\' && i + 1 < n)
                    out[i++] = u'_';
                out[i++] = u'_';
            }
            // Steps over the closing quote. After a string that never closes, `i` ends up past
            // `n`, which the loop condition takes as the end.
            ++i;
        } else {
            ++i;
        }
    }
    // Braces that stood in comments or strings are gone here, which is what lets closingBrace
    // count the rest without looking at context.
    return out;
}

// The position of the brace that closes the one at `open`.
qsizetype closingBrace(const QString &code, qsizetype open)
{
    // `open` has to be the index of a `{`, which raises the depth to 1. In "{a{b}c}" the depth
    // goes 1, 2, 1, 0 and the result is 6.
    int depth = 0;
    for (qsizetype k = open; k < code.size(); ++k) {
        if (code[k] == u'{')
            ++depth;
        else if (code[k] == u'}' && --depth == 0)
            return k;
    }
    // With no matching brace the size is returned, so a caller's range simply runs to the end of
    // the text.
    return code.size();
}

// Matches a capitalised type name, dotted or not, up to and including its brace, so `capturedEnd()
// - 1` is the index to give to closingBrace. Lower-case groups such as `anchors {` do not match
// and stay part of the object around them.
const QRegularExpression &objectStart()
{
    static const QRegularExpression pattern(QStringLiteral(R"((?<![\w.])[A-Z][\w.]*\s*\{)"));
    return pattern;
}

// The body of the object between `from` and `to` without the objects nested in it.
QString ownLevel(const QString &code, qsizetype from, qsizetype to)
{
    QString own;
    for (qsizetype k = from; k < to;) {
        // In `Text { text: model.name; Rectangle { property int textFormat: 1 } }` the inner
        // object is left out, so its textFormat does not count for the Text.
        const QRegularExpressionMatch nested = objectStart().match(code, k);
        // An object that starts at or after `to` is outside the body, so the remainder is copied
        // as it is.
        if (!nested.hasMatch() || nested.capturedStart() >= to) {
            own += code.mid(k, to - k);
            break;
        }
        own += code.mid(k, nested.capturedStart() - k);
        // Going on behind the closing brace skips deeper objects too, without visiting them.
        k = closingBrace(code, nested.capturedEnd() - 1) + 1;
    }
    return own;
}

// The range of one inline delegate, as positions in the blanked code, with the required properties
// that its root object declares.
struct Delegate
{
    qsizetype from;
    qsizetype to;
    QStringList roles;
};

// "file:line  text: ..." for every Text of the file that shows model data in the default format.
QStringList unformattedModelTexts(const QString &relative, const QString &source)
{
    const QString code = codeOnly(source);
    static const QRegularExpression delegateStart(QStringLiteral(R"(\bdelegate\s*:\s*[A-Z][\w.]*\s*\{)"));
    static const QRegularExpression requiredRole(QStringLiteral(R"(required property\s+[\w.<>]+\s+(\w+))"));
    // The lookbehind keeps a longer name that ends in Text, such as `RichText {`, from matching in
    // its middle.
    static const QRegularExpression textStart(QStringLiteral(R"((?<![\w.])(?:Text|Label)\s*\{)"));
    static const QRegularExpression format(QStringLiteral(R"(\btextFormat\s*:)"));
    // The captured expression ends at a semicolon or at the end of the line, whichever comes
    // first.
    static const QRegularExpression binding(QStringLiteral(R"((?<![\w.])text\s*:\s*([^\n;]*))"));
    // `model` counts when a dot or bracket follows, so the `model: 3` of a Repeater is no use of
    // model data.
    static const QRegularExpression modelData(QStringLiteral(R"(\bmodelData\b|\bmodel\s*[.\[])"));

    std::vector<Delegate> delegates;
    for (auto it = delegateStart.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype end = closingBrace(code, m.capturedEnd() - 1);
        Delegate delegate{m.capturedStart(), end, {}};
        // Roles are read at the delegate's own level, since a required property of a nested object
        // belongs to that object.
        const QString own = ownLevel(code, m.capturedEnd(), end);
        for (auto role = requiredRole.globalMatch(own); role.hasNext();) {
            const QString name = role.next().captured(1);
            // `index` is a number and cannot carry markup; reads through `model` are already found
            // by the modelData pattern.
            if (name != QLatin1String("index") && name != QLatin1String("model"))
                delegate.roles << name;
        }
        delegates.push_back(delegate);
    }

    QStringList hits;
    for (auto it = textStart.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString own = ownLevel(code, m.capturedEnd(), closingBrace(code, m.capturedEnd() - 1));
        // Naming a format is enough, whichever value it has.
        if (own.contains(format))
            continue;
        const QRegularExpressionMatch text = binding.match(own);
        if (!text.hasMatch())
            continue;
        const QString expression = text.captured(1);
        bool fromModel = expression.contains(modelData);
        for (const Delegate &delegate : delegates) {
            // Delegates that do not enclose the Text are passed over, so a role name means
            // something within its own delegate only. A Text in nested delegates is checked
            // against the roles of each of them.
            if (fromModel || m.capturedStart() <= delegate.from || m.capturedStart() >= delegate.to)
                continue;
            // The role has to stand as a whole word, with at most an id in front: for `title`,
            // both `title` and `row.title` match but `subtitle` does not.
            for (const QString &role : delegate.roles)
                fromModel = fromModel
                    || expression.contains(QRegularExpression(QStringLiteral(R"((?<!\w)(?:\w+\.)?%1\b)").arg(role)));
        }
        if (fromModel)
            hits << QStringLiteral("%1:%2  text: %3")
                        .arg(relative)
                        .arg(source.left(m.capturedStart()).count(u'\n') + 1)
                        .arg(expression.trimmed());
    }
    return hits;
}

TEST(QmlTextFormatLint, FindsModelTextsWithoutAFormat)
{
    const QString sample = QStringLiteral(R"qml(
ListView {
    delegate: Item {
        id: row
        required property string title
        required property int index
        Text { text: row.title }
        Text { text: row.index + 1 }
        Text { text: row.title; textFormat: Text.PlainText }
        Text {
            // text: modelData
            text: "modelData: " + root.name
        }
    }
}
Repeater {
    model: 3
    Text { text: modelData }
    Text { text: model.name; Rectangle { property int textFormat: 1 } }
    Label { text: modelData.title }
}
)qml");
    // Texts that show the index, name their format, or mention modelData just in a comment or a
    // string must not be listed.
    const QStringList hits = unformattedModelTexts(QStringLiteral("Sample.qml"), sample);
    EXPECT_EQ(hits, QStringList({
                        QStringLiteral("Sample.qml:7  text: row.title"),
                        QStringLiteral("Sample.qml:18  text: modelData"),
                        QStringLiteral("Sample.qml:19  text: model.name"),
                        QStringLiteral("Sample.qml:20  text: modelData.title"),
                    }));
}

TEST(QmlTextFormatLint, EveryModelTextOfTheApplicationNamesItsFormat)
{
    QStringList hits;
    int files = 0;
    QDirIterator it(kTextFormatRoot, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(kTextFormatRoot.size() + 1);
        // The tests' own QML is not part of the application and is left out of the count as well.
        if (relative.startsWith(QLatin1String("tests/")))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        hits << unformattedModelTexts(relative, QString::fromUtf8(file.readAll()));
        ++files;
    }
    // With a wrong or empty root there would be no files and so no hits, and the check below would
    // pass without having looked at anything.
    EXPECT_GT(files, 100);
    EXPECT_TRUE(hits.isEmpty()) << "add textFormat: Text.PlainText to:\n" << hits.join(u'\n').toStdString();
}

} // namespace
