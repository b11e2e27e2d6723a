// The ratchet on symbol and emoji characters in the application's QML and in the C++ that hands
// texts to it. Icons are drawn from the icon font (AppIcon, KitIcon): a symbol character drawn as
// an icon shows in colour, in black and white or as an empty box depending on the machine's faces,
// and colour emoji are decoded again at every layout. What remains is text a page quotes (a
// greeting, a notice, an arrow in a sentence) or an icon still to be replaced. Each file may keep
// at most the characters the allow-list grants it today, and the list only shrinks: a file with
// fewer than it is granted fails too, until its line is lowered (or removed at zero).
// ZORKAMO_WRITE_ICON_GLYPHS=1 rewrites the list from the tree as it stands.
#include <gtest/gtest.h>

#include "build_paths.h"
#include "count_allow_list.h"
#include "source_text.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

const QString kRoot = QString::fromUtf8(zorkamoAppSourceDir());
const QString kAllowList = kRoot + QStringLiteral("/tests/base/icon_glyphs_allowed.txt");

// Arrows, technical signs, enclosed signs, geometric shapes, miscellaneous symbols, dingbats and
// the emoji planes; not the box-drawing lines, punctuation or the joiners and selectors.
bool isSymbol(char32_t c)
{
    return (c >= 0x2190 && c <= 0x21FF) || (c >= 0x2300 && c <= 0x23FF) || (c >= 0x2460 && c <= 0x24FF)
        || (c >= 0x25A0 && c <= 0x27BF) || (c >= 0x27F0 && c <= 0x27FF) || (c >= 0x2900 && c <= 0x297F)
        || (c >= 0x2B00 && c <= 0x2BFF) || (c >= 0x1F000 && c <= 0x1FAFF);
}

// The characters of `text` and those its escapes name ("\\u2190", "\\U0001F3C3", a surrogate pair
// written as two "\\u" escapes), as QML and C++ read them.
QList<uint> charactersOf(const QString &text)
{
    static const QRegularExpression escape(QStringLiteral(R"(\\(?:u([0-9A-Fa-f]{4})|U([0-9A-Fa-f]{8})))"));
    QString decoded;
    qsizetype from = 0;
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        decoded += text.mid(from, match.capturedStart() - from);
        const char32_t code = match.captured(1).isEmpty() ? match.captured(2).toUInt(nullptr, 16) : match.captured(1).toUInt(nullptr, 16);
        decoded += QString::fromUcs4(&code, 1);
        from = match.capturedEnd();
    }
    decoded += text.mid(from);
    return decoded.toUcs4();
}

int symbolCount(const QString &text)
{
    int n = 0;
    for (const uint c : charactersOf(text))
        n += isSymbol(c) ? 1 : 0;
    return n;
}

zt::CountList treeCounts()
{
    zt::CountList counts;
    for (const QString &folder : {QStringLiteral("/modules"), QStringLiteral("/widgets"), QStringLiteral("/design")}) {
        QDirIterator it(kRoot + folder, {QStringLiteral("*.qml"), QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const int n = symbolCount(zt::withoutComments(QString::fromUtf8(file.readAll())));
            if (n > 0)
                counts.insert(path.mid(kRoot.size() + 1) + QStringLiteral(" glyph"), n);
        }
    }
    return counts;
}

TEST(IconGlyphs, SymbolsAndEmojiCountButLettersPunctuationAndJoinersDoNot)
{
    const struct
    {
        const char *text;
        int symbols;
    } cases[] = {
        {"text: \"★\"", 1},
        {"text: \"🔊 \" + word", 1},
        {"\"我的 → 学习统计\"", 1},
        {"\"🏃\u200d♂\ufe0f\"", 2},
        {"\"Привет，你好！«»—…\"", 0},
        {"\"12:00 · 3/5\"", 0},
        {"\"⏱ ⚙ ✓ ✕ ❏ ▮ ☐ ⊠\"", 7},
        {R"(text: "\u2190 \u2302  返回首页")", 2},
        {R"("\U0001F3C3 \ud83c\udfc3 \u00e9")", 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(symbolCount(QString::fromUtf8(c.text)), c.symbols) << c.text;
}

TEST(IconGlyphs, NoFileGainsASymbolAndTheListFollowsEveryOneReplaced)
{
    const zt::CountList actual = treeCounts();
    if (qEnvironmentVariableIntValue("ZORKAMO_WRITE_ICON_GLYPHS") == 1) {
        ASSERT_TRUE(zt::writeCountList(kAllowList,
                                       QStringLiteral("# Symbol and emoji characters each file of the application's QML and module C++ may\n"
                                                      "# still hold (<file> glyph <count>): quoted texts, and icons not yet drawn from the\n"
                                                      "# icon font. Only ever lowered (app/tests/base/icon_glyphs_test.cpp).\n"),
                                       actual));
        GTEST_SKIP() << "wrote " << actual.size() << " lines to " << kAllowList.toStdString();
    }
    const zt::CountList allowed = zt::readCountList(kAllowList);
    QStringList gained;
    QStringList lowered;
    for (auto a = actual.cbegin(); a != actual.cend(); ++a) {
        const int granted = allowed.value(a.key(), 0);
        if (a.value() > granted)
            gained << QStringLiteral("%1: %2, %3 allowed").arg(a.key()).arg(a.value()).arg(granted);
    }
    for (auto g = allowed.cbegin(); g != allowed.cend(); ++g) {
        const int now = actual.value(g.key(), 0);
        if (now < g.value())
            lowered << QStringLiteral("%1: %2 now, lower its line from %3").arg(g.key()).arg(now).arg(g.value());
    }
    EXPECT_TRUE(gained.isEmpty()) << "symbols or emoji added (draw icons with AppIcon; a quoted text may be listed):\n"
                                  << gained.join(u'\n').toStdString();
    EXPECT_TRUE(lowered.isEmpty()) << "symbols or emoji replaced:\n" << lowered.join(u'\n').toStdString();
}

} // namespace
