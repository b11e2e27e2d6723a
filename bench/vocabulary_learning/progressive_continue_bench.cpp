// Progressive learning's "继续" in the sentence stage, on the stand-in's word book in a 1280 × 720
// window: the session is skipped on to its sentence stage, and each sentence is answered in its
// right order and continued, as the stage's "继续" does; what is measured is the time from that
// press to the first frame that shows the next exercise (the next sentence, or the matching board
// after the last one). Median and longest over every press of a session of two groups. Runs on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise. Nothing fails on a slow figure.
#include "in_process_session.h"

#include "base/api/api.h"
#include "base/sp_service.h"
#include "config/app_routes.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_learning_controller.h"
#include "modules/vocabulary_learning/progressive_stages/sentence_reconstruction_stage_state.h"

#include "container.h"
#include "router.h"
#include "secret_store.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace std::chrono_literals;

const QString kBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e401");

using zb::settle;
using zb::waitFor;

class ContinueSession : public zb::InProcessSession
{
public:
    ContinueSession() : zb::InProcessSession(QSize(1280, 720)) {}
    bool start()
    {
        if (!begin())
            return false;
        // Every host the session asks stays on this machine: the stand-in answers for all of them.
        Api::settings().languageAnalysisBaseUrl = backend.baseUrl();
        Api::settings().stressBaseUrl = backend.baseUrl();
        return true;
    }
    void setGoal(int goal) { sp->setInt(QStringLiteral("daily_learning_goal"), goal); }
};

// The sentence the session asks: its serial, or -1 once the stage has moved on.
int askedExercise(ProgressiveLearningController *session)
{
    if (session->currentStage() != LearningStage::sentenceFill)
        return -1;
    return session->sentenceQuestionMap().value(QStringLiteral("serial"), 0).toInt();
}

// The stage view shows the sentence the session asks, started afresh (or another stage's view).
bool exerciseShown(ContinueSession &s, ProgressiveLearningController *session)
{
    if (session->currentStage() != LearningStage::sentenceFill)
        return true;
    const auto &question = session->sentenceReconstructionQuestion();
    QQuickItem *stage = zt::findItem(s.window().contentItem(), QStringLiteral("sentenceReconstructionStage"));
    auto *state = stage ? stage->findChild<SentenceReconstructionStageState *>() : nullptr;
    return question && state && !state->isChecked() && state->selectedWords().isEmpty() && state->words() == question->correctWords;
}

// Answers and continues every sentence of the stage, noting each press's time to the next exercise.
void measureSentences(ContinueSession &s, ProgressiveLearningController *session, std::vector<double> &presses)
{
    while (session->currentStage() == LearningStage::sentenceFill) {
        if (!waitFor([&] { return session->sentenceReconstructionQuestion().has_value(); }, 5s, 5ms))
            break;
        settle(300ms); // the exercise at rest, as the learner presses
        const int before = askedExercise(session);
        const QStringList answer = session->sentenceReconstructionQuestion()->correctWords;
        QElapsedTimer clock;
        double shownAt = -1;
        const zb::WatchdogScope guard(QStringLiteral("a wait for the next exercise (10000 ms)"), 10s + zb::waitGrace);
        QEventLoop loop;
        // The first frame swapped once the next exercise is in the view.
        const auto connection = QObject::connect(&s.window(), &QQuickWindow::frameSwapped, &loop, [&] {
            if (askedExercise(session) != before && exerciseShown(s, session)) {
                shownAt = clock.nsecsElapsed() / 1e6;
                loop.quit();
            } else {
                s.window().requestUpdate();
            }
        });
        QTimer::singleShot(10s, &loop, &QEventLoop::quit);
        clock.start();
        session->handleSentenceReconstructionAnswer(answer);
        s.window().requestUpdate();
        loop.exec();
        QObject::disconnect(connection);
        if (shownAt < 0) {
            std::fprintf(stderr, "no next exercise within 10 s\n");
            break;
        }
        presses.push_back(shownAt);
    }
}

// Pairs the matching board, each Russian card with its own Chinese card.
bool pairBoard(ProgressiveLearningController *session)
{
    if (!waitFor([&] { return session->isCompleted() || session->matchingHelper()->hasBoard(); }, 5s))
        return false;
    if (session->isCompleted())
        return true;
    const MatchingGameData board = *session->matchingHelper()->gameData();
    for (int ru = 0; ru < board.russianOrder.size(); ++ru) {
        session->handleMatchingSelection(ru, true);
        session->handleMatchingSelection(int(board.chineseOrder.indexOf(board.russianOrder.at(ru))), false);
    }
    return true;
}

// The presses of one session, in milliseconds.
std::vector<double> runSession(ContinueSession &s)
{
    std::vector<double> presses;
    zf::Router::instance().to(Routes::progressiveLearningWithId(kBook), QVariantMap{{QStringLiteral("isReviewMode"), false}});
    ProgressiveLearningController *session = nullptr;
    if (!waitFor([&] {
            session = zf::Container::instance().tryFind<ProgressiveLearningController>();
            return session && !session->isLoading() && session->currentWord();
        })) {
        std::fprintf(stderr, "the session did not start\n");
        return presses;
    }
    // Every group's sentence stage: the stages before it skipped, the board after it paired.
    for (int group = 0; group < 4 && !session->isCompleted(); ++group) {
        const int index = session->currentGroupIndex();
        for (int guard = 0; guard < 200 && session->currentStage() != LearningStage::sentenceFill && !session->isCompleted(); ++guard) {
            session->skipCurrentWord();
            settle(20ms);
        }
        measureSentences(s, session, presses);
        if (!pairBoard(session))
            break;
        if (!waitFor([&] { return session->isCompleted() || session->currentGroupIndex() != index; }, 10s))
            break;
    }
    return presses;
}

} // namespace

int main(int argc, char **argv)
{
    zb::prepareProcess();
    QGuiApplication app(argc, argv);
    zf::MemorySecretStore secrets;
    zf::SecretStore::setDefault(&secrets);
    const QString startLoad = zb::loadAverage();
    std::vector<double> presses;
    {
        ContinueSession s;
        if (!s.start())
            return 1;
        s.window().show();
        s.setGoal(10);
        settle(100ms);
        presses = runSession(s);
        s.end();
    }
    std::printf("\nProgressive learning, \"继续\" in the sentence stage to the next exercise on screen, 1280 x 720, platform %s; "
                "load average %s at the start, %s at the end; %d cores\n",
                qPrintable(QGuiApplication::platformName()), qPrintable(startLoad), qPrintable(zb::loadAverage()),
                QThread::idealThreadCount());
    if (presses.empty()) {
        std::printf("no press measured\n");
    } else {
        std::vector<double> sorted = presses;
        std::sort(sorted.begin(), sorted.end());
        std::printf("presses %zu, median %.1f ms, longest %.1f ms; each:", sorted.size(), sorted[sorted.size() / 2], sorted.back());
        for (double v : presses)
            std::printf(" %.1f", v);
        std::printf("\n");
    }
    std::fflush(stdout);
    zb::releaseProcess();
    return 0;
}
