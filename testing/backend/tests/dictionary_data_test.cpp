// The authored dictionary data (data/dictionary/*.json) against the layout its README fixes:
// every file and entry is read raw, so an entry the stand-ins would leave out fails here.
#include <gtest/gtest.h>

#include "build_paths.h"
#include "dictionary_lexicon.h"
#include "dictionary_test_printing.h"
#include "russian_spelling.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>

namespace {

// firstId and lastId both belong to the range. Data::get reads the files listed in dataFiles() and
// no others, so a new data file has to be added there to be checked.
struct DataFile
{
    QString name;
    qint64 firstId;
    qint64 lastId;
    QSet<QString> kinds; // parts of speech the file holds
};

const QList<DataFile> &dataFiles()
{
    // The id ranges do not overlap, so an id alone tells which file an entry lies in. ADJF stands
    // in two rows: others.json takes adjectives as well, under the looser rules of the key test
    // below.
    static const QList<DataFile> files{
        {"nouns-masculine.json", 10001, 10999, {"NOUN"}},
        {"nouns-feminine-neuter.json", 11001, 11999, {"NOUN"}},
        {"verbs-1.json", 20001, 20999, {"INFN"}},
        {"verbs-2.json", 21001, 21999, {"INFN"}},
        {"adjectives.json", 30001, 30999, {"ADJF"}},
        {"others.json", 40001, 40999, {"NPRO", "NUMR", "ADVB", "PRED", "PREP", "CONJ", "PRCL", "INTJ", "ADJF", "sentence"}},
    };
    return files;
}

// Keeps the raw JSON next to the file it came from. The accessors give an empty text or list for a
// key that is missing or has the wrong type, so a test that must tell missing from empty has to
// look at json itself.
struct Entry
{
    QString file;
    QJsonObject json;

    QString lemma() const { return json.value(QStringLiteral("lemma")).toString(); }
    QString pos() const { return json.value(QStringLiteral("pos")).toString(); }
    QString text(const char *key) const { return json.value(QLatin1String(key)).toString(); }
    QJsonArray list(const char *key) const { return json.value(QLatin1String(key)).toArray(); }
    // A set, so that the tests can intersect and subtract tags with & and -. A tag written twice
    // counts once.
    QSet<QString> tags() const
    {
        QSet<QString> set;
        for (const QJsonValue &tag : list("tags"))
            set.insert(tag.toString());
        return set;
    }
    // File and headword for failure messages, as a std::string that goes straight into gtest's
    // streams.
    std::string where() const { return (file + QStringLiteral(" ") + lemma()).toStdString(); }
};

// Every entry of every data file, read once; files that are missing or do not parse are noted.
struct Data
{
    QList<Entry> entries;
    QStringList unreadable;

    // The local static is filled by the first caller and reused by the later tests of the process.
    // where and byLemma hand out pointers into its list, which stay valid because the data is
    // const and lives until the program ends.
    static const Data &get()
    {
        static const Data data = [] {
            Data read;
            for (const DataFile &file : dataFiles()) {
                QFile source(QStringLiteral(":/backend-data/dictionary/") + file.name);
                QJsonParseError error{};
                const QJsonDocument document = source.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(source.readAll(), &error)
                                                                                : QJsonDocument();
                // Catches a missing file, a file that does not parse, and one whose top level is
                // something other than an array. The file is noted and skipped here, and SetUp
                // then fails with the collected list.
                if (!document.isArray()) {
                    read.unreadable << file.name + QStringLiteral(": ") + (source.exists() ? error.errorString() : QStringLiteral("missing"));
                    continue;
                }
                // An element that is no object is stored as an empty one and not dropped, so the
                // key test reports it as an entry without its required keys.
                for (const QJsonValue &value : document.array())
                    read.entries.append({file.name, value.toObject()});
            }
            return read;
        }();
        return data;
    }

    // An empty result makes a loop over it check nothing. Minimum counts for nouns, adjectives and
    // verbs are therefore asserted in tests further down.
    QList<const Entry *> where(const std::function<bool(const Entry &)> &accepts) const
    {
        QList<const Entry *> found;
        for (const Entry &entry : entries)
            if (accepts(entry))
                found.append(&entry);
        return found;
    }
    // Compares the headword exactly, letter case included, and gives nullptr when there is none.
    // The first match is also the only one as long as the test for unique headwords passes.
    const Entry *byLemma(const QString &lemma) const
    {
        for (const Entry &entry : entries)
            if (entry.lemma() == lemma)
                return &entry;
        return nullptr;
    }
};

QSet<QString> keySet(const QJsonObject &object)
{
    // Held in a variable because begin and end have to come from the same list; two calls of
    // keys() would give iterators of two different ones.
    const QStringList keys = object.keys();
    return {keys.begin(), keys.end()};
}

bool hasCjk(const QString &text)
{
    // The range is the main block of Chinese characters. Punctuation such as 。 or ； lies outside
    // it, so a text of punctuation alone does not count as Chinese.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

bool hasLatin(const QString &text)
{
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    return text.contains(latin);
}

bool hasCyrillic(const QString &text)
{
    // ё and Ё lie outside the ranges а-я and А-Я in Unicode, so they are named separately.
    static const QRegularExpression cyrillic(QStringLiteral("[а-яА-ЯёЁ]"));
    return text.contains(cyrillic);
}

// A cell's tags as "key=value" texts, its form left out, sorted: the cell's place in a table.
QString place(const QJsonObject &cell)
{
    QStringList parts;
    // A cell with form книгу, case accs and number sing becomes "case=accs number=sing". A flag
    // that is set becomes a part too, such as "short=true", so cells with and without it have
    // different places.
    for (auto it = cell.begin(); it != cell.end(); ++it)
        if (it.key() != QStringLiteral("form"))
            parts << it.key() + u'=' + it.value().toVariant().toString();
    parts.sort();
    return parts.join(u' ');
}

// Sorted, with duplicates kept, so that one comparison with an expected list finds a missing cell,
// an extra cell and a doubled one. Without a filter every cell is taken.
QStringList places(const QJsonArray &cells, const std::function<bool(const QJsonObject &)> &accepts = {})
{
    QStringList list;
    for (const QJsonValue &cell : cells)
        if (!accepts || accepts(cell.toObject()))
            list << place(cell.toObject());
    list.sort();
    return list;
}

// The six cases a table has to cover. The additional cases loc2 and gen2 of some nouns are not
// among them and are left out by the noun test.
const QStringList kCases{"nomn", "gent", "datv", "accs", "ablt", "loct"};
const QStringList kGenders{"masc", "femn", "neut"};

// The places a declined full form fills: the singular by gender, the plural without, the
// masculine singular and plural accusatives twice (animate and inanimate).
QStringList fullDeclensionPlaces(const QString &extra = {})
{
    // Without extra the list has 26 places: six cases by three genders make 18 in the singular,
    // six more in the plural, and the doubled accusatives add one masculine and one plural place.
    QStringList list;
    const QString prefix = extra.isEmpty() ? QString() : extra + u' ';
    for (const QString &c : kCases) {
        for (const QString &g : kGenders) {
            if (c == QStringLiteral("accs") && g == QStringLiteral("masc")) {
                // The keys stand in alphabetical order, as place() writes them, because the places
                // are compared as whole texts.
                list << QStringLiteral("animacy=anim case=accs gender=masc number=sing") << QStringLiteral("animacy=inan case=accs gender=masc number=sing");
                continue;
            }
            list << QStringLiteral("case=%1 gender=%2 number=sing").arg(c, g);
        }
        if (c == QStringLiteral("accs"))
            list << QStringLiteral("animacy=anim case=accs number=plur") << QStringLiteral("animacy=inan case=accs number=plur");
        else
            list << QStringLiteral("case=%1 number=plur").arg(c);
    }
    if (!extra.isEmpty()) {
        // Cells of a participle carry its type, tense and voice too.
        for (QString &p : list) {
            // The prefix has to be sorted in among the cell's own parts: "tense=past
            // type=participle voice=pssv" and "case=nomn number=plur" together give "case=nomn
            // number=plur tense=past type=participle voice=pssv".
            QStringList parts = (prefix + p).split(u' ');
            parts.sort();
            p = parts.join(u' ');
        }
    }
    // places() sorts its result too, so the two lists can be compared with ==.
    list.sort();
    return list;
}

// The tests share one set of entries, parsed once, and only read it, so they can run in any order
// or alone.
class DictionaryDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so an unreadable file shows
        // up under its own name and not as a long row of missing entries.
        ASSERT_TRUE(data.unreadable.isEmpty()) << data.unreadable.join(u'\n').toStdString();
    }
    const Data &data = Data::get();
};

