// The stress-service host: the stressed form of any headword or spelled-out form of the
// dictionary data. A headword's stressed syllable comes from its IPA transcription, other forms
// from data/stress/stress.json; a word with ё is stressed on the ё.
#include "backend_data.h"
#include "dictionary_lexicon.h"
#include "endpoint_registry.h"
#include "stand_in_backend.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <memory>

namespace zt {

namespace {

constexpr QChar kAcute = QChar(0x0301);
constexpr int kMaxBatchWords = 100;
constexpr double kHomographConfidence = 0.5;
const QString kRussianVowels = QStringLiteral("аеёиоуыэюя");
const QString kIpaVowels = QStringLiteral("aeiouyɨəɐɛæɪʊɵʉɔœøɑʌɤɯ");

// The index of the stressed vowel of a transcription ("[ˈknʲiɡə]" gives 0, "[[rʲɪˈbʲɵnək]] 第2个音节"
// gives 1), or -1 when it marks none.
int stressedVowelOf(const QString &transcription)
{
    const qsizetype mark = transcription.indexOf(QChar(0x02C8));
    if (mark < 0)
        return -1;
    int vowels = 0;
    for (qsizetype i = 0; i < mark; ++i)
        if (kIpaVowels.contains(transcription.at(i)))
            ++vowels;
    return vowels;
}

// Prepositions, conjunctions and particles lean on the next or the previous word and are written
// without a stress mark (на, и, же).
bool isClitic(const LexiconEntry &entry)
{
    static const QStringList parts{QStringLiteral("PREP"), QStringLiteral("CONJ"), QStringLiteral("PRCL")};
    return parts.contains(entry.pos);
}

// `word` with the accent after its vowel number `vowel`; none when it has fewer vowels.
std::optional<QString> accented(const QString &word, int vowel)
{
    int seen = 0;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (!kRussianVowels.contains(word.at(i).toLower()))
            continue;
        if (seen++ == vowel)
            return word.left(i + 1) + kAcute + word.mid(i + 1);
    }
    return std::nullopt;
}

// `word` spelled as it was sent, with the accent where `marked` (the same word in lower case
// with an accent) has it.
QString accentLike(const QString &word, const QString &marked)
{
    const qsizetype at = marked.indexOf(kAcute);
    return at < 0 ? word : word.left(at) + kAcute + word.mid(at);
}

class StressTable
{
public:
    StressTable() : m_lexicon(DictionaryLexicon::shared())
    {
        const QJsonObject forms = BackendData::json(QStringLiteral("stress/stress.json")).toObject().value(QStringLiteral("forms")).toObject();
        for (auto it = forms.begin(); it != forms.end(); ++it) {
            QStringList stressings;
            for (const QJsonValue &value : it.value().toArray())
                stressings << value.toString();
            m_forms.insert(it.key(), stressings);
        }
    }

    // The answer for one word, in the shape of the service's single-word reply. Punctuation around
    // the word (a sentence's "реки.") is kept around the stressed form.
    QJsonObject answer(const QString &sent) const
    {
        qsizetype begin = 0;
        qsizetype end = sent.size();
        while (begin < end && !sent.at(begin).isLetter())
            ++begin;
        while (end > begin && !sent.at(end - 1).isLetter() && sent.at(end - 1) != kAcute)
            --end;
        const QString before = sent.left(begin);
        const QString after = sent.mid(end);
        const QString word = sent.mid(begin, end - begin);
        const QString key = word.toLower();
        QStringList stressings;
        double confidence = 0.95;
        if (m_forms.contains(key)) {
            for (const QString &marked : m_forms.value(key))
                stressings << accentLike(word, marked);
        } else if (key.contains(QChar(u'ё'))) {
            // The letter carries the stress itself.
            stressings << word;
            confidence = 1.0;
        } else if (const LexiconEntry *entry = m_lexicon->byLemma(key);
                   entry && entry->lemma.toLower() == key && !isClitic(*entry)) {
            if (auto marked = accented(word, stressedVowelOf(entry->text(QStringLiteral("transcription")))))
                stressings << *marked;
        }
        for (QString &stressing : stressings)
            stressing = before + stressing + after;
        // Which stressing a homograph takes depends on its sense: the first one is only a candidate.
        if (stressings.size() > 1)
            confidence = kHomographConfidence;
        const bool found = !stressings.isEmpty();
        QJsonObject reply{{"success", true},
                          {"original_word", sent},
                          {"stressed_word", found ? stressings.first() : sent},
                          {"has_stress", found},
                          {"confidence", found ? confidence : 0.0},
                          {"alternatives", QJsonArray::fromStringList(stressings.size() > 1 ? stressings : QStringList())},
                          {"stress_options_count", stressings.size() > 1 ? int(stressings.size()) : (found ? 1 : 0)},
                          {"is_multi_stress", stressings.size() > 1}};
        return reply;
    }

private:
    std::shared_ptr<const DictionaryLexicon> m_lexicon;
    QHash<QString, QStringList> m_forms; // lower-case form -> its accepted stressings
};

StandInReply badRequest(const QString &message)
{
    return StandInReply::object({{"success", false}, {"error", message}}, 400);
}

// One table for the program, made on the first request: it reads the dictionary's lexicon, which
// most programs that start the stand-in never need.
const StressTable &stressTable()
{
    static const StressTable table;
    return table;
}

void addStressRoutes(StandInBackend &backend, StandInStore &)
{
    const QString post = QStringLiteral("POST");
    backend.addRoute(post, QStringLiteral("/api/stress"), [](const RecordedRequest &request) {
        const StressTable *table = &stressTable();
        const QJsonValue word = request.jsonBody().value(QStringLiteral("word"));
        if (!word.isString() || word.toString().trimmed().isEmpty())
            return badRequest(QStringLiteral("word is required"));
        return StandInReply::object(table->answer(word.toString()));
    });
    backend.addRoute(post, QStringLiteral("/api/stress/batch"), [](const RecordedRequest &request) {
        const StressTable *table = &stressTable();
        const QJsonValue words = request.jsonBody().value(QStringLiteral("words"));
        if (!words.isArray() || words.toArray().isEmpty())
            return badRequest(QStringLiteral("words must be a non-empty list"));
        if (words.toArray().size() > kMaxBatchWords)
            return badRequest(QStringLiteral("at most 100 words"));
        QJsonArray results;
        for (const QJsonValue &word : words.toArray()) {
            if (!word.isString())
                return badRequest(QStringLiteral("words must be texts"));
            results.append(table->answer(word.toString()));
        }
        return StandInReply::object({{"success", true},
                     {"total_count", results.size()},
                     {"processed_count", results.size()},
                     {"results", results}});
    });
}

const EndpointRegistry stressEndpoints{"stress", &addStressRoutes};

} // namespace

} // namespace zt
