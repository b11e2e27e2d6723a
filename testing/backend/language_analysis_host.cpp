/*
 * Answers word analysis requests for Russian from a dictionary lexicon: seven GET routes under
 * /api/morph/ and the POST route /api/analyze. The central step is the lexicon's readings of a
 * written form, where a reading names an entry by index and carries a cell of its inflection
 * tables. Helpers turn entry and cell into a part of speech, grammemes and a tag, and the larger
 * replies are put together from these. addMorphRoute checks the query for the GET routes, so their
 * handlers start from a non-empty word. The routes share one lexicon and do not change it.
 */
#include "dictionary_standins.h"
#include "stand_in_backend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <functional>

namespace zt {

namespace {

constexpr int kSuggestions = 5;

// For a word that was looked up without a usable result. The status says the same as the success
// member, so a client can go by either.
StandInReply notFound(const QString &word)
{
    return StandInReply::object({{"success", false}, {"error", QJsonObject{{"code", "NOT_FOUND"}, {"message", QStringLiteral("未收录: ") + word}}}},
                     404);
}

// For requests turned down before the lexicon is asked.
StandInReply badRequest(const QString &message)
{
    return StandInReply::object({{"success", false}, {"error", QJsonObject{{"code", "BAD_REQUEST"}, {"message", message}}}}, 400);
}

const QStringList &cellGrammemeKeys()
{
    // The cell members that count as grammemes. Their order here is their order in a tag, and
    // readingDetails copies the same members into its reply, so a key added here shows up in both.
    static const QStringList keys{"case", "number", "gender", "animacy", "person", "tense", "voice", "aspect"};
    return keys;
}

// The part of speech of one written form: the headword's, or the tag of the form a cell spells.
QString formPos(const LexiconEntry &entry, const LexiconReading &reading)
{
    // A participle or gerund is a cell of a verb's table, so the entry's own part of speech does
    // not fit it. A participle gives PRTF, or PRTS when the cell is marked short, and conjugation
    // cells of other types are VERB.
    const bool isShort = reading.cell.value(QStringLiteral("short")).toBool();
    if (reading.source == QStringLiteral("conjugation")) {
        const QString type = reading.cell.value(QStringLiteral("type")).toString();
        if (type == QStringLiteral("gerund"))
            return QStringLiteral("GRND");
        if (type == QStringLiteral("participle"))
            return isShort ? QStringLiteral("PRTS") : QStringLiteral("PRTF");
        return QStringLiteral("VERB");
    }
    // Short adjectives and comparatives have parts of speech of their own. A superlative keeps the
    // entry's and is marked by a grammeme instead.
    if (entry.pos == QStringLiteral("ADJF") && isShort)
        return QStringLiteral("ADJS");
    if (reading.cell.value(QStringLiteral("degree")).toString() == QStringLiteral("COMP"))
        return QStringLiteral("COMP");
    return entry.pos;
}

QStringList grammemes(const LexiconEntry &entry, const LexiconReading &reading)
{
    // The entry's own tags come first, then the cell's values that are not there yet. An entry
    // tagged anim and masc with a cell of case gent and number sing gives anim, masc, gent, sing.
    QStringList list = entry.tags;
    for (const QString &key : cellGrammemeKeys()) {
        const QString value = reading.cell.value(key).toString();
        if (!value.isEmpty() && !list.contains(value))
            list << value;
    }
    // type and degree are not among the shared keys, because some of their values, such as gerund
    // or COMP, become the part of speech in formPos. The two that are grammemes are added by hand.
    if (reading.cell.value(QStringLiteral("type")).toString() == QStringLiteral("imperative"))
        list << QStringLiteral("impr");
    if (reading.cell.value(QStringLiteral("degree")).toString() == QStringLiteral("Supr"))
        list << QStringLiteral("Supr");
    return list;
}

QString tagText(const QString &pos, const QStringList &grammemes)
{
    // NOUN with masc and nomn gives NOUN,masc,nomn; without grammemes the part of speech stands
    // alone, with no trailing comma.
    return grammemes.isEmpty() ? pos : pos + u',' + grammemes.join(u',');
}

// The entries of the readings, each once, in reading order.
QList<int> entriesOf(const QList<LexiconReading> &readings)
{
    // A form can have several readings in one entry, such as a nominative and an accusative
    // spelled alike. The order has to be kept, because callers treat the first entry as the main
    // one.
    QList<int> entries;
    for (const LexiconReading &reading : readings)
        if (!entries.contains(reading.entry))
            entries.append(reading.entry);
    return entries;
}

// A declension that sets three genders side by side reads as an adjective's (один, мой).
bool declinesLikeAdjective(const LexiconEntry &entry)
{
    if (entry.pos == QStringLiteral("ADJF"))
        return true;
    // Judges by the genders the cells name, whatever the part of speech. One or two genders are
    // not enough; all three must turn up, in whatever order.
    QSet<QString> genders;
    for (const QJsonValue &cell : entry.declension())
        genders.insert(cell[QStringLiteral("gender")].toString());
    return genders.contains(QStringLiteral("masc")) && genders.contains(QStringLiteral("femn")) && genders.contains(QStringLiteral("neut"));
}

// The cells as authored, but a second form of a cell (учители beside учителя) goes before the
// standard ones: a table keeps the last form it meets for a case and number, so the standard
// form is the one shown. Comparatives and superlatives are forms of the word but no cells of
// its declension table.
QJsonArray tableCells(const QJsonArray &cells)
{
    // Inside the two groups the cells keep their authored order. The cells учителя, учители (a
    // variant) and учителей come out as учители, учителя, учителей.
    QJsonArray variants;
    QJsonArray standard;
    for (const QJsonValue &cell : cells)
        if (!cell.toObject().contains(QStringLiteral("degree")))
            (cell[QStringLiteral("variant")].toBool() ? variants : standard).append(cell);
    // variants doubles as the result: the standard cells are added behind it, so that a reader
    // meets them last.
    for (const QJsonValue &cell : standard)
        variants.append(cell);
    return variants;
}

QJsonObject declensionReply(const LexiconEntry &entry, const QString &input)
{
    // The cells are reordered by tableCells here, while those of a conjugation are sent unchanged.
    return {{"input", input}, {"language", "ru"}, {"normal_form", entry.lemma}, {"pos", entry.pos},
            {"cells", tableCells(entry.declension())}};
}

QJsonObject conjugationReply(const LexiconEntry &entry, const QString &input)
{
    return {{"input", input},       {"language", "ru"},
            {"normal_form", entry.lemma}, {"pos", entry.pos},
            {"aspect", entry.text(QStringLiteral("aspect"))}, {"cells", entry.conjugation()}};
}

// The inflection tables of every entry the word belongs to, one of each kind, as authored.
QJsonObject comprehensiveChanges(const DictionaryLexicon &lexicon, const QList<LexiconReading> &readings, const QString &input)
{
    // normal_form and pos come from the first entry, even when a later one supplies a table. With
    // no readings they are empty strings and no table is added, which smartAnalysis needs for
    // unknown words.
    const QList<int> entries = entriesOf(readings);
    QJsonObject changes{{"input", input},
                        {"language", "ru"},
                        {"normal_form", entries.isEmpty() ? QString() : lexicon.entry(entries.first()).lemma},
                        {"pos", entries.isEmpty() ? QString() : lexicon.entry(entries.first()).pos}};
    for (int index : entries) {
        const LexiconEntry &entry = lexicon.entry(index);
        if (!entry.declension().isEmpty()) {
            // Two noun entries that share a form yield one noun_declension, that of the first. A
            // noun entry and an adjective entry yield a table each, as their kinds differ.
            const QString kind = declinesLikeAdjective(entry) ? QStringLiteral("adjective_declension") : QStringLiteral("noun_declension");
            if (!changes.contains(kind))
                changes.insert(kind, declensionReply(entry, input));
        }
        // Tested apart from the declension, so an entry that has both tables can fill both
        // members.
        if (!entry.conjugation().isEmpty() && !changes.contains(QStringLiteral("verb_conjugation")))
            changes.insert(QStringLiteral("verb_conjugation"), conjugationReply(entry, input));
    }
    return changes;
}

QJsonObject readingDetails(const LexiconEntry &entry, const LexiconReading &reading, const QString &input, double score)
{
    // Both values go into the reply twice, on their own and joined in tag, so they are worked out
    // once to keep the members in agreement.
    const QString pos = formPos(entry, reading);
    const QStringList list = grammemes(entry, reading);
    QJsonObject details{{"word", input},
                        {"normal_form", entry.lemma},
                        {"pos", pos},
                        {"grammemes", QJsonArray::fromStringList(list)},
                        {"tag", tagText(pos, list)},
                        {"score", score},
                        {"is_known", true}};
    // A member the cell lacks is left out and not sent empty, so a cell without a tense gives
    // details without one.
    for (const QString &key : cellGrammemeKeys())
        if (reading.cell.contains(key))
            details.insert(key, reading.cell.value(key));
    return details;
}

QJsonArray suggestionsFor(const DictionaryLexicon &lexicon, const QString &word, bool known)
{
    // A known word gets an empty list without a search of the lexicon.
    return known ? QJsonArray() : QJsonArray::fromStringList(lexicon.similarForms(word, kSuggestions));
}

QJsonObject smartAnalysis(const DictionaryLexicon &lexicon, const QString &input)
{
    const QList<LexiconReading> readings = lexicon.readings(input);
    const bool known = !readings.isEmpty();
    // The readings share the score equally: four readings get 0.25 each. The test for no readings
    // avoids a division by zero.
    const double score = known ? 1.0 / double(readings.size()) : 0.0;

    QJsonArray posTags;
    // One item per reading, so an entry with two readings appears twice here, while the lists
    // built below hold an entry once.
    for (const LexiconReading &reading : readings)
        posTags.append(readingDetails(lexicon.entry(reading.entry), reading, input, score));

    QJsonArray normalForms;
    QJsonArray stems;
    QJsonArray lexemes;
    for (int index : entriesOf(readings)) {
        const LexiconEntry &entry = lexicon.entry(index);
        normalForms.append(entry.lemma);
        stems.append(QJsonObject{{"word", input}, {"stem", entry.text(QStringLiteral("stem"))}, {"pos", entry.pos}, {"score", score}});
        // Collects the whole paradigm of the entry, not just the forms that match the input.
        QJsonArray forms;
        // The headword leads when no cell spells it (an infinitive, an undeclined word).
        if (entry.isVerb() || (entry.declension().isEmpty() && entry.conjugation().isEmpty()))
            forms.append(QJsonObject{{"word", entry.lemma}, {"tag", tagText(entry.pos, entry.tags)}, {"grammemes", QJsonArray::fromStringList(entry.tags)}});
        for (const QString &source : {QStringLiteral("declension"), QStringLiteral("conjugation")}) {
            for (const QJsonValue &value : entry.json.value(source).toArray()) {
                // Wraps the cell as if it had been found as a reading, so that formPos and
                // grammemes work for forms the request did not ask about.
                const LexiconReading cell{index, value.toObject(), source};
                const QString pos = formPos(entry, cell);
                const QStringList list = grammemes(entry, cell);
                forms.append(QJsonObject{{"word", value[QStringLiteral("form")].toString()},
                                         {"tag", tagText(pos, list)},
                                         {"grammemes", QJsonArray::fromStringList(list)}});
            }
        }
        lexemes.append(QJsonObject{{"word", entry.lemma}, {"lexeme_forms", forms}, {"total_forms", forms.size()}});
    }

    // comprehensive_changes comes from the helper that also serves the route of that name, and
    // spell_check has the same members as the spell-check route, so a change to either layout
    // concerns both places.
    const QJsonObject analysis{
        {"pos_tagging", QJsonObject{{"input", input}, {"language", "ru"}, {"is_known", known}, {"pos_tags", posTags}}},
        {"comprehensive_changes", comprehensiveChanges(lexicon, readings, input)},
        {"stem_lexeme", QJsonObject{{"input", input}, {"language", "ru"}, {"stems", stems}, {"lexemes", lexemes}}},
        {"normal_forms", QJsonObject{{"input", input}, {"language", "ru"}, {"normal_forms", normalForms}, {"count", normalForms.size()}}},
        {"spell_check", QJsonObject{{"input", input}, {"language", "ru"}, {"is_known", known}, {"suggestions", suggestionsFor(lexicon, input, known)}}},
    };
    // primary_pos is taken from the first reading, so the lexicon's order decides it. known guards
    // the calls to first(), which needs a non-empty list.
    return {{"input", input},
            {"language", "ru"},
            {"is_known", known},
            {"primary_pos", known ? formPos(lexicon.entry(readings.first().entry), readings.first()) : QString()},
            {"confidence", known ? score : 0.0},
            {"analysis", analysis}};
}

QJsonObject rootAspectAnalysis(const DictionaryLexicon &lexicon, const QString &input)
{
    const QList<LexiconReading> readings = lexicon.readings(input);
    QJsonArray roots;
    QSet<int> seen;
    for (const LexiconReading &reading : readings) {
        // An entry is reported once and described by its first reading. The score below still
        // divides by the number of readings: with three readings from two entries, both roots get
        // 0.333 and not 0.5.
        if (seen.contains(reading.entry))
            continue;
        seen.insert(reading.entry);
        const LexiconEntry &entry = lexicon.entry(reading.entry);
        QJsonObject root = readingDetails(entry, reading, input, 1.0 / double(readings.size()));
        root.insert(QStringLiteral("root"), entry.text(QStringLiteral("root")));
        root.insert(QStringLiteral("stem"), entry.text(QStringLiteral("stem")));
        if (entry.isVerb()) {
            root.insert(QStringLiteral("aspect"), entry.text(QStringLiteral("aspect")));
            // A partner the lexicon does not find gives a null pointer; aspect_pair is then left
            // out while aspect stays. The partner's score is fixed at 1.0, as it is found by lemma
            // and not by weighing readings.
            if (const LexiconEntry *partner = lexicon.byLemma(entry.text(QStringLiteral("partner"))))
                root.insert(QStringLiteral("aspect_pair"), QJsonObject{{"aspect", partner->text(QStringLiteral("aspect"))},
                                                                       {"word", partner->lemma},
                                                                       {"tag", tagText(partner->pos, partner->tags)},
                                                                       {"score", 1.0}});
        }
        roots.append(root);
    }
    return {{"input", input}, {"language", "ru"}, {"is_known", !readings.isEmpty()}, {"root_analysis", roots}};
}

// The first entry of the word's readings that `accepts` takes.
const LexiconEntry *firstEntry(const DictionaryLexicon &lexicon, const QList<LexiconReading> &readings,
                               const std::function<bool(const LexiconEntry &)> &accepts)
{
    // The result points at the lexicon's own entry, so it is valid as long as the lexicon is and
    // must not be deleted. Null means that no entry was accepted, and callers have to test for it.
    for (int index : entriesOf(readings))
        if (accepts(lexicon.entry(index)))
            return &lexicon.entry(index);
    return nullptr;
}

// The six case forms of the word's number (and, for an adjective, gender) in the
// declension-analysis layout.
QJsonObject caseAnalysis(const LexiconEntry &entry, const LexiconReading &reading, const QString &input)
{
    const bool adjective = declinesLikeAdjective(entry);
    // A cell without a number leaves the choice to the entry: plural for a word tagged Pltm, which
    // has no singular, and singular for others.
    const QString number = reading.cell.value(QStringLiteral("number"))
                               .toString(entry.tags.contains(QStringLiteral("Pltm")) ? QStringLiteral("plur") : QStringLiteral("sing"));
    // An adjective takes the cell's gender, or masc when a singular cell names none; in the plural
    // it may stay empty. For other words a gender tag of the entry replaces the cell's, and if
    // several of the four match, the last in the list counts.
    QString gender = reading.cell.value(QStringLiteral("gender")).toString();
    if (adjective && gender.isEmpty() && number == QStringLiteral("sing"))
        gender = QStringLiteral("masc");
    if (!adjective)
        for (const QString &tag : {QStringLiteral("masc"), QStringLiteral("femn"), QStringLiteral("neut"), QStringLiteral("ms-f")})
            if (entry.tags.contains(tag))
                gender = tag;
    // Returns the first cell that fits. Variants and forms with a degree are passed over, so the
    // standard form is the one sent. A case without a fitting cell gives an empty string, and its
    // member still appears in the reply.
    auto formOf = [&](const QString &grammaticalCase) {
        for (const QJsonValue &value : entry.declension()) {
            const QJsonObject cell = value.toObject();
            if (cell.value(QStringLiteral("case")).toString() != grammaticalCase || cell.value(QStringLiteral("variant")).toBool()
                || cell.contains(QStringLiteral("degree")) || cell.value(QStringLiteral("number")).toString() != number)
                continue;
            // Gender is compared in an adjective's singular alone; in the plural a cell fits
            // whatever gender it names or lacks.
            if (adjective && number == QStringLiteral("sing") && cell.value(QStringLiteral("gender")).toString() != gender)
                continue;
            return cell.value(QStringLiteral("form")).toString();
        }
        return QString();
    };
    // The cells use short case tags and the reply uses full names: loct, for example, is sent as
    // prepositional.
    const QJsonObject cases{{"nominative", formOf(QStringLiteral("nomn"))}, {"genitive", formOf(QStringLiteral("gent"))},
                            {"dative", formOf(QStringLiteral("datv"))},     {"accusative", formOf(QStringLiteral("accs"))},
                            {"instrumental", formOf(QStringLiteral("ablt"))}, {"prepositional", formOf(QStringLiteral("loct"))}};
    return {{"original", input}, {"normal_form", entry.lemma}, {"pos", entry.pos}, {"cases", cases}, {"gender", gender}, {"number", number}};
}

using MorphHandler = std::function<StandInReply(const DictionaryLexicon &, const QString &word, const RecordedRequest &)>;

void addMorphRoute(StandInBackend &host, const std::shared_ptr<const DictionaryLexicon> &lexicon, const QString &name,
                   MorphHandler handler)
{
    // The lambda holds its own copy of the shared pointer, so the lexicon lives at least as long
    // as the route.
    host.addRoute(QStringLiteral("GET"), QStringLiteral("/api/morph/") + name,
                  [lexicon, handler = std::move(handler)](const RecordedRequest &request) {
                      // Cyrillic text arrives percent-encoded in a URL, and FullyDecoded turns it
                      // back into plain characters. Trimming comes before the empty test, so a
                      // word made of blanks counts as missing.
                      const QString word = request.query.queryItemValue(QStringLiteral("word"), QUrl::FullyDecoded).trimmed();
                      if (word.isEmpty())
                          return badRequest(QStringLiteral("缺少参数 word"));
                      // A missing language is refused too, because its value is then empty. The
                      // handlers can therefore put ru into their replies without looking at the
                      // query.
                      if (request.query.queryItemValue(QStringLiteral("language")) != QStringLiteral("ru"))
                          return badRequest(QStringLiteral("不支持的语言"));
                      return handler(*lexicon, word, request);
                  });
}

} // namespace

void addLanguageAnalysisEndpoints(StandInBackend &host, std::shared_ptr<const DictionaryLexicon> lexicon)
{
    // An unknown word is no error for this route: the reply has is_known false, a confidence of 0
    // and spelling suggestions, with no 404.
    addMorphRoute(host, lexicon, QStringLiteral("smart-analysis"), [](const DictionaryLexicon &l, const QString &word, const RecordedRequest &) {
        return StandInReply::object(smartAnalysis(l, word));
    });
    addMorphRoute(host, lexicon, QStringLiteral("root-aspect-analysis"), [](const DictionaryLexicon &l, const QString &word, const RecordedRequest &) {
        return StandInReply::object(rootAspectAnalysis(l, word));
    });
    addMorphRoute(host, lexicon, QStringLiteral("verb-conjugation"), [](const DictionaryLexicon &l, const QString &word, const RecordedRequest &) {
        // The entry is chosen by its conjugation table and not by its part of speech, so a noun
        // reading that comes first is passed over.
        const LexiconEntry *verb = firstEntry(l, l.readings(word), [](const LexiconEntry &e) { return !e.conjugation().isEmpty(); });
        return verb ? StandInReply::object(conjugationReply(*verb, word)) : notFound(word);
    });
    addMorphRoute(host, lexicon, QStringLiteral("adjective-declension"), [](const DictionaryLexicon &l, const QString &word, const RecordedRequest &) {
        // The first test is needed because an ADJF entry without cells passes
        // declinesLikeAdjective by its part of speech, and the reply would have an empty table.
        const LexiconEntry *adjective = firstEntry(l, l.readings(word), [](const LexiconEntry &e) {
            return !e.declension().isEmpty() && declinesLikeAdjective(e);
        });
        return adjective ? StandInReply::object(declensionReply(*adjective, word)) : notFound(word);
    });
    addMorphRoute(host, lexicon, QStringLiteral("declension"), [](const DictionaryLexicon &l, const QString &word, const RecordedRequest &request) {
        const QString pos = request.query.queryItemValue(QStringLiteral("pos"));
        const QList<LexiconReading> readings = l.readings(word);
        // A given pos has to equal the entry's exactly. Without one, entries that decline like an
        // adjective are held back, so that a noun is preferred when a form belongs to both.
        const LexiconEntry *entry = firstEntry(l, readings, [&](const LexiconEntry &e) {
            return !e.declension().isEmpty() && (pos.isEmpty() ? !declinesLikeAdjective(e) : e.pos == pos);
        });
        // The second try lets a word that has adjective-like tables alone still get an answer. It
        // is not made when pos was given, so a pos without a match ends as notFound.
        if (!entry && pos.isEmpty())
            entry = firstEntry(l, readings, [](const LexiconEntry &e) { return !e.declension().isEmpty(); });
        return entry ? StandInReply::object(declensionReply(*entry, word)) : notFound(word);
    });
    addMorphRoute(host, lexicon, QStringLiteral("spell-check"), [](const DictionaryLexicon &l, const QString &word, const RecordedRequest &) {
        // An unknown word still gets a normal reply here, with is_known false and the suggestions
        // filled in.
        const bool known = !l.readings(word).isEmpty();
        return StandInReply::object({{"input", word}, {"language", "ru"}, {"is_known", known}, {"suggestions", suggestionsFor(l, word, known)}});
    });
    addMorphRoute(host, lexicon, QStringLiteral("comprehensive-changes"), [](const DictionaryLexicon &l, const QString &word, const RecordedRequest &) {
        // Tested here because comprehensiveChanges accepts an empty list and would return a reply
        // without tables.
        const QList<LexiconReading> readings = l.readings(word);
        return readings.isEmpty() ? notFound(word) : StandInReply::object(comprehensiveChanges(l, readings, word));
    });

    // The six cases of a declined word; a word without a declension here (a pronoun the data
    // gives no table, a verb, an unknown word) is not found, so the client falls back on its own.
    host.addRoute(QStringLiteral("POST"), QStringLiteral("/api/analyze"), [lexicon](const RecordedRequest &request) {
        // A missing or non-text word reads as an empty string and is refused like a blank one. No
        // language is asked for, unlike under /api/morph/.
        const QString word = request.jsonBody().value(QStringLiteral("word")).toString().trimmed();
        if (word.isEmpty())
            return badRequest(QStringLiteral("单词不能为空"));
        // The first declension reading settles number and gender. For a form that is both a
        // genitive singular and a nominative plural, the lexicon's order thus decides whether
        // singular or plural forms are sent.
        for (const LexiconReading &reading : lexicon->readings(word))
            if (reading.source == QStringLiteral("declension"))
                return StandInReply::object({{"success", true}, {"data", caseAnalysis(lexicon->entry(reading.entry), reading, word)}});
        return notFound(word);
    });
}

} // namespace zt