TEST_F(DictionaryDataTest, EveryEntryIsUsableWithAUniqueIdInItsFilesRangeAndAUniqueHeadword)
{
    // Both maps remember the file of each id and headword already seen, so the message for a
    // duplicate can name where the first one is.
    QHash<qint64, QString> ids;
    QHash<QString, QString> lemmas;
    for (const Entry &e : data.entries) {
        const QStringList problems = zt::DictionaryLexicon::entryProblems(e.json);
        EXPECT_TRUE(problems.isEmpty()) << e.where() << ": " << problems.join(QStringLiteral("; ")).toStdString();
        // The search finds its file for every entry, because e.file was copied from this same list
        // when the entry was read.
        const DataFile &file = *std::find_if(dataFiles().begin(), dataFiles().end(), [&](const DataFile &f) { return f.name == e.file; });
        // A missing id reads as 0, which lies in no file's range and so fails the next check.
        const qint64 id = e.json.value(QStringLiteral("id")).toInteger();
        EXPECT_TRUE(id >= file.firstId && id <= file.lastId) << e.where() << ": id " << id;
        EXPECT_FALSE(ids.contains(id)) << e.where() << ": id " << id << " also in " << ids.value(id).toStdString();
        ids.insert(id, e.file);
        // Compared in lower case, so two entries that differ only in a capital letter count as
        // duplicates.
        EXPECT_FALSE(lemmas.contains(e.lemma().toLower())) << e.where() << ": also in " << lemmas.value(e.lemma().toLower()).toStdString();
        lemmas.insert(e.lemma().toLower(), e.file);
        EXPECT_TRUE(file.kinds.contains(e.pos())) << e.where() << ": " << e.pos().toStdString() << " does not belong here";
        // byLemma and the partner links compare headwords exactly; a space at either end would
        // keep them from matching.
        EXPECT_EQ(e.lemma(), e.lemma().trimmed()) << e.where();
    }
}

// Which keys an entry of each kind must have, may have and must not have.
TEST_F(DictionaryDataTest, EachKindOfEntryHasItsKeysAndNoOthers)
{
    const QSet<QString> always{"id", "lemma", "pos", "tags", "partOfSpeech", "translation", "transcription", "examples"};
    const QSet<QString> optional{"content", "detail"};
    for (const Entry &e : data.entries) {
        // Each entry starts from the common keys, and the branches below widen the two sets by its
        // part of speech. A key may be required, allowed without being required, or out of place.
        QSet<QString> required = always;
        QSet<QString> allowed = always + optional;
        const QString pos = e.pos();
        // A sentence has neither root nor stem, and with only the common keys allowed it may not
        // bring them either; every other kind must have both.
        if (pos != QStringLiteral("sentence"))
            required += {"root", "stem"};
        if (pos == QStringLiteral("NOUN"))
            required += {"gender", "declension"};
        // Every adjective declines, the pronoun adjectives among the others too (мой, этот); only
        // рад, with its short forms alone, has no table the client takes.
        if (pos == QStringLiteral("ADJF") && (e.file == QStringLiteral("adjectives.json") || e.tags().contains(QStringLiteral("Apro"))))
            required.insert(QStringLiteral("declension"));
        // For these kinds a table is allowed without being required here; what it must hold when
        // it is there is checked in the tests of the tables.
        if (pos == QStringLiteral("NUMR") || pos == QStringLiteral("NPRO") || pos == QStringLiteral("ADJF"))
            allowed.insert(QStringLiteral("declension"));
        if (pos == QStringLiteral("INFN")) {
            required += {"aspect", "partner", "reflexive", "conjugation"};
            // A verb may lack its government here. The last test asks for it on at least four
            // fifths of the verbs.
            allowed.insert(QStringLiteral("caseRelations"));
        }
        if (pos == QStringLiteral("PREP"))
            required.insert(QStringLiteral("caseRelations"));
        if (pos == QStringLiteral("sentence"))
            required.insert(QStringLiteral("sentenceAnalysis"));
        // Has to come after all the branches, so that a key they made required is not reported as
        // out of place.
        allowed += required;
        // The two differences below give one failure per key, so a single run lists everything
        // missing from an entry and everything that does not belong.
        const QSet<QString> keys = keySet(e.json);
        for (const QString &key : required - keys)
            ADD_FAILURE() << e.where() << ": no " << key.toStdString();
        for (const QString &key : keys - allowed)
            ADD_FAILURE() << e.where() << ": " << key.toStdString() << " does not belong to a " << pos.toStdString();
        // Being present is not enough: a root or stem has to hold at least one Russian letter, so
        // an empty text fails.
        for (const char *key : {"root", "stem"})
            if (keys.contains(QLatin1String(key))) {
                EXPECT_TRUE(hasCyrillic(e.text(key))) << e.where() << ": " << key;
            }
    }
}

TEST_F(DictionaryDataTest, NounsAndVerbsCarryTheirGrammemes)
{
    // The label a noun shows for its gender tag. A noun tagged ms-f is labelled 阳性, the same as a
    // masculine one.
    const QHash<QString, QString> genderNames{{"masc", "阳性"}, {"femn", "阴性"}, {"neut", "中性"}, {"ms-f", "阳性"}};
    for (const Entry &e : data.entries) {
        const QSet<QString> tags = e.tags();
        if (e.pos() == QStringLiteral("NOUN")) {
            // Intersecting with the possible values and counting the result shows a missing tag
            // (0) as well as two that contradict each other (2).
            const QSet<QString> animacy = tags & QSet<QString>{"anim", "inan"};
            const QSet<QString> gender = tags & QSet<QString>{"masc", "femn", "neut", "ms-f"};
            EXPECT_EQ(animacy.size(), 1) << e.where();
            // Nothing may be left once the known tags are taken away. A tag that is new to the
            // nouns has to be added to this set first.
            EXPECT_TRUE((tags - QSet<QString>{"anim", "inan", "masc", "femn", "neut", "ms-f", "Sgtm", "Pltm", "Fixd"}).isEmpty()) << e.where();
            // A noun with Pltm is labelled 复数 whatever its gender; it may go without a gender tag
            // but must not have two.
            if (tags.contains(QStringLiteral("Pltm"))) {
                EXPECT_EQ(e.text("gender"), QStringLiteral("复数")) << e.where();
                EXPECT_LE(gender.size(), 1) << e.where();
            } else {
                // Fatal, because the next check dereferences begin(), which an empty set does not
                // have.
                ASSERT_EQ(gender.size(), 1) << e.where();
                EXPECT_EQ(e.text("gender"), genderNames.value(*gender.begin())) << e.where();
            }
            if (e.file == QStringLiteral("nouns-masculine.json")) {
                EXPECT_TRUE(tags.contains(QStringLiteral("masc")) || tags.contains(QStringLiteral("ms-f"))) << e.where();
            }
        }
        if (e.pos() == QStringLiteral("INFN")) {
            // The aspect is written twice in an entry, as a field and as a tag, and the two have
            // to agree. Together with the next check this fixes the field to impf or perf.
            EXPECT_TRUE(tags.contains(e.text("aspect"))) << e.where();
            EXPECT_EQ((tags & QSet<QString>{"impf", "perf"}).size(), 1) << e.where();
            EXPECT_EQ((tags & QSet<QString>{"tran", "intr"}).size(), 1) << e.where();
        }
    }
}

TEST_F(DictionaryDataTest, NounsDeclineInTheCellsTheirKindHas)
{
    for (const Entry *e : data.where([](const Entry &x) { return x.pos() == QStringLiteral("NOUN"); })) {
        const QSet<QString> tags = e->tags();
        const QJsonArray cells = e->list("declension");
        QStringList expected;
        // Builds 12 places, six cases by two numbers, less the six singular ones of a noun tagged
        // Pltm or the six plural ones of a noun tagged Sgtm.
        for (const char *number : {"sing", "plur"}) {
            if ((tags.contains("Pltm") && QByteArray(number) == "sing") || (tags.contains("Sgtm") && QByteArray(number) == "plur"))
                continue;
            for (const QString &c : kCases)
                expected << QStringLiteral("case=%1 number=%2").arg(c, QLatin1String(number));
        }
        expected.sort();
        // Second locatives and genitives are extra cells; doublets are second cells marked as variants.
        const QStringList main = places(cells, [](const QJsonObject &c) {
            return !c.value("variant").toBool() && c.value("case") != QStringLiteral("loc2") && c.value("case") != QStringLiteral("gen2");
        });
        // Since both lists keep duplicates, a second cell for the same case and number fails here
        // unless it is marked as a variant.
        EXPECT_EQ(main, expected) << e->where();
        // Collects the case and number of the cells already passed, so the order in the data
        // matters: a variant has to follow the cell it varies.
        QSet<QString> seen;
        for (const QJsonValue &value : cells) {
            const QJsonObject cell = value.toObject();
            const QString key = cell.value("case").toString() + u' ' + cell.value("number").toString();
            if (cell.value("variant").toBool()) {
                EXPECT_TRUE(seen.contains(key)) << e->where() << ": a variant before its cell " << key.toStdString();
            }
            seen.insert(key);
            // contains with a set asks for a subset: a cell may go without variant, but a key
            // outside these four fails.
            EXPECT_TRUE(QSet<QString>({"case", "number", "form", "variant"}).contains(keySet(cell)))
                << e->where() << ": " << place(cell).toStdString();
        }
        // The headword is the nominative singular, or the nominative plural for a noun that has no
        // singular.
        const QString nominative = tags.contains("Pltm") ? QStringLiteral("plur") : QStringLiteral("sing");
        for (const QJsonValue &cell : cells) {
            if (cell["case"] == QStringLiteral("nomn") && cell["number"] == nominative && !cell["variant"].toBool()) {
                EXPECT_EQ(cell["form"].toString(), e->lemma()) << e->where();
            }
            // Here every cell counts, whatever its case or number: an indeclinable noun repeats
            // its headword throughout.
            if (tags.contains("Fixd")) {
                EXPECT_EQ(cell["form"].toString(), e->lemma()) << e->where() << ": an indeclinable noun";
            }
        }
    }
}

