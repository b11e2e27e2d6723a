#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zt {

// One headword of the dictionary data (data/dictionary/*.json), as authored.
struct LexiconEntry
{
    QJsonObject json;
    qint64 id = 0;
    QString lemma;
    QString pos; // OpenCorpora part of speech of the lemma, or "sentence"
    QStringList tags;

    QString text(const QString &key) const { return json.value(key).toString(); }
    QJsonArray declension() const { return json.value(QStringLiteral("declension")).toArray(); }
    QJsonArray conjugation() const { return json.value(QStringLiteral("conjugation")).toArray(); }
    bool isVerb() const { return pos == QStringLiteral("INFN"); }
    bool isSentence() const { return pos == QStringLiteral("sentence"); }
};

// One way of reading a written form: the entry it belongs to and the cell that spells it (an
// empty cell for the headword itself when no cell spells it, such as an infinitive).
struct LexiconReading
{
    int entry = -1;
    QJsonObject cell;
    // "declension", "conjugation" or "lemma"
    QString source;
};

// The lexicon both dictionary stand-ins answer from, with its indexes: headwords, every
// spelled-out form, headword prefixes and Chinese senses. Nothing is derived by rule; a form is
// known only when a cell spells it.
class DictionaryLexicon
{
public:
    // The data files, in the order they are read.
    static const QStringList &fileNames();
    // The compiled-in data (":/backend-data/dictionary"), read once.
    static std::shared_ptr<const DictionaryLexicon> shared();
    // Reads the data files of `folder`. A missing file is simply absent; a file that does not
    // parse and an entry that cannot be used are logged and left out (see problems()).
    static std::shared_ptr<const DictionaryLexicon> load(const QString &folder);
    // Why an entry cannot be used (empty when it can): the keys every reshaping relies on.
    static QStringList entryProblems(const QJsonObject &entry);

    // Lower case with ё written as е: the fallback comparison.
    static QString folded(const QString &word);
    // The text of the form a cell spells, lower case.
    static QString cellForm(const QJsonObject &cell);

    const std::vector<LexiconEntry> &entries() const { return m_entries; }
    const LexiconEntry &entry(int index) const { return m_entries[size_t(index)]; }
    // The entry whose headword is `lemma` (case-insensitive, ё/е folded only as a fallback).
    const LexiconEntry *byLemma(const QString &lemma) const;
    // Every reading of `word` over all entries, the headword readings first; ё/е folded only
    // when the word as written has none.
    QList<LexiconReading> readings(const QString &word) const;
    // The entries whose headword starts with `prefix` (same comparison), in headword order.
    QList<int> withPrefix(const QString &prefix) const;
    // The entries one of whose senses contains `chinese`, those with the sense itself first;
    // each with the first sense that is, or else contains, the text.
    QList<QPair<int, QString>> withSense(const QString &chinese) const;
    // Known forms within edit distance 2 of `word` (1 for words of up to four letters), nearest
    // first, at most `limit`.
    QStringList similarForms(const QString &word, int limit) const;
    // Files that did not parse and entries that were left out, one line each.
    const QStringList &problems() const { return m_problems; }

private:
    void index(int entryIndex);
    QList<LexiconReading> readingsIn(const QHash<QString, QList<LexiconReading>> &forms, const QString &key) const;

    std::vector<LexiconEntry> m_entries;
    QHash<QString, QList<LexiconReading>> m_forms;       // lower-case form -> readings
    QHash<QString, QList<LexiconReading>> m_foldedForms; // folded form -> readings
    QList<QPair<QString, int>> m_lemmas;                 // lower-case headword, entry; sorted
    QList<QPair<QString, int>> m_foldedLemmas;           // folded headword, entry; sorted
    QStringList m_problems;
};

} // namespace zt
