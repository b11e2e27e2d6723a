/*
 * Builds dictation questions from the user's study words and judges the typed answers. Words are
 * fetched page by page, stripped of duplicates, shuffled and turned into word or sentence
 * questions, which createSession wraps into a session. For each submission recordAnswer makes a
 * checked answer, and updateSessionProgress returns a new session that includes it. Failed fetches
 * are logged and come back as empty lists, so a caller sees no exception from them.
 */
#include "listening_training_service.h"

#include "global/services/learning_goal_service.h"
#include "utils/log_utils.h"

#include "clock.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <exception>

using namespace listening;

namespace {

const QString kTag = QStringLiteral("ListeningTrainingService");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// Rethrowing is the way to read the message out of an exception_ptr; the second handler covers
// thrown values that don't derive from std::exception.
QString serviceErrorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Serves as the page size when words are fetched, so it must be at least 1: a goal below that, or
// a failing lookup, gives 20.
int dailyGoal()
{
    try {
        const int goal = LearningGoalService::getDailyGoal();
        return goal < 1 ? 20 : goal;
    } catch (...) {
        return 20;
    }
}

} // namespace

// A given seed makes the shuffles, template choices and session numbers repeatable; without one
// they differ from run to run.
ListeningTrainingService::ListeningTrainingService(std::optional<quint32> seed)
    : m_random(seed ? QRandomGenerator(*seed) : QRandomGenerator::securelySeeded())
{
}

QCoro::Task<QList<UserWordbook>> ListeningTrainingService::getUserWordbooks()
{
    std::exception_ptr failure;
    try {
        auto asking = m_vocabulary.getUserWordbooks();
        const auto reply = co_await asking;
        const QString message = reply.data ? reply.data->message.value_or(QString()) : QString();
        log(QStringLiteral("获取词书响应: status=%1, code=%2, message=%3")
                .arg(reply.statusCode ? QString::number(*reply.statusCode) : QStringLiteral("null"),
                     reply.data && reply.data->code ? QString::number(*reply.data->code) : QStringLiteral("null"), message));
        // A reply without a body or without a book list counts as a failure, but the caller gets
        // the same empty list as for a user with no books.
        if (!reply.data || !reply.data->data) {
            log(QStringLiteral("获取词书失败: ") + message);
            co_return QList<UserWordbook>{};
        }
        QList<UserWordbook> books;
        for (const Wordbook &book : *reply.data->data)
            if (std::optional<UserWordbook> brief = UserWordbook::fromWordbook(book))
                books.append(*brief);
        co_return books;
    } catch (...) {
        failure = std::current_exception();
    }
    log(QStringLiteral("获取用户词书失败: ") + serviceErrorText(failure));
    co_return QList<UserWordbook>{};
}