TEST_F(DictionaryDataTest, AdjectivesDeclineByGenderWithAnimateAccusativesFirst)
{
    const QStringList expected = fullDeclensionPlaces();
    // Takes the pronominal adjectives of others.json along when they have a table; adjectives
    // without one are left out.
    for (const Entry *e : data.where([](const Entry &x) { return x.pos() == QStringLiteral("ADJF") && x.json.contains("declension"); })) {
        const QJsonArray cells = e->list("declension");
        // Short forms and degrees are filtered out before the comparison, because the expected
        // places describe full forms only. A flag that is absent reads as false.
        EXPECT_EQ(places(cells, [](const QJsonObject &c) { return !c.value("short").toBool() && !c.contains("degree"); }), expected)
            << e->where();
        QHash<QString, QString> forms;
        for (const QJsonValue &value : cells) {
            const QJsonObject cell = value.toObject();
            if (cell.contains("degree"))
                continue;
            // A short form has no case. The != works as an exclusive or: a singular one must name
            // its gender and a plural one must not, so a plural with a gender fails, and so does a
            // singular without one.
            if (cell.value("short").toBool()) {
                EXPECT_FALSE(cell.contains("case")) << e->where();
                EXPECT_TRUE(cell.contains("gender") != (cell.value("number") == QStringLiteral("plur"))) << e->where() << ": " << place(cell).toStdString();
                continue;
            }
            // Replacing inan by anim turns the place of an inanimate accusative into that of its
            // animate twin. The twin must be in forms already, which holds only if its cell was
            // read earlier.
            const QString key = place(cell);
            if (cell.value("animacy") == QStringLiteral("inan")) {
                EXPECT_TRUE(forms.contains(QString(key).replace("inan", "anim"))) << e->where() << ": the animate accusative does not come first";
            }
            forms.insert(place(cell), cell.value("form").toString());
        }
        EXPECT_EQ(forms.value("case=nomn gender=masc number=sing"), e->lemma()) << e->where();
        // The masculine singular and the plural have no accusative form of their own: the animate
        // one repeats the genitive, the inanimate one the nominative. For новый that is нового and
        // новый.
        EXPECT_EQ(forms.value("animacy=anim case=accs gender=masc number=sing"), forms.value("case=gent gender=masc number=sing")) << e->where();
        EXPECT_EQ(forms.value("animacy=inan case=accs gender=masc number=sing"), forms.value("case=nomn gender=masc number=sing")) << e->where();
        EXPECT_EQ(forms.value("animacy=anim case=accs number=plur"), forms.value("case=gent number=plur")) << e->where();
        EXPECT_EQ(forms.value("animacy=inan case=accs number=plur"), forms.value("case=nomn number=plur")) << e->where();
    }
}

// A qualitative adjective (one with short forms) has one comparative and its superlatives: the
// analytic самый + adjective first, a synthetic one beside it as a variant; a relative adjective
// (русский, летний) has neither.
TEST_F(DictionaryDataTest, QualitativeAdjectivesHaveTheirComparativeAndSuperlative)
{
    // Counts the adjectives that get through with degrees. The lower limit after the loop keeps
    // the test from passing on data where none has them.
    int qualitative = 0;
    for (const Entry *e : data.where([](const Entry &x) { return x.pos() == QStringLiteral("ADJF") && x.json.contains("declension"); })) {
        const QJsonArray cells = e->list("declension");
        // Short forms are the mark of a qualitative adjective here; the data has no field of its
        // own for it.
        const bool hasShort = std::any_of(cells.begin(), cells.end(), [](const QJsonValue &c) { return c["short"].toBool(); });
        QStringList comparatives;
        QStringList superlatives;
        for (const QJsonValue &value : cells) {
            const QJsonObject cell = value.toObject();
            const QString degree = cell.value("degree").toString();
            if (degree == QStringLiteral("COMP")) {
                // A comparative does not change with its noun, so its cell carries no case, gender
                // or number.
                EXPECT_FALSE(cell.contains("case") || cell.contains("gender") || cell.contains("number")) << e->where();
                // A second comparative is allowed when it is marked as a variant, so the limit of
                // one below counts main forms only.
                if (!cell.value("variant").toBool())
                    comparatives << cell.value("form").toString();
            } else if (degree == QStringLiteral("Supr")) {
                // place() would list these two flags as well. They differ from one superlative to
                // the next, so they come off a copy before the rest is compared.
                QJsonObject bare = cell;
                bare.remove(QStringLiteral("analytic"));
                bare.remove(QStringLiteral("variant"));
                EXPECT_EQ(place(bare), QStringLiteral("case=nomn degree=Supr gender=masc number=sing")) << e->where();
                superlatives << cell.value("form").toString();
                // Exactly one of the flags must be set: analytic on the form with самый, variant
                // on the one-word form. Neither flag fails, and so do both.
                EXPECT_NE(cell.value("analytic").toBool(), cell.value("variant").toBool()) << e->where() << ": " << place(cell).toStdString();
            } else {
                EXPECT_TRUE(degree.isEmpty()) << e->where() << ": degree " << degree.toStdString();
            }
        }
        if (!hasShort) {
            EXPECT_TRUE(comparatives.isEmpty() && superlatives.isEmpty()) << e->where() << ": a relative adjective has no degrees";
            continue;
        }
        // Degrees come together or not at all (возможный has no comparative in use).
        EXPECT_LE(comparatives.size(), 1) << e->where() << ": " << comparatives.join(u' ').toStdString();
        EXPECT_EQ(comparatives.isEmpty(), superlatives.isEmpty()) << e->where();
        // An adjective with short forms but no degrees is accepted, and it does not count towards
        // the minimum below.
        if (comparatives.isEmpty())
            continue;
        ++qualitative;
        // The list keeps the order of the cells, so this fixes both the wording of the analytic
        // superlative and its place before a synthetic one.
        EXPECT_EQ(superlatives.first(), QStringLiteral("самый ") + e->lemma()) << e->where();
    }
    EXPECT_GE(qualitative, 30);
    const Entry *good = data.byLemma(QStringLiteral("хороший"));
    // Fatal, because the entry is dereferenced in the loop below.
    ASSERT_NE(good, nullptr);
    QStringList forms;
    for (const QJsonValue &cell : good->list("declension"))
        if (cell.toObject().contains("degree"))
            forms << cell["form"].toString();
    // One adjective is spelled out in full, in the order of its cells: the comparative, the
    // superlative with самый, then the one-word variant.
    EXPECT_EQ(forms, (QStringList{"лучше", "самый хороший", "лучший"}));
}

TEST_F(DictionaryDataTest, NumeralsAndPronounsGiveEveryCellACaseAndANumber)
{
    for (const Entry *e : data.where([](const Entry &x) { return x.pos() == QStringLiteral("NUMR") || x.pos() == QStringLiteral("NPRO"); })) {
        // Collects the distinct cases of one table. Each case is also checked against kCases, so a
        // count of six means that all of them are there.
        QSet<QString> cases;
        for (const QJsonValue &cell : e->list("declension")) {
            EXPECT_TRUE(kCases.contains(cell["case"].toString())) << e->where() << ": " << place(cell.toObject()).toStdString();
            EXPECT_TRUE(cell["number"] == QStringLiteral("sing") || cell["number"] == QStringLiteral("plur")) << e->where();
            cases.insert(cell["case"].toString());
        }
        // A table is optional for these words, but one that exists must cover every case. Gender
        // and number are not asked to be complete, as these words differ in which of them they
        // have.
        if (!e->list("declension").isEmpty()) {
            EXPECT_EQ(cases.size(), kCases.size()) << e->where() << ": not every case";
        }
    }
}

