/*
 * Builds the questions of three stages, each from one word, and speaks the listening word after a
 * delay. The choice questions follow one pattern: start with the right answer, add wrong ones
 * while filtering out repeats, shuffle, then look up where the right answer landed. Listening
 * options come from _generateWordVariant over rising seeds, with fixed endings to fill up;
 * translations come from the word itself, then from the groups, then from placeholders. A null
 * word or an exception gives no question, so callers have to handle an empty result. The one thing
 * that changes between calls here is the handle of the pending playback.
 */
#include "progressive_learning_question_service.h"

#include "modules/vocabulary_learning/session/learning_speech_language.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"

#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

const QString kTag = QStringLiteral("ProgressiveLearningQuestionService");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// Keys are lower case, so the caller lowers the letter first and restores its case afterwards.
// Letters without an entry, such as л or р, stay as they are. No entry may be empty, because its
// length is used as a divisor.
const QHash<QChar, QString> &lookAlikes()
{
    static const QHash<QChar, QString> table{
        {u'а', QStringLiteral("оея")}, {u'о', QStringLiteral("аеё")}, {u'е', QStringLiteral("иаэ")},
        {u'и', QStringLiteral("еый")}, {u'у', QStringLiteral("юо")},  {u'ы', QStringLiteral("ие")},
        {u'э', QStringLiteral("еа")},  {u'я', QStringLiteral("ае")},  {u'ё', QStringLiteral("ое")},
        {u'ю', QStringLiteral("уя")},  {u'н', QStringLiteral("мт")},  {u'м', QStringLiteral("нл")},
        {u'т', QStringLiteral("дп")},  {u'д', QStringLiteral("тб")},  {u'п', QStringLiteral("бт")},
        {u'б', QStringLiteral("пд")},  {u'в', QStringLiteral("фб")},  {u'ф', QStringLiteral("вп")},
        {u'г', QStringLiteral("кх")},  {u'к', QStringLiteral("гх")},  {u'х', QStringLiteral("кг")},
    };
    return table;
}

// Tried from the front. All differ and at most three are needed, so they fill a question even when
// no variant was usable.
const QStringList &fallbackEndings()
{
    static const QStringList endings{
        QStringLiteral("а"),  QStringLiteral("о"),   QStringLiteral("у"),  QStringLiteral("ы"),  QStringLiteral("и"),
        QStringLiteral("е"),  QStringLiteral("ь"),   QStringLiteral("я"),  QStringLiteral("ам"), QStringLiteral("ами"),
        QStringLiteral("ах"), QStringLiteral("ей"),  QStringLiteral("ем"), QStringLiteral("ов"),
    };
    return endings;
}

// Two options that differ only in case would look like the same answer offered twice.
bool containsIgnoringCase(const QStringList &list, const QString &text)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const QString &item) { return item.compare(text, Qt::CaseInsensitive) == 0; });
}

// The word as a reader takes it: ё may be written е (еще is ещё spelled right), so a look-alike
// that only puts е for ё is the word itself, not a wrong spelling of it.
QString readAlike(const QString &text)
{
    QString folded = text.toLower();
    folded.replace(u'ё', u'е');
    return folded;
}

// One step of a fixed number sequence: 1 gives 48, 48 gives 1505. The product is taken in 64 bits
// because a large seed times 31 would overflow an int; from a counter of zero or more the result
// lies between 0 and 999999.
int nextCounter(int counter) { return int((qint64(counter) * 31 + 17) % 1000000); }

template<typename List>
void shuffle(List &list)
{
    // Uses the global random generator, so the order differs between calls, unlike the spelling
    // variants, which depend only on text and seed.
    std::shuffle(list.begin(), list.end(), *QRandomGenerator::global());
}

} // namespace

ProgressiveLearningQuestionService::ProgressiveLearningQuestionService(std::shared_ptr<LearningSpeech> speech)
    : m_speech(std::move(speech))
{
}

