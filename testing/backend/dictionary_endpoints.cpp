/*
 * Answers dictionary searches and case-government queries from a lexicon, in the reply shapes the
 * client reads. A search collects entry indexes by Russian form or Chinese sense and turns each
 * into a hit, which may carry a detailed entry with a small grammar card. A case query resolves
 * one word to an entry and returns its relations in one of three layouts. Handlers obtain the
 * lexicon from the given source on each request and do not change it.
 */
#include "dictionary_standins.h"
#include "endpoint_registry.h"
#include "stand_in_backend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace zt {

namespace {

StandInReply envelope(bool success, int code, const QString &message, const QJsonValue &data)
{
    const QJsonObject body{{"success", success}, {"code", code}, {"message", message}, {"data", data}};
    return StandInReply::object(body);
}

StandInReply ok(const QJsonValue &data) { return envelope(true, 2000, QStringLiteral("操作成功"), data); }
StandInReply badRequest() { return envelope(false, 2006, QStringLiteral("参数错误"), QJsonValue::Null); }

// The transcription of the detailed entry: the authored one without doubled brackets and
// syllable note.
QString plainTranscription(QString text)
{
    // Static, so the expression is compiled once and reused for every entry.
    static const QRegularExpression note(QStringLiteral("第\\d+个音节"));
    // For example, "[[дом]] 第1个音节" becomes "[дом] 第1个音节"; removing the note leaves a trailing
    // space, which the trim takes off.
    text.replace(QStringLiteral("[["), QStringLiteral("[")).replace(QStringLiteral("]]"), QStringLiteral("]"));
    return text.remove(note).trimmed();
}

// A few forms of the headword for the grammar card: two labelled, one plain. Each is the first
// cell (neither variant nor short form) carrying every tag of its pattern.
QJsonArray inflections(const LexiconEntry &entry)
{
    struct Pick
    {
        QString label; // empty: the form alone
        // Tag name to required value; a cell must match all of them, while its other tags do not
        // matter.
        QJsonObject pattern;
    };
    // The patterns depend on the part of speech: verbs, then ADJF, and everything else is treated
    // like a noun.
    QList<Pick> picks;
    if (entry.isVerb())
        picks = {{QStringLiteral("第一人称单数"), {{"tense", "pres"}, {"person", "1per"}, {"number", "sing"}}},
                 {QStringLiteral("过去时阳性"), {{"tense", "past"}, {"gender", "masc"}, {"number", "sing"}}},
                 {QString(), {{"type", "imperative"}, {"number", "sing"}}}};
    else if (entry.pos == QStringLiteral("ADJF"))
        picks = {{QStringLiteral("阴性"), {{"case", "nomn"}, {"gender", "femn"}}},
                 {QStringLiteral("中性"), {{"case", "nomn"}, {"gender", "neut"}}},
                 {QString(), {{"case", "nomn"}, {"number", "plur"}}}};
    else
        picks = {{QStringLiteral("单数第二格"), {{"case", "gent"}, {"number", "sing"}}},
                 {QStringLiteral("单数第三格"), {{"case", "datv"}, {"number", "sing"}}},
                 {QString(), {{"case", "nomn"}, {"number", "plur"}}}};
    // An entry without cells gives an empty list, which detailedEntry turns into null.
    const QJsonArray cells = entry.isVerb() ? entry.conjugation() : entry.declension();
    QJsonArray list;
    for (const Pick &pick : picks) {
        for (const QJsonValue &value : cells) {
            const QJsonObject cell = value.toObject();
            bool matches = !cell.value(QStringLiteral("variant")).toBool() && !cell.value(QStringLiteral("short")).toBool();
            // A tag missing from the cell reads as undefined and so fails the comparison. The
            // pattern case nomn, number plur thus skips a cell that has the case but no number.
            for (auto tag = pick.pattern.begin(); matches && tag != pick.pattern.end(); ++tag)
                matches = cell.value(tag.key()) == tag.value();
            if (!matches)
                continue;
            const QJsonValue form = cell.value(QStringLiteral("form"));
            // The list mixes two kinds of element: an object with case and form for a labelled
            // pick, the bare form for an unlabelled one.
            list.append(pick.label.isEmpty() ? form : QJsonObject{{"case", pick.label}, {"form", form}});
            // Stops at the first match, so a pick adds at most one form. A pick that no cell
            // matches is left out, and the list is then shorter than three.
            break;
        }
    }
    return list;
}

// Inserting an undefined value into a QJsonObject leaves the key out, so it is turned into null
// here to keep the key in the reply. Any other value passes through unchanged.
QJsonValue orNull(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

// The detailed entry ("contentJson") in the entry layout.
QJsonObject detailedEntry(const LexiconEntry &entry)
{
    // Without a detail object this is empty, and the fields read from it below become empty arrays
    // or null instead of disappearing.
    const QJsonObject detail = entry.json.value(QStringLiteral("detail")).toObject();
    const QJsonValue gender = orNull(entry.json, QStringLiteral("gender"));
    // Entries with declension cells are labelled as standing in the nominative; the others get
    // null for the case.
    const bool declines = !entry.declension().isEmpty();
    const QJsonArray forms = inflections(entry);
    return QJsonObject{
        {"type", entry.isSentence() ? QStringLiteral("sentence") : QStringLiteral("word")},
        {"translation", entry.text(QStringLiteral("translation"))},
        {"original_form", entry.lemma},
        {"russian", entry.lemma},
        {"pronunciation", QJsonObject{{"transcription", plainTranscription(entry.text(QStringLiteral("transcription")))}}},
        {"grammar",
         QJsonObject{{"part_of_speech", entry.text(QStringLiteral("partOfSpeech"))},
                     {"gender", gender},
                     {"case", declines ? QJsonValue(QStringLiteral("第一格（主格）")) : QJsonValue(QJsonValue::Null)},
                     {"tense", QJsonValue::Null},
                     {"inflections", forms.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(forms)}}},
        {"usage",
         QJsonObject{{"examples", entry.json.value(QStringLiteral("examples")).toArray()},
                     {"expressions", detail.value(QStringLiteral("expressions")).toArray()},
                     {"contexts", detail.value(QStringLiteral("contexts")).toArray()}}},
        {"related_words",
         QJsonObject{{"synonyms", detail.value(QStringLiteral("synonyms")).toArray()},
                     {"antonyms", detail.value(QStringLiteral("antonyms")).toArray()},
                     {"word_family", detail.value(QStringLiteral("word_family")).toArray()}}},
        {"etymology", orNull(detail, QStringLiteral("etymology"))},
        {"cultural_notes", orNull(detail, QStringLiteral("cultural_notes"))},
        {"ai_explanation", orNull(detail, QStringLiteral("ai_explanation"))},
        {"sentence_analysis", orNull(entry.json, QStringLiteral("sentenceAnalysis"))},
    };
}

// One search hit; `queryWord` is the headword of a Russian search, the Chinese term of a Chinese one.
QJsonObject hit(const LexiconEntry &entry, const QString &queryWord)
{
    QJsonObject item{{"id", entry.id},
                     {"queryWord", queryWord},
                     {"translation", entry.text(QStringLiteral("translation"))},
                     {"partOfSpeech", entry.text(QStringLiteral("partOfSpeech"))},
                     {"pronunciation", entry.text(QStringLiteral("transcription"))},
                     {"originalForm", entry.lemma},
                     {"russian", entry.lemma}};
    // The entry's own data chooses how contentJson is sent: as an object (also when nothing is
    // set), as a string of compact JSON, or as an empty string. Any other value leaves the key out
    // entirely.
    const QString mode = entry.json.value(QStringLiteral("content")).toString(QStringLiteral("object"));
    if (mode == QStringLiteral("object"))
        item.insert(QStringLiteral("contentJson"), detailedEntry(entry));
    else if (mode == QStringLiteral("text"))
        item.insert(QStringLiteral("contentJson"),
                    QString::fromUtf8(QJsonDocument(detailedEntry(entry)).toJson(QJsonDocument::Compact)));
    else if (mode == QStringLiteral("empty"))
        item.insert(QStringLiteral("contentJson"), QString());
    return item;
}

// A Russian keyword: the headword itself or any of its forms, else the headwords it begins.
QJsonArray russianHits(const DictionaryLexicon &lexicon, const QString &keyword)
{
    QList<int> found;
    // Several readings can point to one entry, for instance when two of its cases look alike. Each
    // entry is kept once, in the order of its first reading.
    for (const LexiconReading &reading : lexicon.readings(keyword))
        if (!found.contains(reading.entry))
            found.append(reading.entry);
    // Prefix hits are a fallback only: as soon as the keyword is itself a known form, longer
    // headwords that begin with it are not listed.
    if (found.isEmpty())
        found = lexicon.withPrefix(keyword);
    QJsonArray hits;
    for (int index : found)
        hits.append(hit(lexicon.entry(index), lexicon.entry(index).lemma));
    return hits;
}

QJsonArray chineseHits(const DictionaryLexicon &lexicon, const QString &keyword)
{
    QJsonArray hits;
    // The hit reports the sense returned by the lexicon as its query word, not the keyword as
    // typed.
    for (const auto &[index, sense] : lexicon.withSense(keyword))
        hits.append(hit(lexicon.entry(index), sense));
    return hits;
}

// A verb's case government, in one of the shapes the client reads (by id, so each shape is met).
QJsonValue caseRelations(const LexiconEntry &entry)
{
    const QJsonArray relations = entry.json.value(QStringLiteral("caseRelations")).toArray();
    // The remainder of the id picks the layout, so a given entry is answered the same way every
    // time: id 6 gives an object with caseRelations, id 7 the bare array, and id 8 an object with
    // relations and renamed example fields.
    switch (entry.id % 3) {
    case 0: return QJsonObject{{"caseRelations", relations}};
    case 1: return relations;
    default: {
        QJsonArray renamed;
        for (const QJsonValue &value : relations) {
            // A copy, so fields other than the examples are carried over as they are. Each example
            // is rebuilt with just the two renamed texts.
            QJsonObject relation = value.toObject();
            QJsonArray examples;
            for (const QJsonValue &example : relation.value(QStringLiteral("examples")).toArray())
                examples.append(QJsonObject{{"russianExample", example[QStringLiteral("russian")]},
                                            {"chineseTranslation", example[QStringLiteral("chinese")]}});
            relation.insert(QStringLiteral("examples"), examples);
            renamed.append(relation);
        }
        return QJsonObject{{"relations", renamed}};
    }
    }
}

} // namespace

// Both handlers keep a copy of the source and call it per request, so registering the routes does
// not load a lexicon.
void addDictionaryEndpoints(StandInBackend &backend, LexiconSource source)
{
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/dictionary/search"), [source](const RecordedRequest &request) {
        const std::shared_ptr<const DictionaryLexicon> lexicon = source();
        const QJsonObject body = request.jsonBody();
        // A keyword that is missing or not a string is a bad request, whereas one that is blank
        // after trimming is a success with no hits.
        if (!body.value(QStringLiteral("keyword")).isString())
            return badRequest();
        const QString keyword = body.value(QStringLiteral("keyword")).toString().trimmed();
        if (keyword.isEmpty())
            return ok(QJsonArray());
        return ok(body.value(QStringLiteral("chinese")).toBool() ? chineseHits(*lexicon, keyword) : russianHits(*lexicon, keyword));
    });
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/ai/case-relation"), [source](const RecordedRequest &request) {
        // Held for the whole request, because the entry pointer below refers into this lexicon.
        const std::shared_ptr<const DictionaryLexicon> lexicon = source();
        // A missing or non-string word reads as empty here, so it gets the same bad-request answer
        // as a blank one.
        const QString word = request.jsonBody().value(QStringLiteral("russianWord")).toString().trimmed();
        if (word.isEmpty())
            return badRequest();
        // The headword is tried first, so a word that is both a headword and a form of another
        // entry resolves to its own entry. Otherwise the entry of the first reading is used.
        const LexiconEntry *entry = lexicon->byLemma(word);
        if (!entry) {
            const QList<LexiconReading> readings = lexicon->readings(word);
            if (!readings.isEmpty())
                entry = &lexicon->entry(readings.first().entry);
        }
        // An unknown word and an entry without a relations array are not errors: both get the
        // success code with null data.
        if (!entry || !entry->json.value(QStringLiteral("caseRelations")).isArray())
            return ok(QJsonValue::Null);
        return ok(caseRelations(*entry));
    });
}

namespace {

// The compiled-in lexicon is read on the first look-up: most programs that start the stand-in
// never ask the dictionary, and reading it takes about 0.1 s.
void addRegisteredDictionaryEndpoints(StandInBackend &backend, StandInStore &)
{
    // Passes the function itself rather than its result; calling it here would read the lexicon at
    // registration.
    addDictionaryEndpoints(backend, &DictionaryLexicon::shared);
}

const EndpointRegistry dictionaryEndpoints{"dictionary", &addRegisteredDictionaryEndpoints};

} // namespace

} // namespace zt