TEST_F(DictionaryDataTest, VerbsConjugateInTheirPersonalPastAndImperativeCells)
{
    int fullyDeclined = 0;
    for (const Entry *e : data.where([](const Entry &x) { return x.pos() == QStringLiteral("INFN"); })) {
        const bool reflexive = e->json.value("reflexive").toBool();
        EXPECT_TRUE(e->json.value("reflexive").isBool()) << e->where();
        // The flag has to agree with the spelling of the infinitive, in both directions: ся or сь
        // at its end makes a verb reflexive.
        EXPECT_EQ(reflexive, e->lemma().endsWith(QStringLiteral("ся")) || e->lemma().endsWith(QStringLiteral("сь"))) << e->where();
        // Begins with a space because it is appended to the place texts below. The key voice sorts
        // after type, so appending it keeps the alphabetical order place() gives.
        const QString voice = reflexive ? QStringLiteral(" voice=rfle") : QString();
        const QJsonArray cells = e->list("conjugation");
        // Makes a filter for one cell type. The inner lambda keeps the bare pointer, which is
        // valid because the callers pass string literals.
        auto ofType = [](const char *type) {
            return [type](const QJsonObject &c) { return c.value("type") == QLatin1String(type); };
        };
        // The non-past in six person cells: the present, or a perfective's simple future written
        // as "pres"; быть, whose present is the one form есть, gives its future (буду…) as "futr".
        const QString nonPast = e->lemma() == QStringLiteral("быть") ? QStringLiteral("futr") : QStringLiteral("pres");
        // Twelve places in all: three persons in two numbers, then the past in three genders and
        // two numbers. The past plural is therefore written three times, once for each gender.
        QStringList personal;
        for (const char *number : {"sing", "plur"})
            for (const char *person : {"1per", "2per", "3per"})
                personal << QStringLiteral("number=%1 person=%2 tense=%3 type=conjugation").arg(QLatin1String(number), QLatin1String(person), nonPast) + voice;
        for (const char *number : {"sing", "plur"})
            for (const QString &g : kGenders)
                personal << QStringLiteral("gender=%1 number=%2 tense=past type=conjugation").arg(g, QLatin1String(number)) + voice;
        personal.sort();
        EXPECT_EQ(places(cells, ofType("conjugation")), personal) << e->where();

        // Keyed by gender and number run together, such as "femnplur". The Russian past plural
        // does not distinguish gender, so its three cells must hold one and the same form.
        QHash<QString, QString> past;
        for (const QJsonValue &cell : cells)
            if (cell["tense"] == QStringLiteral("past") && cell["type"] == QStringLiteral("conjugation"))
                past.insert(cell["gender"].toString() + cell["number"].toString(), cell["form"].toString());
        EXPECT_TRUE(past.value("mascplur") == past.value("femnplur") && past.value("mascplur") == past.value("neutplur")) << e->where();

        const QStringList imperative = places(cells, ofType("imperative"));
        // A verb may go without an imperative, but one that has it gives both numbers. plur stands
        // before sing because places() sorts.
        if (!imperative.isEmpty()) {
            EXPECT_EQ(imperative, (QStringList{"number=plur type=imperative" + voice, "number=sing type=imperative" + voice})) << e->where();
        }

        for (const QJsonValue &cell : cells) {
            const QString type = cell["type"].toString();
            EXPECT_TRUE(QStringList({"conjugation", "imperative", "gerund", "participle"}).contains(type)) << e->where();
            // The gerund repeats the aspect of its verb, so the two must not drift apart.
            if (type == QStringLiteral("gerund")) {
                EXPECT_EQ(cell["aspect"].toString(), e->text("aspect")) << e->where();
            }
        }

        // Participles: each declined in full, or given by its nominative masculine singular alone.
        QMap<QString, QJsonArray> participles;
        // Groups the full participle cells by tense and voice, such as "past pssv"; operator[]
        // starts an empty array for a new group. Short forms stay out and are checked on their own
        // below.
        for (const QJsonValue &cell : cells)
            if (cell["type"] == QStringLiteral("participle") && !cell["short"].toBool())
                participles[cell["tense"].toString() + u' ' + cell["voice"].toString()].append(cell);
        bool full = false;
        for (auto it = participles.begin(); it != participles.end(); ++it) {
            // The key was joined with a space, so the split gives at least two parts even where a
            // cell lacks its tense or voice.
            const QStringList parts = it.key().split(u' ');
            const QString extra = QStringLiteral("tense=%1 type=participle voice=%2").arg(parts[0], parts[1]);
            // A single cell must be the nominative masculine singular. Any larger number has to be
            // the complete table of 26 places, so a table that is only partly written fails.
            if (it->size() == 1) {
                EXPECT_EQ(places(*it), QStringList{"case=nomn gender=masc number=sing " + extra}) << e->where() << it.key().toStdString();
                continue;
            }
            full = true;
            EXPECT_EQ(places(*it), fullDeclensionPlaces(extra)) << e->where() << " " << it.key().toStdString();
        }
        // Short forms belong to the past passive participle, which has all four of them.
        QStringList shortPlaces;
        for (const QJsonValue &cell : cells)
            if (cell["short"].toBool()) {
                // This looks at every cell with the short flag, whatever its type, so a short form
                // attached to anything but the past passive participle is reported.
                EXPECT_TRUE(cell["type"] == QStringLiteral("participle") && cell["voice"] == QStringLiteral("pssv")
                            && cell["tense"] == QStringLiteral("past") && !cell.toObject().contains("case"))
                    << e->where() << ": " << place(cell.toObject()).toStdString();
                // A singular form is named by its gender and the plural by its number, which gives
                // the four names compared below.
                shortPlaces << (cell["number"] == QStringLiteral("plur") ? QStringLiteral("plur") : cell["gender"].toString());
            }
        if (participles.contains(QStringLiteral("past pssv"))) {
            shortPlaces.sort();
            EXPECT_EQ(shortPlaces, (QStringList{"femn", "masc", "neut", "plur"})) << e->where() << ": short forms of its past passive participle";
        }
        // Counts verbs and not participles: one participle declined in full is enough for its
        // verb.
        fullyDeclined += full ? 1 : 0;
    }
    EXPECT_GE(fullyDeclined, 20);
}