std::optional<MultipleChoiceQuestion> ProgressiveLearningQuestionService::prepareMultipleChoiceQuestion(
    const ProgressiveLearningWordPtr &word, const std::vector<ProgressiveLearningGroup> &groups) const
{
    if (!word)
        return std::nullopt;
    try {
        const LearningWordData &data = word->wordData;
        const QString translation = data.translation;
        log(QStringLiteral("准备四选一题目，单词: %1, 翻译: %2").arg(data.word, translation));
        if (translation.isEmpty()) {
            log(QStringLiteral("准备四选一题目失败：翻译为空"));
            return std::nullopt;
        }
        QStringList options{translation};
        // Holds lower-case forms, so a distractor that differs from the translation only in case
        // is left out as well.
        QSet<QString> used{translation.toLower()};
        QStringList distractors;
        if (data.distractors && !data.distractors->isEmpty()) {
            log(QStringLiteral("✓ 使用数据库干扰项: ") + data.distractors->join(QStringLiteral(", ")));
            // Each one taken joins the exclusions, so the session's words that fill up below
            // never bring the same meaning again (it would be dropped and leave a placeholder).
            for (const QString &item : *data.distractors)
                if (item != translation && !used.contains(item.toLower())) {
                    distractors.append(item);
                    used.insert(item.toLower());
                }
            log(QStringLiteral("去重后剩余 %1 个干扰项").arg(distractors.size()));
        }
        if (distractors.size() < 3) {
            QStringList candidates;
            for (const ProgressiveLearningGroup &group : groups)
                for (const ProgressiveLearningWordPtr &other : *group.words) {
                    // Compares the spelling and not the entry, so a second entry of the same word
                    // in another group does not offer its translation as a wrong answer.
                    if (other->wordData.word == data.word || other->wordData.translation.trimmed().isEmpty())
                        continue;
                    candidates.append(other->wordData.translation);
                }
            log(QStringLiteral("数据库干扰项不足(%1/3)，使用fallback方式补充，候选 %2 个").arg(distractors.size()).arg(candidates.size()));
            // Asks only for what is missing: with one distractor of its own the word needs 3 - 1 =
            // 2 more. `used` tells the generator which meanings are taken.
            if (!candidates.isEmpty())
                distractors += m_distractorGenerator.generateDistractors(used, candidates, 3 - int(distractors.size()), data);
            else
                log(QStringLiteral("警告：词书中没有其他单词可作为干扰项"));
        }
        // Last filter over both sources: a second copy of the right answer would make two options
        // correct, and a repeated wrong one would take up a place.
        for (const QString &item : distractors) {
            if (item == translation) {
                log(QStringLiteral(" 警告：发现干扰项与正确答案重复: ") + item);
                continue;
            }
            if (options.contains(item))
                continue;
            options.append(item);
            used.insert(item.toLower());
        }
        if (options.size() < 4)
            log(QStringLiteral(" 警告：无法找到足够的干扰项，当前选项数: %1").arg(options.size()));
        // The number is the current option count, so names do not repeat: with two options
        // present, 选项2 and then 选项3 are added.
        while (options.size() < 4)
            options.append(QStringLiteral("选项%1").arg(options.size()));
        shuffle(options);
        // The index is looked up after the shuffle; taken earlier it would point at whatever
        // option moved there.
        MultipleChoiceQuestion question{word, options, int(options.indexOf(translation))};
        log(QStringLiteral("四选一选项: %1, 正确索引: %2").arg(options.join(QStringLiteral(", "))).arg(question.correctIndex));
        return question;
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack(QStringLiteral("准备四选一题目异常: ") + error, QString(), kTag + QStringLiteral(".prepareMultipleChoiceQuestion"));
        return std::nullopt;
    }
}

std::optional<ListeningQuestion> ProgressiveLearningQuestionService::prepareListeningQuestion(const ProgressiveLearningWordPtr &word) const
{
    if (!word)
        return std::nullopt;
    try {
        const QString text = word->wordData.word;
        QStringList options{text};
        // Several seeds can give the same spelling or none, so more are tried than needed. The
        // limit ends the search for words with few replaceable letters.
        for (int seed = 1; seed <= maxVariantSeeds && options.size() < 4; ++seed) {
            const QString variant = _generateWordVariant(text, seed);
            // Drops the empty result of a short text, a variant that reads like the word itself,
            // and one already among the options.
            if (variant.isEmpty() || readAlike(variant) == readAlike(text) || containsIgnoringCase(options, variant))
                continue;
            options.append(variant);
        }
        for (const QString &ending : fallbackEndings()) {
            if (options.size() >= 4)
                break;
            // Longer than the word, so it cannot equal a variant, which keeps the word's length. A
            // one-letter word gets all its wrong options here: я gives яа, яо and яу.
            const QString candidate = text + ending;
            if (!containsIgnoringCase(options, candidate))
                options.append(candidate);
        }
        shuffle(options);
        ListeningQuestion question{word, options, int(options.indexOf(text))};
        log(QStringLiteral("听音选词题目准备完成: 目标单词=%1, 选项=%2").arg(text, options.join(QStringLiteral(", "))));
        return question;
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack(QStringLiteral("准备听音选词题目异常: ") + error, QString(), kTag + QStringLiteral(".prepareListeningQuestion"));
        return std::nullopt;
    }
}