// The id is taken by value so that the coroutine keeps its own copy while it is suspended; a
// reference could outlive the caller's string.
QCoro::Task<QList<ListeningQuestion>> ListeningTrainingService::generateQuestionsFromLearningWords(
    QString wordbookId, ListeningQuestionType type, bool isReview)
{
    std::exception_ptr failure;
    // Cleared first, so that a run that fails or finds words doesn't leave the answer of an
    // earlier run standing.
    m_lastDailyGoalMet = false;
    // This weak handle lives in the coroutine, not in the service, so it can be asked after each
    // await whether the service still exists. Members such as m_random may be touched only after
    // that test.
    const std::weak_ptr<int> life = m_life;
    try {
        const int goal = dailyGoal();
        QList<WordEntry> entries;
        QSet<QString> seen;
        // Pages count from 1. With a goal of 20 and 45 words in total, full pages bring 20, 20 and
        // 5, and the third ends the loop because 45 entries reach the total.
        for (int page = 1;; ++page) {
            TodayWordsPage batch;
            try {
                auto asking = m_studyPlan.getWords(wordbookId, isReview, QStringLiteral("traditional"), page, goal);
                batch = co_await asking;
            } catch (const StudyPlanError &) {
                if (life.expired())
                    co_return QList<ListeningQuestion>{};
                // A later batch that fails ends the list with the words already loaded.
                if (page == 1)
                    throw;
                break;
            }
            if (life.expired())
                co_return QList<ListeningQuestion>{};
            if (batch.words.isEmpty()) {
                // The goal counts as met only if no word was loaded at all; an empty page after
                // earlier words is just the end of the list.
                m_lastDailyGoalMet = entries.isEmpty() && batch.dailyGoalMet;
                break;
            }
            int added = 0;
            for (const TodayWordDto &word : batch.words) {
                // A word without an id is recognised by its text. The prefix keeps the two kinds
                // of key apart: the text "12" becomes "word:12" and can't be taken for the id
                // "12".
                const QString key = word.id.isEmpty() ? QStringLiteral("word:") + word.word : word.id;
                if (seen.contains(key))
                    continue;
                seen.insert(key);
                entries.append(WordEntry{{QStringLiteral("id"), word.id},
                                         {QStringLiteral("word"), word.word},
                                         {QStringLiteral("translation"), word.translation},
                                         {QStringLiteral("exampleSentence"), word.exampleSentence},
                                         {QStringLiteral("exampleTranslation"), word.exampleTranslation},
                                         {QStringLiteral("partOfSpeech"), word.partOfSpeech.value_or(QString())}});
                ++added;
            }
            log(QStringLiteral("已加载 %1/%2 个单词").arg(entries.size()).arg(batch.total));
            // A page that brings nothing new ends the loop too; otherwise a server repeating the
            // same page below its stated total would keep it running forever.
            if (added == 0 || entries.size() >= batch.total)
                break;
        }
        if (entries.isEmpty()) {
            log(QStringLiteral("没有可用的学习单词"));
            co_return QList<ListeningQuestion>{};
        }
        QList<WordEntry> shuffled = entries;
        // A Fisher–Yates shuffle: the bound is exclusive, so i + 1 lets an item also stay in its
        // place. Three items draw from 3 and then 2 positions, which reaches all 6 orders.
        for (qsizetype i = shuffled.size() - 1; i > 0; --i)
            shuffled.swapItemsAt(i, qsizetype(m_random.bounded(quint32(i + 1))));
        QList<ListeningQuestion> questions;
        // One time stamp is shared by the whole batch, so the index is what keeps the ids apart,
        // even for words without an id. Book "b1", word "7", time 1000 and index 2 give
        // "b1_7_1000_2".
        const QString now = QString::number(zf::Clock::instance().nowMs());
        for (qsizetype i = 0; i < shuffled.size(); ++i) {
            const WordEntry &entry = shuffled.at(i);
            ListeningQuestion question;
            question.id = wordbookId + u'_' + entry.value(QStringLiteral("id")) + u'_' + now + u'_' + QString::number(i);
            question.type = type;
            if (type == ListeningQuestionType::word) {
                question.text = entry.value(QStringLiteral("word"));
                question.translation = entry.value(QStringLiteral("translation"));
            } else {
                question.text = _extractSentenceFromWord(entry);
                // Happens when an entry has neither an example sentence nor a word. Sentence
                // drills can therefore hold fewer questions than words loaded, and the index in
                // the ids can skip numbers.
                if (question.text.isEmpty())
                    continue;
                question.translation = entry.contains(QStringLiteral("exampleTranslation"))
                                           ? entry.value(QStringLiteral("exampleTranslation"))
                                           : entry.value(QStringLiteral("translation"));
            }
            questions.append(question);
        }
        log(QStringLiteral("生成题目完成: %1 个").arg(questions.size()));
        co_return questions;
    } catch (...) {
        failure = std::current_exception();
    }
    log(QStringLiteral("从学习单词生成听力训练题目失败: ") + serviceErrorText(failure));
    co_return QList<ListeningQuestion>{};
}

// Prefers the word's own example sentence and builds one from a template only when that is empty.
QString ListeningTrainingService::_extractSentenceFromWord(const WordEntry &entry)
{
    const QString example = entry.value(QStringLiteral("exampleSentence"));
    if (!example.isEmpty())
        return example;
    const QString word = entry.value(QStringLiteral("word"));
    if (word.isEmpty())
        return QString();
    return _constructSimpleSentence(word, entry.value(QStringLiteral("partOfSpeech")));
}

// The part of speech must equal one of the Chinese labels once trimmed; an empty or different one
// gets the general sentence. Each branch has to return at least one sentence, because
// _constructSimpleSentence picks from the list without testing for an empty one.
QStringList ListeningTrainingService::templateSentences(const QString &word, const QString &partOfSpeech)
{
    const QString pos = partOfSpeech.trimmed();
    if (pos == QStringLiteral("名词"))
        return {QStringLiteral("Это ") + word + u'.', QStringLiteral("Где ") + word + u'?',
                QStringLiteral("У меня есть ") + word + u'.'};
    if (pos == QStringLiteral("动词"))
        return {QStringLiteral("Я хочу ") + word + u'.', QStringLiteral("Мне нужно ") + word + u'.'};
    if (pos == QStringLiteral("形容词"))
        return {QStringLiteral("Он ") + word + u'.'};
    return {QStringLiteral("Повторите: ") + word + u'.'};
}

QString ListeningTrainingService::_constructSimpleSentence(const QString &word, const QString &partOfSpeech)
{
    const QStringList sentences = templateSentences(word, partOfSpeech);
    return sentences.at(int(m_random.bounded(quint32(sentences.size()))));
}