// быть: the future labelled as the future (no буду in a present row), the past and the imperative.
TEST_F(DictionaryDataTest, ToBeGivesItsFuturePastAndImperative)
{
    const Entry *e = data.byLemma(QStringLiteral("быть"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text("aspect"), QStringLiteral("impf"));
    // быть has no aspect partner, and it stands in the list of such verbs in the test of the pairs
    // too.
    EXPECT_EQ(e->text("partner"), QString());
    QMap<QString, QString> forms;
    for (const QJsonValue &value : e->list("conjugation")) {
        const QJsonObject cell = value.toObject();
        // Gerunds and participles are not part of the table spelled out below; the general verb
        // test covers them.
        if (cell["type"] == QStringLiteral("gerund") || cell["type"] == QStringLiteral("participle"))
            continue;
        EXPECT_NE(cell["tense"].toString(), QStringLiteral("pres")) << cell["form"].toString().toStdString();
        forms.insert(place(cell), cell["form"].toString());
    }
    // The keys are written as place() gives them, in alphabetical order of their names: number,
    // person, tense, type. Comparing the whole map shows a missing, an additional and a wrong form
    // at once.
    const QMap<QString, QString> expected{
        {"number=sing person=1per tense=futr type=conjugation", "буду"},
        {"number=sing person=2per tense=futr type=conjugation", "будешь"},
        {"number=sing person=3per tense=futr type=conjugation", "будет"},
        {"number=plur person=1per tense=futr type=conjugation", "будем"},
        {"number=plur person=2per tense=futr type=conjugation", "будете"},
        {"number=plur person=3per tense=futr type=conjugation", "будут"},
        {"gender=masc number=sing tense=past type=conjugation", "был"},
        {"gender=femn number=sing tense=past type=conjugation", "была"},
        {"gender=neut number=sing tense=past type=conjugation", "было"},
        {"gender=masc number=plur tense=past type=conjugation", "были"},
        {"gender=femn number=plur tense=past type=conjugation", "были"},
        {"gender=neut number=plur tense=past type=conjugation", "были"},
        {"number=sing type=imperative", "будь"},
        {"number=plur type=imperative", "будьте"},
    };
    EXPECT_EQ(forms, expected);
}

TEST_F(DictionaryDataTest, AspectPartnersArePairedBothWays)
{
    const QList<const Entry *> verbs = data.where([](const Entry &x) { return x.pos() == QStringLiteral("INFN"); });
    int reflexive = 0;
    // Verbs of one aspect only (знать, стоить, ходить) have no partner; every other names one.
    const QSet<QString> oneAspect{"быть", "знать", "помнить", "стоить", "ходить", "ездить"};
    for (const Entry *verb : verbs) {
        reflexive += verb->json.value("reflexive").toBool() ? 1 : 0;
        // text() gives an empty text for a missing partner as well as for an empty one, so the
        // type is checked first to tell the two apart.
        EXPECT_TRUE(verb->json.value("partner").isString()) << verb->where();
        // These verbs must state an empty partner, and the checks of a pair do not apply to them.
        // A new verb without a partner has to be added to the set above.
        if (oneAspect.contains(verb->lemma())) {
            EXPECT_TRUE(verb->text("partner").isEmpty()) << verb->where();
            continue;
        }
        const Entry *partner = data.byLemma(verb->text("partner"));
        // Fatal, because the checks that follow read the partner's entry.
        ASSERT_NE(partner, nullptr) << verb->where() << ": no entry " << verb->text("partner").toStdString();
        EXPECT_EQ(partner->pos(), QStringLiteral("INFN")) << verb->where();
        // The partner has to name this verb back. As it has only one partner field, no two verbs
        // can share a partner without one of them failing.
        EXPECT_EQ(partner->text("partner"), verb->lemma()) << verb->where();
        EXPECT_NE(partner->text("aspect"), verb->text("aspect")) << verb->where();
        EXPECT_TRUE(verb->text("aspect") == QStringLiteral("impf") || verb->text("aspect") == QStringLiteral("perf")) << verb->where();
        EXPECT_EQ(partner->file, verb->file) << verb->where() << ": a pair lies in one file";
    }
    // The two limits keep the loop from passing on an empty or much reduced list of verbs.
    EXPECT_GE(verbs.size(), 80);
    EXPECT_GE(reflexive, 10);
}

// The transitivity tag (及物/不及物 on the look-up card) agrees with what the entry itself teaches:
// a verb that takes a plain accusative object is transitive (an accusative of time, поспать час,
// is no object); one that governs nothing but a bare genitive, dative or instrumental (достигать
// цели, нравиться другу, работать врачом) takes no direct object; and aspect partners that teach
// the same government carry the same tag (плакать and заплакать, советовать and посоветовать
// кому + infinitive), as does an inceptive за- perfective and its partner.
TEST_F(DictionaryDataTest, TransitivityAgreesWithTheVerbsOwnGovernment)
{
    const auto transitive = [](const Entry &verb) { return verb.tags().contains(QStringLiteral("tran")); };
    // Sorted, so that two partners listing the same government in a different order still compare
    // as equal.
    const auto governments = [](const Entry &verb) {
        QStringList all;
        for (const QJsonValue &relation : verb.list("caseRelations"))
            all << relation[u"caseDescription"].toString();
        all.sort();
        return all;
    };
    // Matches a description that is nothing but a bare second, third or fifth case with a note in
    // full-width brackets. One with a preposition, such as на + 第四格, does not match and says
    // nothing about a direct object.
    static const QRegularExpression bareOblique(QStringLiteral("^接第[二三五]格（[^）]*）$"));
    for (const Entry *verb : data.where([](const Entry &x) { return x.pos() == QStringLiteral("INFN"); })) {
        const QStringList governed = governments(*verb);
        for (const QString &description : governed) {
            // Only a description that begins with the fourth case is a plain accusative. One that
            // mentions 时间 is an accusative of time and proves nothing either way.
            if (description.startsWith(u"接第四格") && !description.contains(u"时间"))
                EXPECT_TRUE(transitive(*verb)) << verb->where() << ": " << description.toStdString();
        }
        // The check for an empty list is needed because all_of is true on one: a verb that states
        // no government would otherwise have to be intransitive.
        if (!governed.isEmpty()
            && std::all_of(governed.cbegin(), governed.cend(), [](const QString &d) { return bareOblique.match(d).hasMatch(); }))
            EXPECT_FALSE(transitive(*verb)) << verb->where() << ": governs " << governed.join(u'/').toStdString();
        const QString partnerLemma = verb->text("partner");
        // A verb without a partner is left out of the comparisons below. A partner that is named
        // but has no entry is left out too; the test of the aspect pairs reports it.
        const Entry *partner = partnerLemma.isEmpty() ? nullptr : data.byLemma(partnerLemma);
        if (!partner)
            continue;
        // Compares spellings: заплакать is за + плакать, so the pair must agree even if its
        // entries describe their government differently.
        if (verb->lemma() == QStringLiteral("за") + partnerLemma)
            EXPECT_EQ(transitive(*verb), transitive(*partner)) << verb->where();
        // Two empty lists would be equal as well, so the first condition keeps pairs that state no
        // government from being forced to agree.
        if (!governed.isEmpty() && governed == governments(*partner))
            EXPECT_EQ(transitive(*verb), transitive(*partner)) << verb->where() << " and " << partnerLemma.toStdString()
                                                               << " teach one government";
    }
}

TEST_F(DictionaryDataTest, TheLexiconHasTheEntriesItPromises)
{
    const auto count = [&](const std::function<bool(const Entry &)> &accepts) { return data.where(accepts).size(); };
    // Lower limits only: entries can be added freely, while a larger loss shows up here even if
    // each remaining entry is well formed.
    EXPECT_GE(data.entries.size(), 300);
    EXPECT_GE(count([](const Entry &e) { return e.pos() == QStringLiteral("NOUN"); }), 130);
    EXPECT_GE(count([](const Entry &e) { return e.file == QStringLiteral("adjectives.json"); }), 50);
    EXPECT_GE(count([](const Entry &e) { return e.json.contains("caseRelations"); }), 40);
    EXPECT_GE(count([](const Entry &e) { return e.pos() == QStringLiteral("sentence"); }), 10);
    EXPECT_GE(count([](const Entry &e) { return e.json.contains("detail"); }), 60);
    // Everyday words are named one by one, because the counts above would not notice the loss of
    // any single one.
    for (const char *word : {"привет", "спасибо", "здравствуйте", "до свидания", "извините", "пожалуйста", "хорошо", "медведь",
                             "любовь", "друг", "книга", "идти", "читать", "новый"})
        EXPECT_NE(data.byLemma(QString::fromUtf8(word)), nullptr) << word;
}

TEST_F(DictionaryDataTest, TranscriptionsAreBracketedIpa)
{
    // Two shapes are allowed: one pair of brackets with no bracket inside, or a double pair
    // followed by the number of a syllable, such as 第2个音节.
    static const QRegularExpression single(QStringLiteral("^\\[[^\\[\\]]+\\]$"));
    static const QRegularExpression doubled(QStringLiteral("^\\[\\[[^\\[\\]]+\\]\\] 第\\d+个音节$"));
    for (const Entry &e : data.entries) {
        const QString t = e.text("transcription");
        EXPECT_TRUE(single.match(t).hasMatch() || doubled.match(t).hasMatch()) << e.where() << ": " << t.toStdString();
        // Cyrillic а, е and о look just like the Latin letters used in the transcription, so a
        // letter of the wrong script is hard to spot by eye.
        EXPECT_FALSE(hasCyrillic(t)) << e.where() << ": " << t.toStdString();
    }
}

// The transcriptions follow one broad notation: ы is ɨ, ч ц щ are t͡ɕ t͡s ɕː, ж ш stay hard,
// a softened consonant carries ʲ, every stressed word has one mark before a full vowel, unstressed
// vowels are reduced (ɐ ə ɪ ʊ), a word ends voiceless, and a hard consonant never stands before
// i or e (e after a hard consonant is ɛ). Each vowel letter gives one vowel sound.
TEST_F(DictionaryDataTest, TranscriptionsFollowOneNotation)
{
    // Takes the text inside the brackets for both shapes: a second opening bracket is skipped, and
    // the capture ends at the first closing one.
    static const QRegularExpression bracketed(QStringLiteral("^\\[\\[?([^\\[\\]]+)\\]"));
    static const QString allowed = QStringLiteral("abdefijklmnoprstuvxzɡɐəɪʊɨɛɵæʉʂʐɕʲːˈ\u0361 ");
    static const QString vowels = QStringLiteral("aeiouɨɐəɪʊɛɵæʉ");
    // The vowels without ɐ, ə, ɪ and ʊ. Those four are the reduced ones, which must not carry the
    // stress.
    static const QString fullVowels = QStringLiteral("aeiouɨɛɵæʉ");
    static const QString vowelLetters = QStringLiteral("аеёиоуыэюя");
    static const QRegularExpression finalVoiced(QStringLiteral("[bdɡvzʐ]ʲ?$"));
    // ʂ, ʐ and t͡s stay hard, while t͡ɕ, ɕ and j are soft by themselves, so the softness mark ʲ is
    // wrong after all of them.
    static const QRegularExpression softenedHard(QStringLiteral("ʂʲ|ʐʲ|t\u0361sʲ|t\u0361ɕʲ|ɕʲ|jʲ"));
    static const QRegularExpression iAfterHard(QStringLiteral("(?:ʂ|ʐ|t\u0361s)[iɪ]"));
    // Finds a consonant directly before i or e. A softened one has ʲ in between and does not
    // match: "te" is reported and "tʲe" passes.
    static const QRegularExpression hardBeforeFront(QStringLiteral("[bdfɡklmnprstvxz][ie]"));
    // Finds a t followed by ɕ, ʃ or s without the tie bar. A t before a softened sʲ is let through
    // as two separate sounds.
    static const QRegularExpression untiedAffricate(QStringLiteral("t(?:ɕ|ʃ|s(?!ʲ))"));
    const auto countOf = [](const QString &text, const QString &set) {
        return std::count_if(text.begin(), text.end(), [&](QChar c) { return set.contains(c); });
    };
    for (const Entry &e : data.entries) {
        const QString ipa = bracketed.match(e.text("transcription")).captured(1);
        const QString lemma = e.lemma().toLower();
        const std::string where = e.where() + ": " + ipa.toStdString();
        // Fatal, because the remaining checks need a text: a transcription without the expected
        // brackets gives an empty one.
        ASSERT_FALSE(ipa.isEmpty()) << where;
        for (const QChar c : ipa)
            EXPECT_TRUE(allowed.contains(c)) << where << " (" << QString(c).toStdString() << ")";
        // One vowel sound for each vowel letter: метод has е and о, and its transcription
        // [ˈmʲetət] has e and ə.
        EXPECT_EQ(countOf(ipa, vowels), countOf(lemma, vowelLetters)) << where;
        EXPECT_FALSE(softenedHard.match(ipa).hasMatch()) << where;
        EXPECT_FALSE(iAfterHard.match(ipa).hasMatch()) << where;
        EXPECT_FALSE(hardBeforeFront.match(ipa).hasMatch()) << where;
        EXPECT_FALSE(untiedAffricate.match(ipa).hasMatch()) << where;
        const QStringList words = ipa.split(u' ');
        // Words without a vowel letter, such as the prepositions в and с, have no syllable to
        // stress and may keep a voiced sound at the end, so both rules pass them by.
        if (countOf(lemma, vowelLetters) > 0) {
            EXPECT_FALSE(finalVoiced.match(words.last()).hasMatch()) << where;
            EXPECT_GE(ipa.count(u'ˈ'), 1) << where;
        }
        // A phrase can have one stress per word, so only a headword without a space is held to
        // exactly one mark.
        if (!lemma.contains(u' ') && countOf(lemma, vowelLetters) > 0)
            EXPECT_EQ(ipa.count(u'ˈ'), 1) << where;
        for (const QString &word : words) {
            // In a phrase a word such as a preposition may go without a stress; the checks of the
            // stressed vowel have nothing to hold on to there.
            if (!word.contains(u'ˈ'))
                continue;
            EXPECT_EQ(word.count(u'ˈ'), 1) << where;
            qsizetype stressed = word.indexOf(u'ˈ');
            // The mark stands before the stressed syllable and not right before its vowel, so
            // consonants are stepped over: in [ˈmʲetət] the m and the ʲ, until e is reached.
            while (stressed < word.size() && !vowels.contains(word[stressed]))
                ++stressed;
            // Fatal, because word is indexed at this position next; a mark with no vowel after it
            // would run past the end.
            ASSERT_LT(stressed, word.size()) << where;
            EXPECT_TRUE(fullVowels.contains(word[stressed])) << where;
            if (!lemma.contains(u' ') && lemma.contains(u'ё'))
                EXPECT_TRUE(word[stressed] == u'ɵ' || word[stressed] == u'o') << where << " (ё is stressed)";
            // Outside the stressed syllable only reduced vowels, ɨ, e and ɛ; an o after a
            // vowel at the end stays (радио).
            for (qsizetype i = 0; i < word.size(); ++i) {
                // Steps over the stressed vowel and over everything that may stand unstressed. The
                // full vowels e, ɨ and ɛ are missing from the set because they are allowed there.
                if (i == stressed || !QStringLiteral("aouiæɵʉ").contains(word[i]))
                    continue;
                const bool finalAfterVowel = word[i] == u'o' && i == word.size() - 1 && i > 0 && vowels.contains(word[i - 1]);
                EXPECT_TRUE(finalAfterVowel) << where << " (unstressed " << QString(word[i]).toStdString() << ")";
            }
        }
    }
}

// Russian and Chinese pairs: the examples, expressions, contexts and case-government examples.
TEST_F(DictionaryDataTest, ExamplesAndDetailsHaveTheirShape)
{
    // Checks one list of pairs: between least and most items, both limits included, each with a
    // Russian and a Chinese text. The name in what goes into the messages, since one entry has
    // several such lists.
    const auto pairs = [](const Entry &e, const QJsonValue &list, int least, int most, const char *what) {
        const QJsonArray items = list.toArray();
        EXPECT_TRUE(list.isArray() && items.size() >= least && items.size() <= most) << e.where() << ": " << what << " " << items.size();
        for (const QJsonValue &item : items) {
            const QString russian = item["russian"].toString();
            const QString chinese = item["chinese"].toString();
            EXPECT_TRUE(hasCyrillic(russian) && !hasCjk(russian)) << e.where() << ": " << what << " " << russian.toStdString();
            EXPECT_TRUE(hasCjk(chinese) && !hasLatin(chinese)) << e.where() << ": " << what << " " << chinese.toStdString();
            // Both texts were checked for content above, so a size of 2 means that the item has no
            // further key.
            EXPECT_EQ(item.toObject().size(), 2) << e.where() << ": " << what;
        }
    };
    const QSet<QString> detailKeys{"expressions", "contexts", "synonyms", "antonyms", "word_family", "etymology", "cultural_notes", "ai_explanation"};
    for (const Entry &e : data.entries) {
        pairs(e, e.json.value("examples"), 2, 2, "examples");
        if (e.json.contains("detail")) {
            const QJsonObject detail = e.json.value("detail").toObject();
            // detail is optional, but an entry that has it must give all eight keys and no others.
            EXPECT_EQ(keySet(detail), detailKeys) << e.where();
            pairs(e, detail.value("expressions"), 2, 3, "expressions");
            pairs(e, detail.value("contexts"), 2, 3, "contexts");
            // These lists may be empty, as not every word has an antonym; only the words they do
            // hold are checked.
            for (const char *key : {"synonyms", "antonyms", "word_family"}) {
                EXPECT_TRUE(detail.value(QLatin1String(key)).isArray()) << e.where() << ": " << key;
                for (const QJsonValue &word : detail.value(QLatin1String(key)).toArray())
                    EXPECT_TRUE(hasCyrillic(word.toString()) && !hasCjk(word.toString())) << e.where() << ": " << key;
            }
            for (const char *key : {"etymology", "cultural_notes"})
                EXPECT_TRUE(hasCjk(detail.value(QLatin1String(key)).toString())) << e.where() << ": " << key;
            const QJsonObject explanation = detail.value("ai_explanation").toObject();
            // keys() gives the names in sorted order, so the expected list is written
            // alphabetically.
            EXPECT_EQ(explanation.keys(), (QStringList{"common_mistakes", "detailed_meaning", "learning_tips", "usage_guide"})) << e.where();
            for (const QJsonValue &text : explanation)
                EXPECT_TRUE(hasCjk(text.toString())) << e.where() << ": ai_explanation";
        }
        // list() gives an empty array for an entry without this key, so the loop needs no check of
        // its own.
        for (const QJsonValue &relation : e.list("caseRelations")) {
            EXPECT_TRUE(hasCjk(relation["caseDescription"].toString()) && !hasLatin(relation["caseDescription"].toString())) << e.where();
            EXPECT_TRUE(hasCjk(relation["meaning"].toString()) && !hasLatin(relation["meaning"].toString())) << e.where();
            pairs(e, relation["examples"], 1, 2, "caseRelations examples");
        }
        // The loop above passes silently over an empty array. Here the key, once present, must
        // hold one to three relations.
        if (e.json.contains("caseRelations")) {
            EXPECT_TRUE(e.list("caseRelations").size() >= 1 && e.list("caseRelations").size() <= 3) << e.where();
        }
        if (e.json.contains("sentenceAnalysis")) {
            const QJsonObject analysis = e.json.value("sentenceAnalysis").toObject();
            for (const char *key : {"direct_translation", "grammar_analysis", "structure"})
                EXPECT_TRUE(hasCjk(analysis.value(QLatin1String(key)).toString())) << e.where() << ": " << key;
            // May be empty for a sentence without idioms, so only its type is checked.
            EXPECT_TRUE(analysis.value("idioms_explained").isArray()) << e.where();
        }
    }
}

// The two examples of an entry are two sentences, not one sentence twice with a word changed:
// compared by their words' first four letters (so the forms of a word count as one), they share
// less than half of all and less than three quarters of the shorter one's.
TEST_F(DictionaryDataTest, AnEntrysTwoExamplesAreDifferentSentences)
{
    static const QRegularExpression word(QStringLiteral("[а-яё]+"));
    // Cutting to four letters makes книга and книгу the same stem, книг, so a mere change of case
    // does not make two sentences look different. A stem that occurs twice in a sentence counts
    // once.
    const auto stems = [](const QString &text) {
        QSet<QString> set;
        for (auto it = word.globalMatch(text.toLower()); it.hasNext();)
            set.insert(it.next().captured().left(4));
        return set;
    };
    for (const Entry &e : data.entries) {
        const QJsonArray examples = e.list("examples");
        // A wrong number of examples is reported by the test of their shape; here it would only
        // leave nothing to compare.
        if (examples.size() != 2)
            continue;
        const QSet<QString> first = stems(examples[0]["russian"].toString());
        const QSet<QString> second = stems(examples[1]["russian"].toString());
        // intersect and unite change the set they are called on, so each works on a copy and first
        // stays whole for the size taken below.
        const qsizetype shared = QSet<QString>(first).intersect(second).size();
        const qsizetype all = QSet<QString>(first).unite(second).size();
        const qsizetype shorter = std::min(first.size(), second.size());
        const std::string pair = e.where() + ": " + examples[0]["russian"].toString().toStdString() + " | " +
                                 examples[1]["russian"].toString().toStdString();
        // Less than half, written without division. Sentences of 5 and 6 stems that share 3 have 8
        // in all, and 6 < 8 passes; sharing 4 leaves 7 in all, and 8 < 7 fails.
        EXPECT_LT(2 * shared, all) << pair;
        // With 3 stems in the shorter sentence, 2 shared ones pass (8 < 9) and 3 fail (12 < 9).
        // Very short sentences are excused: with a single stem, one shared word would fail already
        // (4 < 3).
        if (shorter >= 3)
            EXPECT_LT(4 * shared, 3 * shorter) << pair;
        EXPECT_NE(examples[0]["chinese"].toString(), examples[1]["chinese"].toString()) << pair;
    }
}

// An example shows the word in one of its authored forms. Pronouns and pronominal adjectives
// without a table of their own are left out: their other forms are not written here.
TEST_F(DictionaryDataTest, ExamplesUseTheWordInOneOfItsForms)
{
    // Keeps a word with hyphens in one piece, so its parts are not mistaken for words of their
    // own.
    static const QRegularExpression word(QStringLiteral("[а-яё]+(?:-[а-яё]+)*"));
    for (const Entry &e : data.entries) {
        const bool declinesElsewhere = QSet<QString>{"NPRO", "ADJF", "NUMR"}.contains(e.pos()) && !e.json.contains("declension");
        // A sentence entry has no forms: its headword is the whole sentence, and its examples need
        // not repeat it.
        if (e.pos() == QStringLiteral("sentence") || declinesElsewhere)
            continue;
        // Starts with the headword, so that words without any table, such as adverbs, are still
        // looked for.
        QSet<QString> forms{e.lemma().toLower()};
        for (const char *key : {"declension", "conjugation"})
            for (const QJsonValue &cell : e.list(key))
                forms.insert(cell["form"].toString().toLower());
        for (const QJsonValue &example : e.list("examples")) {
            const QString text = example["russian"].toString().toLower();
            QSet<QString> words;
            for (auto it = word.globalMatch(text); it.hasNext();)
                words.insert(it.next().captured());
            const bool uses = std::any_of(forms.begin(), forms.end(), [&](const QString &form) {
                // A form of several words, such as самый хороший, cannot be in the set of single
                // words, so it is searched for in the text. A single word is compared whole, which
                // keeps a short form from being found inside a longer word.
                return form.contains(u' ') ? text.contains(form) : words.contains(form);
            });
            EXPECT_TRUE(uses) << e.where() << ": " << example["russian"].toString().toStdString();
        }
    }
}

TEST_F(DictionaryDataTest, ChineseTextsAreChineseWithoutLatinLetters)
{
    for (const Entry &e : data.entries) {
        // Each text needs at least one Chinese character and no Latin or Russian letter; digits
        // and punctuation are not restricted by this check.
        for (const char *key : {"translation", "partOfSpeech"}) {
            const QString text = e.text(key);
            EXPECT_TRUE(hasCjk(text) && !hasLatin(text) && !hasCyrillic(text)) << e.where() << ": " << key << " " << text.toStdString();
        }
        EXPECT_FALSE(e.text("translation").contains(u';')) << e.where() << ": senses are separated by the full-width semicolon";
    }
}

// Every form, related word and Russian word of the examples is a word hunspell's Russian
// dictionary knows, but for the reviewed exceptions below.
TEST_F(DictionaryDataTest, EveryFormAndExampleWordIsSpelledRight)
{
    // Reviewed: correct words that hunspell's dictionary lacks (passive present participles, the
    // genitive plurals утр and чаёв, неубитого of the proverb, банкомат, the short forms увиден,
    // определёнен and дёшев, the personal forms of ухудшаться and ухудшиться).
    const QSet<QString> exceptions{"слушаемый", "спрашиваемый", "строимый", "утр", "чаёв", "неубитого",
                                   "банкомат", "Банкомат", "банкомата", "банкомате", "банкоматом", "банкомату",
                                   "увиден", "увидена", "увидено", "увидены", "определёнен",
                                   "ухудшаюсь", "ухудшаешься", "ухудшаемся", "ухудшаетесь",
                                   "ухудшусь", "ухудшишься", "ухудшимся", "ухудшитесь",
                                   // the short masculine of дешёвый (hunspell has only дешёв)
                                   "дёшев"};
    // Unlike the patterns in the tests above, this one keeps capitals, and the words go to the
    // check as they are written. That is why банкомат stands among the exceptions in both
    // spellings.
    static const QRegularExpression word(QStringLiteral("[а-яёА-ЯЁ]+(?:-[а-яёА-ЯЁ]+)*"));
    // A set, so a word that occurs in many entries is checked once. The price is that a failure
    // names the word without its entry.
    QSet<QString> words;
    const auto collect = [&](const QString &text) {
        for (auto it = word.globalMatch(text); it.hasNext();)
            words.insert(it.next().captured());
    };
    for (const Entry &e : data.entries) {
        collect(e.lemma());
        for (const char *key : {"declension", "conjugation"}) {
            for (const QJsonValue &cell : e.list(key)) {
                // Colloquial gerunds (прочитавши) are not in hunspell's dictionary: their shape is checked instead.
                if (cell["type"] == QStringLiteral("gerund") && cell["variant"].toBool()) {
                    const QString form = cell["form"].toString();
                    EXPECT_TRUE(form.endsWith(QStringLiteral("вши")) || form.endsWith(QStringLiteral("вшись"))) << e.where() << ": " << form.toStdString();
                    // Leaves out just this one cell; the plain gerund and all other forms of the
                    // verb are still collected.
                    continue;
                }
                collect(cell["form"].toString());
            }
        }
        // Empty for an entry without detail, and the lists read from it are then empty too, so no
        // further checks are needed below.
        const QJsonObject detail = e.json.value("detail").toObject();
        for (const QJsonValue &list : {e.json.value("examples"), detail.value("expressions"), detail.value("contexts")})
            for (const QJsonValue &item : list.toArray())
                collect(item["russian"].toString());
        for (const char *key : {"synonyms", "antonyms", "word_family"})
            for (const QJsonValue &related : detail.value(QLatin1String(key)).toArray())
                collect(related.toString());
        for (const QJsonValue &relation : e.list("caseRelations"))
            for (const QJsonValue &item : relation["examples"].toArray())
                collect(item["russian"].toString());
    }
    const zt::SpellingCheck check = zt::checkRussianSpelling(words, exceptions);
    // When the check cannot run on this machine, unavailable holds the reason and the test is
    // skipped. A skipped run says nothing about the spelling.
    if (!check.unavailable.isEmpty())
        GTEST_SKIP() << check.unavailable.toStdString();
    EXPECT_TRUE(check.unknown.isEmpty()) << check.unknown.join(u' ').toStdString();
}

} // namespace

