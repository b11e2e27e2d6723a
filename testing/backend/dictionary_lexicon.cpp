#include "dictionary_lexicon.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>

#include <algorithm>
#include <mutex>

namespace zt {

namespace {

const QSet<QString> &partsOfSpeech()
{
    static const QSet<QString> tags{"NOUN", "ADJF", "INFN", "NPRO", "NUMR", "ADVB", "PRED",
                                    "PREP", "CONJ", "PRCL", "INTJ", "sentence"};
    return tags;
}

bool isTextList(const QJsonValue &value)
{
    if (!value.isArray())
        return false;
    const QJsonArray list = value.toArray();
    return std::all_of(list.begin(), list.end(), [](const QJsonValue &v) { return v.isString(); });
}

// A list of cells: objects, each spelling a non-empty form.
QString cellsProblem(const QJsonObject &entry, const QString &key)
{
    if (!entry.contains(key))
        return {};
    const QJsonValue value = entry.value(key);
    if (!value.isArray())
        return key + QStringLiteral(" is not a list");
    int position = 0;
    for (const QJsonValue &cell : value.toArray()) {
        if (!cell.isObject() || cell.toObject().value(QStringLiteral("form")).toString().trimmed().isEmpty())
            return QStringLiteral("%1 cell %2 has no form").arg(key).arg(position);
        ++position;
    }
    return {};
}

int editDistance(const QString &a, const QString &b, int bound)
{
    if (std::abs(a.size() - b.size()) > bound)
        return bound + 1;
    std::vector<int> row(size_t(b.size()) + 1);
    for (int j = 0; j <= b.size(); ++j)
        row[size_t(j)] = j;
    for (int i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = i;
        int best = row[0];
        for (int j = 1; j <= b.size(); ++j) {
            const int above = row[size_t(j)];
            row[size_t(j)] = std::min({above + 1, row[size_t(j) - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
            best = std::min(best, row[size_t(j)]);
        }
        if (best > bound)
            return bound + 1;
    }
    return row[size_t(b.size())];
}

QList<int> prefixed(const QList<QPair<QString, int>> &sorted, const QString &prefix)
{
    QList<int> found;
    auto it = std::lower_bound(sorted.begin(), sorted.end(), prefix,
                               [](const QPair<QString, int> &item, const QString &key) { return item.first < key; });
    for (; it != sorted.end() && it->first.startsWith(prefix); ++it)
        found.append(it->second);
    return found;
}

} // namespace

const QStringList &DictionaryLexicon::fileNames()
{
    static const QStringList names{"nouns-masculine.json", "nouns-feminine-neuter.json", "verbs-1.json",
                                   "verbs-2.json",         "adjectives.json",            "others.json"};
    return names;
}

std::shared_ptr<const DictionaryLexicon> DictionaryLexicon::shared()
{
    static std::once_flag once;
    static std::shared_ptr<const DictionaryLexicon> lexicon;
    std::call_once(once, [] { lexicon = load(QStringLiteral(":/backend-data/dictionary")); });
    return lexicon;
}

QString DictionaryLexicon::folded(const QString &word)
{
    QString text = word.trimmed().toLower();
    text.replace(u'ё', u'е');
    return text;
}

QString DictionaryLexicon::cellForm(const QJsonObject &cell)
{
    return cell.value(QStringLiteral("form")).toString().trimmed().toLower();
}

QStringList DictionaryLexicon::entryProblems(const QJsonObject &entry)
{
    QStringList problems;
    if (!entry.value(QStringLiteral("id")).isDouble() || entry.value(QStringLiteral("id")).toDouble() != double(entry.value(QStringLiteral("id")).toInteger()))
        problems << QStringLiteral("id is not an integer");
    for (const char *key : {"lemma", "translation", "partOfSpeech"})
        if (entry.value(QLatin1String(key)).toString().trimmed().isEmpty())
            problems << QStringLiteral("%1 is missing").arg(QLatin1String(key));
    if (!partsOfSpeech().contains(entry.value(QStringLiteral("pos")).toString()))
        problems << QStringLiteral("pos is not a known part of speech");
    if (!isTextList(entry.value(QStringLiteral("tags"))))
        problems << QStringLiteral("tags is not a list of texts");
    if (entry.contains(QStringLiteral("transcription")) && !entry.value(QStringLiteral("transcription")).isString())
        problems << QStringLiteral("transcription is not a text");
    const QJsonValue examples = entry.value(QStringLiteral("examples"));
    if (!examples.isArray()
        || !std::all_of(examples.toArray().begin(), examples.toArray().end(), [](const QJsonValue &v) { return v.isObject(); }))
        problems << QStringLiteral("examples is not a list of objects");
    for (const char *key : {"declension", "conjugation"}) {
        const QString problem = cellsProblem(entry, QLatin1String(key));
        if (!problem.isEmpty())
            problems << problem;
    }
    for (const char *key : {"detail", "sentenceAnalysis"})
        if (entry.contains(QLatin1String(key)) && !entry.value(QLatin1String(key)).isObject())
            problems << QStringLiteral("%1 is not an object").arg(QLatin1String(key));
    if (entry.contains(QStringLiteral("caseRelations")) && !entry.value(QStringLiteral("caseRelations")).isArray())
        problems << QStringLiteral("caseRelations is not a list");
    static const QSet<QString> contentModes{"object", "text", "empty", "missing"};
    if (entry.contains(QStringLiteral("content")) && !contentModes.contains(entry.value(QStringLiteral("content")).toString()))
        problems << QStringLiteral("content is not one of object, text, empty, missing");
    return problems;
}

std::shared_ptr<const DictionaryLexicon> DictionaryLexicon::load(const QString &folder)
{
    auto lexicon = std::make_shared<DictionaryLexicon>();
    QSet<qint64> ids;
    QSet<QString> lemmas;
    for (const QString &name : fileNames()) {
        QFile file(folder + u'/' + name);
        if (!file.exists())
            continue;
        auto problem = [&](const QString &text) {
            lexicon->m_problems << name + QStringLiteral(": ") + text;
            qWarning().noquote() << "[stand-in] dictionary data" << name << "left out:" << text;
        };
        QJsonParseError error;
        const QJsonDocument document = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error)
                                                                      : QJsonDocument();
        if (!document.isArray()) {
            problem(error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not a list of entries"));
            continue;
        }
        int position = 0;
        for (const QJsonValue &value : document.array()) {
            const QString where = QStringLiteral("entry %1").arg(position++);
            const QJsonObject json = value.toObject();
            QStringList problems = value.isObject() ? entryProblems(json) : QStringList{QStringLiteral("not an object")};
            const qint64 id = json.value(QStringLiteral("id")).toInteger();
            const QString lemma = json.value(QStringLiteral("lemma")).toString().trimmed();
            if (problems.isEmpty() && ids.contains(id))
                problems << QStringLiteral("id %1 is taken").arg(id);
            if (problems.isEmpty() && lemmas.contains(lemma.toLower()))
                problems << QStringLiteral("headword %1 is taken").arg(lemma);
            if (!problems.isEmpty()) {
                problem(QStringLiteral("%1 (%2): %3").arg(where, lemma, problems.join(QStringLiteral("; "))));
                continue;
            }
            ids.insert(id);
            lemmas.insert(lemma.toLower());
            LexiconEntry entry;
            entry.json = json;
            entry.id = id;
            entry.lemma = lemma;
            entry.pos = json.value(QStringLiteral("pos")).toString();
            for (const QJsonValue &tag : json.value(QStringLiteral("tags")).toArray())
                entry.tags << tag.toString();
            lexicon->m_entries.push_back(std::move(entry));
            lexicon->index(int(lexicon->m_entries.size()) - 1);
        }
    }
    std::sort(lexicon->m_lemmas.begin(), lexicon->m_lemmas.end());
    std::sort(lexicon->m_foldedLemmas.begin(), lexicon->m_foldedLemmas.end());
    return lexicon;
}

void DictionaryLexicon::index(int entryIndex)
{
    const LexiconEntry &entry = m_entries[size_t(entryIndex)];
    const QString lemma = entry.lemma.toLower();
    m_lemmas.append({lemma, entryIndex});
    m_foldedLemmas.append({folded(lemma), entryIndex});
    bool lemmaSpelled = false;
    for (const QString &source : {QStringLiteral("declension"), QStringLiteral("conjugation")}) {
        for (const QJsonValue &value : entry.json.value(source).toArray()) {
            const QJsonObject cell = value.toObject();
            const QString form = cellForm(cell);
            lemmaSpelled = lemmaSpelled || form == lemma;
            m_forms[form].append({entryIndex, cell, source});
            m_foldedForms[folded(form)].append({entryIndex, cell, source});
        }
    }
    if (!lemmaSpelled) {
        const LexiconReading reading{entryIndex, {}, QStringLiteral("lemma")};
        m_forms[lemma].prepend(reading);
        m_foldedForms[folded(lemma)].prepend(reading);
    }
}

QList<LexiconReading> DictionaryLexicon::readingsIn(const QHash<QString, QList<LexiconReading>> &forms, const QString &key) const
{
    QList<LexiconReading> found = forms.value(key);
    // Readings of an entry whose headword is the word come before readings as another entry's form.
    std::stable_partition(found.begin(), found.end(), [&](const LexiconReading &reading) {
        return folded(entry(reading.entry).lemma) == folded(key);
    });
    return found;
}

QList<LexiconReading> DictionaryLexicon::readings(const QString &word) const
{
    const QString key = word.trimmed().toLower();
    if (key.isEmpty())
        return {};
    QList<LexiconReading> found = readingsIn(m_forms, key);
    return found.isEmpty() ? readingsIn(m_foldedForms, folded(key)) : found;
}

const LexiconEntry *DictionaryLexicon::byLemma(const QString &lemma) const
{
    const QString key = lemma.trimmed().toLower();
    for (const auto *list : {&m_lemmas, &m_foldedLemmas}) {
        const QString probe = list == &m_lemmas ? key : folded(key);
        auto it = std::lower_bound(list->begin(), list->end(), probe,
                                   [](const QPair<QString, int> &item, const QString &k) { return item.first < k; });
        if (it != list->end() && it->first == probe)
            return &entry(it->second);
    }
    return nullptr;
}

QList<int> DictionaryLexicon::withPrefix(const QString &prefix) const
{
    const QString key = prefix.trimmed().toLower();
    if (key.isEmpty())
        return {};
    const QList<int> found = prefixed(m_lemmas, key);
    return found.isEmpty() ? prefixed(m_foldedLemmas, folded(key)) : found;
}

QList<QPair<int, QString>> DictionaryLexicon::withSense(const QString &chinese) const
{
    const QString key = chinese.trimmed();
    QList<QPair<int, QString>> exact;
    QList<QPair<int, QString>> partial;
    if (key.isEmpty())
        return exact;
    for (int i = 0; i < int(m_entries.size()); ++i) {
        const QStringList senses = m_entries[size_t(i)].text(QStringLiteral("translation")).split(u'；', Qt::SkipEmptyParts);
        const auto same = std::find_if(senses.begin(), senses.end(), [&](const QString &s) { return s.trimmed() == key; });
        if (same != senses.end()) {
            exact.append({i, key});
            continue;
        }
        const auto containing = std::find_if(senses.begin(), senses.end(), [&](const QString &s) { return s.contains(key); });
        if (containing != senses.end())
            partial.append({i, containing->trimmed()});
    }
    return exact + partial;
}

QStringList DictionaryLexicon::similarForms(const QString &word, int limit) const
{
    const QString key = word.trimmed().toLower();
    const int bound = key.size() <= 4 ? 1 : 2;
    QList<QPair<int, QString>> near;
    for (auto it = m_forms.constBegin(); it != m_forms.constEnd(); ++it) {
        if (it.key() == key)
            continue;
        const int distance = editDistance(key, it.key(), bound);
        if (distance <= bound)
            near.append({distance, it.key()});
    }
    std::sort(near.begin(), near.end());
    QStringList forms;
    for (const auto &[distance, form] : near) {
        if (forms.size() >= limit)
            break;
        forms << form;
    }
    return forms;
}

} // namespace zt