void ProgressiveLearningQuestionService::autoPlayListeningQuestion(const QString &text)
{
    // Comes before the checks, so a call with an empty text still silences the word that was
    // waiting.
    m_listeningPlay.cancel();
    std::shared_ptr<LearningSpeech> speech = m_speech;
    if (!speech || text.isEmpty())
        return;
    // The callback holds its own share of the speech object and does not touch this service. The
    // rate is read when the word is spoken, so a change during the delay still counts.
    m_listeningPlay = zf::Clock::instance().singleShot(listeningPlayDelay, [speech, text] {
        speech->speak(text, learningSpeechLanguage(text), speech->rate());
    });
}

std::optional<SentenceReconstructionQuestion>
ProgressiveLearningQuestionService::prepareSentenceReconstructionQuestion(const ProgressiveLearningWordPtr &word) const
{
    if (!word)
        return std::nullopt;
    try {
        const QString sentence = word->wordData.exampleSentence.value_or(QString());
        if (sentence.isEmpty()) {
            log(QStringLiteral("例句为空，跳过例句重组"));
            return std::nullopt;
        }
        const QStringList words = _extractWordsFromSentence(sentence);
        // A single word has no order to restore.
        if (words.size() < 2) {
            log(QStringLiteral("例句单词数量不足（%1个），跳过例句重组").arg(words.size()));
            return std::nullopt;
        }
        QStringList shuffled = words;
        shuffle(shuffled);
        // The bound is needed because a sentence of equal words has no other order and would loop
        // forever. For two different words each shuffle keeps the order half the time, so all
        // eleven do so about once in 2048.
        for (int attempt = 0; attempt < 10 && _isSameOrder(shuffled, words); ++attempt)
            shuffle(shuffled);
        log(QStringLiteral("========== 例句重组题目准备完成 ========== 目标单词: %1, 例句: %2, 单词数: %3, 正确顺序: %4, 打乱顺序: %5")
                .arg(word->wordData.word, sentence)
                .arg(words.size())
                .arg(words.join(u' '), shuffled.join(u' ')));
        return SentenceReconstructionQuestion{word, words, shuffled};
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack(QStringLiteral("准备例句重组题目异常: ") + error, QString(), kTag + QStringLiteral(".prepareSentenceReconstructionQuestion"));
        return std::nullopt;
    }
}

// Two number sequences start from the seed, one choosing positions and one choosing replacements.
// For книга, seed 1 asks for two letters: 48 and 1505 give positions 1 and 2, then н becomes м (48
// % 2 = 0) and и becomes й (1505 % 3 = 2), so the result is кмйга. Seed 2 changes one letter: 79
// gives position 4, and а becomes е, making книге.
QString ProgressiveLearningQuestionService::_generateWordVariant(const QString &text, int seed)
{
    // Also keeps the divisor `length - 1` below at two or more.
    if (text.size() < 3)
        return QString();
    QString chars = text;
    const int length = int(chars.size());
    const int wanted = (seed % 100) % 2 + 1;
    QList<int> positions;
    int counter = seed;
    // The positions cycle; the bound only guards against a text the counter cannot cover.
    for (int step = 0; step < 100000 && positions.size() < wanted && positions.size() < length - 1; ++step) {
        counter = nextCounter(counter);
        // The remainder runs from 0 to length - 2; adding 1 leaves out the first letter and stays
        // within the text.
        const int position = counter % (length - 1) + 1;
        // A position taken twice would replace a letter that was already replaced.
        if (!positions.contains(position))
            positions.append(position);
    }
    int second = seed;
    for (const int position : positions) {
        const QChar original = chars.at(position);
        const auto found = lookAlikes().constFind(original.toLower());
        if (found == lookAlikes().constEnd())
            continue;
        second = nextCounter(second);
        QChar replacement = found->at(second % found->size());
        // Only letters found in the table get here, so a character without case cannot pass for a
        // capital.
        if (original == original.toUpper())
            replacement = replacement.toUpper();
        chars[position] = replacement;
    }
    return chars;
}

// Digits and punctuation are left out and case is kept: "Мне 5 лет." gives Мне and лет.
QStringList ProgressiveLearningQuestionService::_extractWordsFromSentence(const QString &sentence)
{
    // Runs of letters; a combining mark after a letter (the stress mark of за́мок) stays in its
    // word. Cut there, a stressed word would come apart into tiles that are no words at all.
    static const QRegularExpression word(QStringLiteral(R"(\p{L}[\p{L}\p{M}]*)"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QStringList words;
    for (auto it = word.globalMatch(sentence); it.hasNext();)
        words.append(it.next().captured());
    return words;
}