namespace {

// Walks a JSON value to any depth and gathers the texts that hold a Chinese character. Keys are
// not looked at, and numbers, flags and null give nothing, so new fields in the data are covered
// without a change here.
QStringList chineseTexts(const QJsonValue &value)
{
    QStringList texts;
    if (value.isString()) {
        if (hasCjk(value.toString()))
            texts << value.toString();
    } else if (value.isArray()) {
        for (const QJsonValue &item : value.toArray())
            texts += chineseTexts(item);
    } else if (value.isObject()) {
        for (const QJsonValue &item : value.toObject())
            texts += chineseTexts(item);
    }
    return texts;
}

// The words the grammar course's quest and the word books teach, each with where it comes from:
// every headword of the word books and every one-word example of the quest's knowledge points.
QMap<QString, QString> taughtWords()
{
    // Maps each word to its source. insert replaces an earlier value, so a word found in both
    // places is reported under the quest.
    QMap<QString, QString> words;
    QFile books(QStringLiteral(":/backend-data/vocabulary/words.json"));
    // A source that cannot be opened merely contributes no words. The lower limit in the test that
    // calls this is what notices a large loss.
    if (books.open(QIODevice::ReadOnly)) {
        const QJsonObject byBook = QJsonDocument::fromJson(books.readAll()).object();
        for (const QJsonValue &book : byBook)
            for (const QJsonValue &word : book.toArray())
                words.insert(word["word"].toString().trimmed(), QStringLiteral("word books"));
    }
    // Searches the quest's C++ sources as plain text for calls of the form example("слово", with a
    // single Russian word as first argument. An example of several words does not match, and
    // neither would a call written in another way.
    static const QRegularExpression example(QStringLiteral("example\\(\"([А-Яа-яЁё-]+)\","));
    // Read from the source tree while the test runs, so that folder has to be present on the
    // machine.
    const QDir providers(QString::fromUtf8(zorkamoSourceDir()) + QStringLiteral("/app/modules/quest/data/providers"));
    for (const QString &name : providers.entryList({QStringLiteral("*.cpp")})) {
        // The alphabet levels teach letters and syllables (ма, мя), not words.
        if (name.startsWith(QStringLiteral("alphabet")))
            continue;
        QFile source(providers.filePath(name));
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(source.readAll());
        for (auto it = example.globalMatch(text); it.hasNext();)
            words.insert(it.next().captured(1), QStringLiteral("quest ") + name);
    }
    return words;
}

} // namespace