// The new session starts with no answers, index 0 and no end time; updateSessionProgress moves it
// on from there.
ListeningTrainingSession ListeningTrainingService::createSession(const QString &wordbookId, const QString &wordbookTitle,
                                                                 ListeningQuestionType type,
                                                                 const QList<ListeningQuestion> &questions)
{
    ListeningTrainingSession session;
    session.sessionId = QStringLiteral("session_%1_%2").arg(zf::Clock::instance().nowMs()).arg(m_random.bounded(10000));
    session.wordbookId = wordbookId;
    session.wordbookTitle = wordbookTitle;
    session.questionType = type;
    session.questions = questions;
    session.startTime = zf::Clock::instance().now();
    log(QStringLiteral("创建会话: ") + session.toString());
    return session;
}

// The verdict is fixed here, at the time of recording. The answer keeps both texts as they were
// passed in, since the normalised forms serve only the comparison.
ListeningAnswer ListeningTrainingService::recordAnswer(const QString &questionId, const QString &userAnswer,
                                                       const QString &correctAnswer, int answerTimeSeconds, int playCount)
{
    ListeningAnswer answer{questionId, userAnswer, correctAnswer, checkAnswer(userAnswer, correctAnswer),
                           answerTimeSeconds, playCount};
    log(QStringLiteral("记录答案: ") + answer.toString());
    return answer;
}

// Leaves the session passed in unchanged, so the caller must go on with the returned one or the
// answer is lost.
ListeningTrainingSession ListeningTrainingService::updateSessionProgress(const ListeningTrainingSession &session,
                                                                         const ListeningAnswer &answer)
{
    QList<ListeningAnswer> answers = session.answers;
    answers.append(answer);
    const int index = session.currentIndex + 1;
    std::optional<QDateTime> end;
    // The index moves by one for each answer, right or wrong, so a session of three questions gets
    // its end time with the third answer.
    if (index >= session.questions.size())
        end = zf::Clock::instance().now();
    ListeningTrainingSession updated = session.copyWith(std::move(answers), index, end);
    log(QStringLiteral("更新会话进度: ") + updated.toString());
    return updated;
}

// Compares the normalised texts first and measures their similarity only when they differ, which
// lets small typing slips pass.
ListeningAnswerStatus ListeningTrainingService::checkAnswer(const QString &userAnswer, const QString &correctAnswer)
{
    const QString given = _normalizeAnswer(userAnswer);
    const QString correct = _normalizeAnswer(correctAnswer);
    log(QStringLiteral("答案检查 - 用户答案: %1 (%2), 正确答案: %3 (%4)").arg(userAnswer, given, correctAnswer, correct));
    if (given == correct) {
        log(QStringLiteral("答案检查 - 完全匹配，判定为正确"));
        return ListeningAnswerStatus::correct;
    }
    const double similarity = _calculateSimilarity(given, correct);
    log(QStringLiteral("答案检查 - 相似度: %1%").arg(QString::number(similarity * 100, 'f', 1)));
    // One wrong letter in ten gives exactly 0.9 and passes; one in nine gives about 0.89 and
    // fails. Words shorter than ten characters must therefore match exactly after normalising.
    if (similarity >= 0.9) {
        log(QStringLiteral("答案检查 - 相似度达标，判定为正确"));
        return ListeningAnswerStatus::correct;
    }
    log(QStringLiteral("答案检查 - 相似度不足，判定为错误"));
    return ListeningAnswerStatus::incorrect;
}

// Makes case, the listed punctuation and spacing irrelevant: "Да, конечно!" becomes "да конечно".
QString ListeningTrainingService::_normalizeAnswer(const QString &text)
{
    static const QString removed = QStringLiteral(".,!?;:\"()[]{}<>«»\u2014\u2013-");
    QString result = text.toLower().trimmed();
    result.removeIf([](QChar c) { return removed.contains(c); });
    // Spaces are merged after the punctuation is gone, because removing a dash leaves two in a
    // row: "да — нет" ends as "да нет". The Unicode option makes the pattern match other space
    // characters as well, such as the no-break space.
    static const QRegularExpression spaces(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    result.replace(spaces, QStringLiteral(" "));
    return result.trimmed();
}

// Divides by the longer length, which the distance can't exceed, so the result stays between 0 and
// 1: "cat" against "cats" gives 3 / 4 = 0.75. The first test also keeps two empty texts from
// causing a division by zero.
double ListeningTrainingService::_calculateSimilarity(const QString &a, const QString &b)
{
    if (a.isEmpty() && b.isEmpty())
        return 1;
    if (a.isEmpty() || b.isEmpty())
        return 0;
    const int longer = int(std::max(a.size(), b.size()));
    return double(longer - _levenshteinDistance(a, b)) / longer;
}

int ListeningTrainingService::_levenshteinDistance(const QString &a, const QString &b) { return levenshteinDistance(a, b); }
