// The notify signals told from a fresh reading: only the properties whose value moved, each
// signal once, after every value is new; a value without a comparison always counts as moved.
#include <gtest/gtest.h>

#include "base/controller/property_changes.h"

#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <QVariantList>

namespace {

struct Opaque
{
    int value = 0;
};

class Card : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString word READ word NOTIFY wordChanged)
    Q_PROPERTY(int length READ length NOTIFY lengthChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY lengthChanged)
    Q_PROPERTY(QVariantList letters READ letters NOTIFY lettersChanged)
    Q_PROPERTY(QVariant missing READ missing NOTIFY missingChanged)
    Q_PROPERTY(QVariant opaque READ opaque NOTIFY opaqueChanged)
    Q_PROPERTY(int fixed READ fixed CONSTANT)

public:
    Card() { changes.capture(); }

    QString word() const { return m_word; }
    int length() const { return int(m_word.size()); }
    bool empty() const { return m_word.isEmpty(); }
    QVariantList letters() const
    {
        QVariantList list;
        for (const QChar letter : m_word)
            list.append(QString(letter));
        return list;
    }
    // Undefined until a word is set, then null: the two are told apart.
    QVariant missing() const { return m_word.isEmpty() ? QVariant() : QVariant::fromValue(nullptr); }
    QVariant opaque() const { return QVariant::fromValue(Opaque{1}); }
    int fixed() const { return 7; }

    void setWord(const QString &word)
    {
        m_word = word;
        changes.retell();
    }

    PropertyChanges changes{this};

signals:
    void wordChanged();
    void lengthChanged();
    void lettersChanged();
    void missingChanged();
    void opaqueChanged();

private:
    QString m_word;
};

} // namespace

TEST(PropertyChanges, TellsWhatMovedOnceEachAfterEveryValueIsNew)
{
    Card card;
    QSignalSpy word(&card, &Card::wordChanged);
    QSignalSpy length(&card, &Card::lengthChanged);
    QSignalSpy letters(&card, &Card::lettersChanged);
    QSignalSpy missing(&card, &Card::missingChanged);
    QSignalSpy opaque(&card, &Card::opaqueChanged);
    QList<QVariantList> seen;
    QObject::connect(&card, &Card::wordChanged, [&] { seen.append(card.letters()); });
    const auto counts = [&] {
        return QList<qsizetype>{word.size(), length.size(), letters.size(), missing.size(), opaque.size()};
    };

    const struct
    {
        const char *word;
        QList<qsizetype> counts;
    } steps[] = {
        // Length and emptiness share a signal: told once.
        {"дом", {1, 1, 1, 1, 1}},
        // The same word again: only the value that cannot be compared.
        {"дом", {1, 1, 1, 1, 2}},
        // Another word of the same length: the length stays.
        {"кот", {2, 1, 2, 1, 3}},
        {"", {3, 2, 3, 2, 4}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.word);
        card.setWord(QString::fromUtf8(step.word));
        EXPECT_EQ(counts(), step.counts);
    }
    // A slot of the first signal already read the others new.
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen.at(1), (QVariantList{QStringLiteral("к"), QStringLiteral("о"), QStringLiteral("т")}));
}

#include "property_changes_test.moc"