// Every Chinese text of the data is Simplified Chinese: OpenCC's Traditional-to-Simplified
// conversion leaves it as it is.
TEST_F(DictionaryDataTest, ChineseTextsAreSimplified)
{
    QStringList texts;
    // Grows in step with texts, one element per line, so that index i names the entry a line came
    // from.
    QStringList where;
    for (const Entry &e : data.entries) {
        for (const QString &text : chineseTexts(e.json)) {
            // Split at line breaks so that each element is a single line; the results are matched
            // with their originals by position.
            for (const QString &line : text.split(u'\n')) {
                texts << line;
                where << QString::fromStdString(e.where());
            }
        }
    }
    // Guards against a walk that gathers little or nothing and would let the comparison pass.
    ASSERT_GT(texts.size(), 3000);
    const zt::Conversion conversion = zt::simplifiedByOpenCc(texts);
    if (!conversion.unavailable.isEmpty())
        GTEST_SKIP() << conversion.unavailable.toStdString();
    // Fatal, because the loop reads converted at the positions of texts.
    ASSERT_EQ(conversion.converted.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(conversion.converted[i], texts[i]) << where[i].toStdString() << ": traditional characters";
}

// What the word books and the quest teach can be looked up: each word is a headword or a form of
// one, each phrase is a headword, a sentence holding all its words, or words that all are.
TEST_F(DictionaryDataTest, TheWordsTheCourseTeachesAreInTheDictionary)
{
    // Names the dictionary does not carry, the letters and syllables the first quest levels
    // drill, and two words OpenCorpora lacks (it has кроссовок, and примерочная only as an adjective).
    const QSet<QString> names{"Москва", "Россия", "д", "т", "ма", "мя", "та", "тя", "кроссовка", "примерочная"};
    // Unlike the raw entries of the fixture, this is the lexicon as the code uses it, with its
    // index of forms.
    const auto lexicon = zt::DictionaryLexicon::shared();
    static const QRegularExpression wordPattern(QStringLiteral("[А-Яа-яЁё]+(?:-[А-Яа-яЁё]+)*"));
    // A word counts as known if it is a form of some entry or a headword itself.
    const auto known = [&](const QString &word) { return !lexicon->readings(word).isEmpty() || lexicon->byLemma(word); };
    const auto wordsOf = [](const QString &text) {
        QStringList words;
        for (auto it = wordPattern.globalMatch(text); it.hasNext();)
            words << it.next().captured().toLower();
        return words;
    };
    // One text per sentence entry: its words in lower case, joined by single spaces, with the
    // punctuation gone.
    QStringList sentenceWords;
    for (const zt::LexiconEntry &entry : lexicon->entries())
        if (entry.isSentence())
            sentenceWords << wordsOf(entry.lemma).join(u' ');
    const QMap<QString, QString> taught = taughtWords();
    // The words come from files that may fail to open or to match the pattern; without this limit
    // an empty map would pass.
    ASSERT_GT(taught.size(), 1000);
    QStringList missing;
    for (auto it = taught.begin(); it != taught.end(); ++it) {
        const QString &item = it.key();
        // The item is tried whole and as written first, so a phrase that is a headword by itself
        // needs no splitting.
        if (names.contains(item) || known(item))
            continue;
        const QStringList words = wordsOf(item);
        // A single word that was not found above is missing for good; only a phrase gets a second
        // chance through its parts.
        if (words.size() > 1) {
            const bool allKnown = std::all_of(words.begin(), words.end(), known);
            // The order of the words and what stands between them do not matter, but each must
            // occur as a whole word in the same sentence.
            const bool inSentence = std::any_of(sentenceWords.begin(), sentenceWords.end(), [&](const QString &sentence) {
                const QStringList held = sentence.split(u' ');
                return std::all_of(words.begin(), words.end(), [&](const QString &w) { return held.contains(w); });
            });
            if (allKnown || inSentence)
                continue;
        }
        // Gathered with its source and reported in one message at the end, so one run shows the
        // complete list.
        missing << item + QStringLiteral(" (") + it.value() + u')';
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " missing: " << missing.join(QStringLiteral(", ")).toStdString();
}

// Search by any form reaches the headword: the readings index holds every form of every table.
TEST_F(DictionaryDataTest, AnInflectedFormLeadsToItsHeadword)
{
    const auto lexicon = zt::DictionaryLexicon::shared();
    // Entries with problems could be the cause of a form not being found, so they end the test
    // first, with their own message.
    ASSERT_TRUE(lexicon->problems().isEmpty()) << lexicon->problems().join(u'\n').toStdString();
    // The pairs cover different kinds of cells: a noun's cases, a comparative and a superlative,
    // short participles, a past tense, and детей, which shares no stem with its headword ребёнок.
    const QList<QPair<QString, QString>> cases{
        {"путём", "путь"},          {"лучше", "хороший"},    {"новее", "новый"},         {"сказаны", "сказать"},
        {"понравилась", "понравиться"}, {"занимаюсь", "заниматься"}, {"детей", "ребёнок"}, {"боюсь", "бояться"},
        {"взят", "взять"},          {"лучший", "хороший"},   {"кошек", "кошка"},          {"сорока", "сорок"},
    };
    for (const auto &[form, lemma] : cases) {
        // A form can belong to several headwords: сорока is the genitive of сорок and also the
        // word for magpie. The expected headword only has to be among the readings.
        QStringList lemmas; // readings of the form
        for (const zt::LexiconReading &reading : lexicon->readings(form))
            lemmas << lexicon->entry(reading.entry).lemma;
        EXPECT_TRUE(lemmas.contains(lemma)) << form.toStdString() << " -> " << lemmas.join(u' ').toStdString();
    }
}

// Forms and stresses a review corrected, held here so that the generator cannot bring the old
// ones back: a cell (case or short form, number, gender) and the forms it must hold exactly, or
// a transcription.
TEST_F(DictionaryDataTest, CorrectedFormsAndStressesStay)
{
    // place is written as kind and detail with a space between them, the text the loop below
    // builds from each cell.
    struct Cell
    {
        const char *lemma;
        const char *place; // "nomn plur", "short neut", ...
        // All forms of that place in the order of the data. An empty list means that no such cell
        // may exist, as for the loc2 of пляж.
        QStringList forms;
    };
    const Cell cells[] = {
        {"образ", "nomn plur", {"образы"}},        // образа are icons
        {"образ", "accs plur", {"образы"}},
        {"образ", "gent sing", {"образа"}},
        {"пляж", "loc2 sing", {}},                 // на пляже, never на пляжу
        {"пляж", "loct sing", {"пляже"}},
        {"пляж", "datv sing", {"пляжу"}},
        {"дешёвый", "short masc", {"дёшев"}},
        {"дешёвый", "short femn", {"дешева"}},
        {"дешёвый", "short neut", {"дёшево"}},
        {"дешёвый", "short plur", {"дёшевы"}},
    };
    for (const Cell &c : cells) {
        const Entry *entry = data.byLemma(QString::fromUtf8(c.lemma));
        ASSERT_NE(entry, nullptr) << c.lemma;
        QStringList forms;
        for (const QJsonValue &value : entry->list("declension")) {
            const QJsonObject cell = value.toObject();
            // Short forms have no case, so the word short takes its place in the key.
            const QString kind = cell.value(QStringLiteral("short")).toBool() ? QStringLiteral("short") : cell.value(QStringLiteral("case")).toString();
            // Only a singular short form is told apart by gender. A short cell with gender neut
            // gives "short neut", a plural one "short plur", and a noun cell "gent sing".
            const QString detail = cell.contains(QStringLiteral("gender")) && cell.value(QStringLiteral("number")).toString() != QStringLiteral("plur")
                                           && cell.value(QStringLiteral("short")).toBool()
                                       ? cell.value(QStringLiteral("gender")).toString()
                                       : cell.value(QStringLiteral("number")).toString();
            // Cells with a degree are left out, because a superlative is also a masculine
            // nominative singular and would be counted as one more form of the adjective itself.
            if (kind + u' ' + detail == QString::fromUtf8(c.place) && !cell.contains(QStringLiteral("degree")))
                forms << cell.value(QStringLiteral("form")).toString();
        }
        // The whole list is compared, so an additional doublet fails just as a wrong form does.
        EXPECT_EQ(forms, c.forms) << c.lemma << " " << c.place;
    }
    const QList<QPair<const char *, const char *>> transcriptions{
        {"бакалавриат", "[bəkələvrʲɪˈat]"}, // бакалавриа́т
        {"метод", "[ˈmʲetət]"},             // ме́тод
    };
    for (const auto &[lemma, transcription] : transcriptions) {
        const Entry *entry = data.byLemma(QString::fromUtf8(lemma));
        ASSERT_NE(entry, nullptr) << lemma;
        EXPECT_EQ(entry->text("transcription"), QString::fromUtf8(transcription)) << lemma;
    }
}

// Verbs and prepositions that govern a case name it in their government, with a Chinese note.
TEST_F(DictionaryDataTest, GovernmentIsGivenWhereAWordGovernsACase)
{
    // A list of pairs and not a map, because в stands in it twice: it governs the sixth case and
    // the fourth, and the one entry must name both.
    const QList<QPair<QString, QString>> governs{
        {"бояться", "第二格"},   {"испугаться", "第二格"}, {"нравиться", "第三格"},   {"понравиться", "第三格"},
        {"заниматься", "第五格"}, {"заняться", "第五格"},   {"помогать", "第三格"},    {"достичь", "第二格"},
        {"стать", "第五格"},      {"влиять", "на + 第四格"}, {"относиться", "к + 第三格"}, {"без", "第二格"},
        {"с", "第五格"},          {"в", "第六格"},           {"в", "第四格"},             {"о", "第六格"},
    };
    for (const auto &pair : governs) {
        const QString &lemma = pair.first;
        const QString &description = pair.second;
        const Entry *e = data.byLemma(lemma);
        ASSERT_NE(e, nullptr) << lemma.toStdString();
        const QJsonArray relations = e->list("caseRelations");
        // The expected text may be any part of the description, so notes around it do not matter.
        // Where a preposition belongs to the government, as in к + 第三格, it is part of what is
        // searched for.
        const bool named = std::any_of(relations.begin(), relations.end(), [&](const QJsonValue &r) {
            return r["caseDescription"].toString().contains(description);
        });
        EXPECT_TRUE(named) << lemma.toStdString() << ": no government " << description.toStdString();
    }
    const auto verbs = data.where([](const Entry &x) { return x.pos() == QStringLiteral("INFN"); });
    const auto governed = data.where([](const Entry &x) { return x.pos() == QStringLiteral("INFN") && x.json.contains("caseRelations"); });
    // At least 80 percent, in whole numbers: of 100 verbs 80 must have their government, as 80 *
    // 10 >= 100 * 8 just holds and 79 would fail.
    EXPECT_GE(governed.size() * 10, verbs.size() * 8) << "government on " << governed.size() << " of " << verbs.size() << " verbs";
}
