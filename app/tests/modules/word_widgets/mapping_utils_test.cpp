// File types by name, and the Chinese labels of the capitalised (lexical) grammeme tags.
#include "utils/mime_type_utils.h"
#include "utils/morphology_translator.h"

#include "backend_data.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <QRegularExpression>

namespace {

// Runs a table of paths through getMimeTypeByPath with the default fallback, then two calls with a
// fallback of their own. The rows b.JPEG and Song.MP3 hold the lookup to ignoring the case of the
// extension.
TEST(MimeTypeUtilsTest, TypeByExtension)
{
    const std::pair<const char *, const char *> cases[] = {
        {"a.jpg", "image/jpeg"},       {"b.JPEG", "image/jpeg"},       {"c.png", "image/png"},
        {"d.gif", "image/gif"},        {"e.webp", "image/webp"},       {"/x/y/Song.MP3", "audio/mpeg"},
        {"f.wav", "audio/wav"},        {"g.m4a", "audio/mp4"},         {"h.aac", "audio/aac"},
        {"i.ogg", "audio/ogg"},        {"j.mp4", "video/mp4"},         {"k.pdf", "application/pdf"},
        {"l.json", "application/json"}, {"m.txt", "text/plain"},
        // the last dot decides
        {"archive.tar.gz", "application/octet-stream"}, {"photo.png.txt", "text/plain"},
        {"noextension", "application/octet-stream"},    {"endsindot.", "application/octet-stream"},
        {"", "application/octet-stream"},
    };
    // The failing path is streamed because the table shares one expectation, so the line number
    // alone would not name the row.
    for (const auto &[path, type] : cases)
        EXPECT_EQ(MimeTypeUtils::getMimeTypeByPath(QString::fromLatin1(path)), QString::fromLatin1(type)) << path;
    // An empty extension after the dot and an unknown one both take the caller's fallback: "x."
    // and "x.bin" give image/png here, not application/octet-stream.
    EXPECT_EQ(MimeTypeUtils::getMimeTypeByPath(QStringLiteral("x."), QStringLiteral("image/png")), QStringLiteral("image/png"));
    EXPECT_EQ(MimeTypeUtils::getMimeTypeByPath(QStringLiteral("x.bin"), QStringLiteral("image/png")), QStringLiteral("image/png"));
}

// Every lexical tag has a label of its own in Chinese; the lower-case rows are not shadowed.
TEST(MorphologyTranslatorLabels, EveryCapitalisedTagHasAChineseLabel)
{
    const char *tags[] = {"Name", "Surn", "Patr", "Geox", "Orgn", "Trad", "Subx", "Supr", "Qual", "Apro",
                          "Anum", "Poss", "Refl", "V-ey", "V-oy", "V-uy", "Ms-f", "Af-p", "Infr", "Slng",
                          "Arch", "Litr", "Erro", "Dist", "Ques", "Dmns", "Prnt", "V-be", "V-en", "V-ie",
                          "V-bi", "Fimp", "Prdx", "Coun", "Coll", "V-sh", "Inmx", "Fixd", "Hypo"};
    // One character between U+4E00 and U+9FFF anywhere in the label is enough to match, so a label
    // may mix in other characters.
    static const QRegularExpression chinese(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
    for (const char *tag : tags) {
        const QString label = MorphologyTranslator::translateGrammeme(QString::fromLatin1(tag));
        // The two checks catch different slips: a tag handed back as it came fails the first, and
        // a label in Latin letters that differs from the tag passes the first but fails the
        // second.
        EXPECT_NE(label, QString::fromLatin1(tag)) << tag;
        EXPECT_TRUE(label.contains(chinese)) << tag;
    }
    // Exact wording is pinned for these few tags; the loop above accepts whatever Chinese label it
    // finds.
    const std::pair<const char16_t *, const char16_t *> chosen[] = {
        {u"Ms-f", u"阴阳通性"}, {u"Coll", u"集合数词"}, {u"Prnt", u"插入语"}, {u"Fixd", u"不变化"},
        {u"Inmx", u"动物性与非动物性兼用"}, {u"Litr", u"书面语"},
    };
    for (const auto &[tag, label] : chosen)
        EXPECT_EQ(MorphologyTranslator::translateGrammeme(QString::fromUtf16(tag)), QString::fromUtf16(label));
    // "supr" differs from "Supr" in the list above by its first letter's case alone, so a lookup
    // that folded case could return the wrong row.
    EXPECT_EQ(MorphologyTranslator::translateGrammeme(QStringLiteral("supr")), QStringLiteral("最高级"));
}

// The tags the dictionary's entries carry (transitivity, number use, aspect ...) all read in
// Chinese in an entry's tag row.
TEST(MorphologyTranslatorLabels, EveryTagOfTheDictionarysEntriesReadsInChinese)
{
    static const QRegularExpression chinese(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
    // A set, since many entries repeat the same tags and one check per distinct tag is enough.
    QSet<QString> tags;
    for (const char *file : {"adjectives.json", "nouns-feminine-neuter.json", "nouns-masculine.json", "others.json",
                             "verbs-1.json", "verbs-2.json"}) {
        const QJsonArray entries = zt::BackendData::json(QStringLiteral("dictionary/") + QString::fromLatin1(file)).toArray();
        // toArray() gives an empty array for anything that is not an array, and the loops below
        // would then pass without checking a single tag of this file.
        ASSERT_FALSE(entries.isEmpty()) << file;
        for (const QJsonValue &entry : entries)
            for (const QJsonValue &tag : entry.toObject().value(QStringLiteral("tags")).toArray())
                if (!tag.toString().isEmpty())
                    tags.insert(tag.toString());
    }
    // Proves that tags were really read from the entries; with an empty set the next loop would
    // have nothing to fail on.
    EXPECT_TRUE(tags.contains(QStringLiteral("intr")));
    for (const QString &tag : std::as_const(tags))
        EXPECT_TRUE(MorphologyTranslator::translateGrammeme(tag).contains(chinese)) << tag.toStdString();
    EXPECT_EQ(MorphologyTranslator::translateGrammeme(QStringLiteral("intr")), QStringLiteral("不及物"));
    EXPECT_EQ(MorphologyTranslator::translateGrammeme(QStringLiteral("tran")), QStringLiteral("及物"));
}

} // namespace
