// An object's coroutine that goes on after a co_await may find its object gone (the page was left
// while the request ran). What it does after the await goes through the lifetime idiom: the
// awaited task is wrapped in whileAlive/whileCurrent (the controller base's, or the free
// `whileAlive(owner, task)` of while_alive.h for any other object; both answer nothing once the
// owner is gone or the request replaced), or the work is handed to launch/launchLatest as their
// `then`. This check finds the coroutines that touch their object after a plain co_await: a member
// function returning QCoro::Task of a class it reads (one whose name ends in "Controller", any
// class in a file named after a controller, and every QObject class, one declared with Q_OBJECT,
// in app/modules or app/global: the page states, playback and recording sessions, services and
// managers alike) that, after the statement of a co_await not of the form `co_await
// whileAlive(…)`/`co_await whileCurrent(…)`, uses `this->`, `self->`, an `m_` member, `emit`, or
// calls a function the class defines (or one of the controller base's). A coroutine whose guard
// must stay by hand says why in a comment starting "Hand guard:" inside it. Each file may keep the
// coroutines the allow-list grants it today, and the list only shrinks:
// ZORKAMO_WRITE_LIFETIME_ALLOWED=1 rewrites it from the tree as it stands.
//
// The check reads the text, not the program, so it has limits: a member touched in the statement
// of the co_await itself after it resumes (`m_x = co_await f();`) is not seen, nor a member
// function defined only in a header, nor a touch through another name than `self`; a wrapped
// await is trusted to be followed by a test of its answer; a lambda written inside the coroutine
// counts as part of it; a string holding braces is emptied first, a raw string literal is not.
// A QObject is known by the Q_OBJECT that opens its class; a call of a static member counts as a
// touch, and whatever follows an await counts, also past a co_return or in another branch.
#include <gtest/gtest.h>

#include "build_paths.h"
#include "count_allow_list.h"
#include "source_text.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <functional>

#include <iostream>

namespace {

const QString kLifetimeRoot = QString::fromUtf8(zorkamoAppSourceDir());
const QString kLifetimeAllowList = kLifetimeRoot + QStringLiteral("/tests/base/controller_lifetime_allowed.txt");
const QString kHandGuard = QStringLiteral("__hand_guard__");

// The controller base's members a coroutine may call without naming `this`.
const QSet<QString> &baseMembers()
{
    static const QSet<QString> names{
        QStringLiteral("showLoading"), QStringLiteral("hideLoading"), QStringLiteral("setLoading"),
        QStringLiteral("isLoading"),   QStringLiteral("launch"),      QStringLiteral("launchLatest"),
        QStringLiteral("logTag"),      QStringLiteral("loadingMessage"), QStringLiteral("clearError"),
        QStringLiteral("setHasError"), QStringLiteral("setErrorMessage"), QStringLiteral("hasError"),
    };
    return names;
}

// The source as the check reads it: comments gone (a "Hand guard:" comment leaves a marker),
// string and character literals emptied, so that braces in them do not count.
QString codeOf(QString source)
{
    static const QRegularExpression handGuard(QStringLiteral(R"(//\s*Hand guard:)"));
    static const QRegularExpression strings(QStringLiteral(R"("(?:[^"\\\n]|\\.)*")"));
    static const QRegularExpression chars(QStringLiteral(R"('(?:[^'\\\n]|\\.)')"));
    source.replace(handGuard, kHandGuard + QStringLiteral(" //"));
    source = zt::withoutComments(source);
    source.replace(strings, QStringLiteral("\"\""));
    source.replace(chars, QStringLiteral("''"));
    return source;
}

const QRegularExpression &definition()
{
    // A member function defined at the start of a line: `<return type> Class::name(`.
    static const QRegularExpression pattern(QStringLiteral(R"(^([^\n;{}()]*?)\b(\w+)::(~?\w+)\s*\()"),
                                            QRegularExpression::MultilineOption);
    return pattern;
}

// The index just past the bracket that closes the one at `open`, or -1.
qsizetype closing(const QString &code, qsizetype open, QChar left, QChar right)
{
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code.at(i) == left)
            ++depth;
        else if (code.at(i) == right && --depth == 0)
            return i + 1;
    }
    return -1;
}

struct Coroutine
{
    QString className;
    QString name;
    QString body;
    int line = 0;
};

struct Definitions
{
    QList<Coroutine> coroutines;
    // The functions each class defines: class name → names.
    QHash<QString, QSet<QString>> members;
};

Definitions definitionsIn(const QString &code)
{
    Definitions found;
    for (auto it = definition().globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        const QString className = match.captured(2);
        found.members[className].insert(match.captured(3));
        if (!match.captured(1).contains(QStringLiteral("QCoro::Task<")))
            continue;
        const qsizetype parametersEnd = closing(code, match.capturedEnd() - 1, u'(', u')');
        if (parametersEnd < 0)
            continue;
        const qsizetype open = code.indexOf(u'{', parametersEnd);
        const qsizetype semicolon = code.indexOf(u';', parametersEnd);
        if (open < 0 || (semicolon >= 0 && semicolon < open))
            continue;
        const qsizetype end = closing(code, open, u'{', u'}');
        if (end < 0)
            continue;
        found.coroutines.append({className, match.captured(3), code.mid(open, end - open),
                                 int(code.left(match.capturedStart(2)).count(u'\n')) + 1});
    }
    return found;
}

// Whether `body` touches its controller after a co_await that is not the base's idiom.
bool touchesAfterPlainAwait(const QString &body, const QSet<QString> &members)
{
    if (body.contains(kHandGuard))
        return false;
    static const QRegularExpression await(QStringLiteral(R"(\bco_await\b(\s*(?:this\s*->\s*)?(?:whileAlive|whileCurrent)\s*\()?)"));
    static const QRegularExpression touch(QStringLiteral(R"(\b(?:this|self)\s*->|\bm_\w+|\bemit\b|(?<![\w.>:])(\w+)\s*\()"));
    for (auto it = await.globalMatch(body); it.hasNext();) {
        const auto match = it.next();
        if (match.hasCaptured(1))
            continue;
        const qsizetype statementEnd = body.indexOf(u';', match.capturedEnd());
        if (statementEnd < 0)
            continue;
        for (auto t = touch.globalMatch(body, statementEnd); t.hasNext();) {
            const auto hit = t.next();
            const QString called = hit.captured(1);
            if (called.isEmpty() || members.contains(called) || baseMembers().contains(called))
                return true;
        }
    }
    return false;
}

// The classes declared with Q_OBJECT in `code` (comments and strings already emptied).
QSet<QString> qobjectClassesIn(const QString &code)
{
    static const QRegularExpression declaration(QStringLiteral(R"(\b(?:class|struct)\s+(\w+)\b[^;{}()]*\{\s*Q_OBJECT\b)"));
    QSet<QString> names;
    for (auto it = declaration.globalMatch(code); it.hasNext();)
        names.insert(it.next().captured(1));
    return names;
}

// The flagged coroutines of one source: "Class::name" with their lines. `checked` says whether a
// class's coroutines are read.
QStringList flaggedIn(const QString &source, const std::function<bool(const QString &)> &checked,
                      const QHash<QString, QSet<QString>> &knownMembers = {})
{
    const Definitions found = definitionsIn(codeOf(source));
    QStringList flagged;
    for (const Coroutine &coroutine : found.coroutines) {
        if (!checked(coroutine.className))
            continue;
        const QSet<QString> members =
            found.members.value(coroutine.className) + knownMembers.value(coroutine.className);
        if (touchesAfterPlainAwait(coroutine.body, members))
            flagged << QStringLiteral("%1::%2:%3").arg(coroutine.className, coroutine.name).arg(coroutine.line);
    }
    return flagged;
}

struct Source
{
    QString relative;
    QString text;
};

// The flagged coroutines of a set of sources (headers and units), by unit ("modules/…/x.cpp" →
// names). The headers and units together say which classes are QObjects and what each class
// defines (a class spread over files calls what its other files define).
QMap<QString, QStringList> flaggedInSources(const QList<Source> &sources)
{
    QSet<QString> qobjects;
    QHash<QString, QSet<QString>> members;
    for (const Source &source : sources) {
        const QString code = codeOf(source.text);
        qobjects += qobjectClassesIn(code);
        const Definitions found = definitionsIn(code);
        for (auto m = found.members.cbegin(); m != found.members.cend(); ++m)
            members[m.key()] += m.value();
    }
    QMap<QString, QStringList> flagged;
    for (const Source &source : sources) {
        if (!source.relative.endsWith(QStringLiteral(".cpp")))
            continue;
        const bool controllerFile = QFileInfo(source.relative).fileName().contains(QStringLiteral("controller"));
        const QStringList names = flaggedIn(
            source.text,
            [&](const QString &className) {
                return controllerFile || qobjects.contains(className) || className.endsWith(QStringLiteral("Controller"));
            },
            members);
        if (!names.isEmpty())
            flagged.insert(source.relative, names);
    }
    return flagged;
}

// Every source of the modules and the global services: its flagged coroutines by file.
QMap<QString, QStringList> treeFlagged()
{
    QList<Source> sources;
    for (const QString &folder : {QStringLiteral("/modules"), QStringLiteral("/global")}) {
        QDirIterator it(kLifetimeRoot + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                sources.append({QDir(kLifetimeRoot).relativeFilePath(path), QString::fromUtf8(file.readAll())});
        }
    }
    return flaggedInSources(sources);
}

bool isControllerName(const QString &className) { return className.endsWith(QStringLiteral("Controller")); }

TEST(ControllerLifetimeLint, FindsCoroutinesThatTouchTheControllerAfterAPlainAwait)
{
    const QString head = QStringLiteral("void PageController::refresh() {}\n");
    const struct
    {
        const char *name;
        const char *code;
        bool flagged;
    } cases[] = {
        {"a member after the await",
         "QCoro::Task<void> PageController::load()\n{\n    auto reply = co_await m_api.get();\n    m_items = reply;\n}\n", true},
        {"a member only before the await",
         "QCoro::Task<void> PageController::load()\n{\n    m_busy = true;\n    co_await m_api.get();\n}\n", false},
        {"emit after the await",
         "QCoro::Task<void> PageController::load()\n{\n    co_await wait();\n    emit changed();\n}\n", true},
        {"a call of the class's own function",
         "QCoro::Task<void> PageController::load()\n{\n    co_await wait();\n    refresh();\n}\n", true},
        {"a call of the base's function",
         "QCoro::Task<void> PageController::load()\n{\n    co_await wait();\n    setLoading(false);\n}\n", true},
        {"a free function after the await",
         "QCoro::Task<void> PageController::load()\n{\n    auto text = co_await wait();\n    log(text.trimmed());\n}\n", false},
        {"a hand guard is still a touch",
         "QCoro::Task<void> PageController::load()\n{\n    QPointer<PageController> self(this);\n    co_await "
         "wait();\n    if (!self)\n        co_return;\n    self->refresh();\n}\n",
         true},
        {"a hand guard with its reason",
         "QCoro::Task<void> PageController::load()\n{\n    // Hand guard: the dialog's answer comes on a queued signal.\n    "
         "QPointer<PageController> self(this);\n    co_await wait();\n    if (self)\n        m_x = 1;\n}\n",
         false},
        {"whileAlive",
         "QCoro::Task<void> PageController::load()\n{\n    auto reply = co_await whileAlive(m_api.get());\n    if "
         "(!reply)\n        co_return;\n    m_items = *reply;\n}\n",
         false},
        {"whileCurrent through this",
         "QCoro::Task<void> PageController::load()\n{\n    const auto t = m_search.begin();\n    auto reply = co_await "
         "this->whileCurrent(m_search, t, m_api.get());\n    if (reply)\n        m_items = *reply;\n}\n",
         false},
        {"a plain await after a wrapped one",
         "QCoro::Task<void> PageController::load()\n{\n    if (!co_await whileAlive(wait()))\n        co_return;\n    "
         "co_await wait();\n    m_done = true;\n}\n",
         true},
        {"a function that does not await",
         "QCoro::Task<void> PageController::load()\n{\n    m_x = 1;\n    co_return;\n}\n", false},
        {"a task of a class that is not a controller",
         "QCoro::Task<void> PageService::load()\n{\n    co_await wait();\n    m_x = 1;\n}\n", false},
        {"braces in a string do not end the body",
         "QCoro::Task<int> PageController::count()\n{\n    log(\"}}\");\n    co_await wait();\n    co_return "
         "m_count;\n}\n",
         true},
        {"a comment names a member",
         "QCoro::Task<void> PageController::load()\n{\n    co_await wait();\n    // m_items stay as they were\n}\n",
         false},
        {"a declaration is no definition", "QCoro::Task<void> PageController::load();\nint m_x;\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList flagged = flaggedIn(head + QString::fromUtf8(c.code), isControllerName);
        EXPECT_EQ(!flagged.isEmpty(), c.flagged) << flagged.join(u' ').toStdString();
    }
    // In a file named after a controller every class's coroutines are checked.
    EXPECT_EQ(flaggedIn(QStringLiteral("QCoro::Task<void> PageState::load()\n{\n    co_await wait();\n    m_x = 1;\n}\n"),
                        [](const QString &) { return true; }),
              QStringList{QStringLiteral("PageState::load:1")});
}

TEST(ControllerLifetimeLint, ReadsTheCoroutinesOfEveryQObjectBesideTheControllers)
{
    const QString header = QStringLiteral(
        "// class Note : public QObject { Q_OBJECT };\n"
        "class PlaybackSession : public QObject\n{\n    Q_OBJECT\n    Q_PROPERTY(bool playing READ playing)\npublic:\n"
        "    QCoro::Task<void> play();\n};\n"
        "class RecordingState final : public QObject\n{\n    Q_OBJECT\n};\n"
        "struct TrackInfo\n{\n    QString title;\n};\n"
        "class SpeechCache\n{\npublic:\n    QCoro::Task<void> fill();\n};\n");
    const struct
    {
        const char *name;
        const char *code;
        bool flagged;
    } cases[] = {
        {"a session's member after a plain await",
         "QCoro::Task<void> PlaybackSession::play()\n{\n    co_await m_player.start();\n    m_playing = true;\n}\n", true},
        {"a session's own function after a plain await",
         "void PlaybackSession::stop() {}\nQCoro::Task<void> PlaybackSession::play()\n{\n    co_await wait();\n    stop();\n}\n",
         true},
        {"a state's emit after a plain await",
         "QCoro::Task<void> RecordingState::record()\n{\n    co_await wait();\n    emit finished();\n}\n", true},
        {"through the free whileAlive",
         "QCoro::Task<void> PlaybackSession::play()\n{\n    const auto started = co_await whileAlive(this, "
         "m_player.start());\n    if (!started)\n        co_return;\n    m_playing = true;\n}\n",
         false},
        {"a session's hand guard with its reason",
         "QCoro::Task<void> PlaybackSession::play()\n{\n    // Hand guard: the player's end comes on a queued signal.\n"
         "    QPointer<PlaybackSession> self(this);\n    co_await wait();\n    if (self)\n        m_playing = true;\n}\n",
         false},
        {"a class that is no QObject",
         "QCoro::Task<void> SpeechCache::fill()\n{\n    co_await wait();\n    m_entries.clear();\n}\n", false},
        {"a class named in a comment only",
         "QCoro::Task<void> Note::load()\n{\n    co_await wait();\n    m_x = 1;\n}\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QMap<QString, QStringList> flagged = flaggedInSources(
            {{QStringLiteral("modules/radio/playback_session.h"), header},
             {QStringLiteral("modules/radio/playback_session.cpp"), QString::fromUtf8(c.code)}});
        EXPECT_EQ(flagged.contains(QStringLiteral("modules/radio/playback_session.cpp")), c.flagged)
            << flagged.value(QStringLiteral("modules/radio/playback_session.cpp")).join(u' ').toStdString();
    }
    // A header is read for its classes, never listed itself.
    EXPECT_TRUE(flaggedInSources({{QStringLiteral("modules/radio/playback_session.h"),
                                   header + QStringLiteral("QCoro::Task<void> PlaybackSession::play()\n{\n    co_await "
                                                           "wait();\n    m_x = 1;\n}\n")}})
                    .isEmpty());
}

TEST(ControllerLifetimeLint, NoControllerGainsAHandGuardedCoroutineAndTheListFollowsEveryOneMoved)
{
    for (const QString &folder : {QStringLiteral("/modules"), QStringLiteral("/global")})
        ASSERT_TRUE(QFile::exists(kLifetimeRoot + folder)) << "no " << folder.toStdString() << " under " << kLifetimeRoot.toStdString();
    const QMap<QString, QStringList> flagged = treeFlagged();
    zt::CountList actual;
    int total = 0;
    for (auto f = flagged.cbegin(); f != flagged.cend(); ++f) {
        actual.insert(f.key() + QStringLiteral(" coroutines"), int(f.value().size()));
        total += int(f.value().size());
    }
    std::cout << "[ COUNT    ] coroutines touching their object after a plain co_await: " << total << '\n';
    if (qEnvironmentVariableIntValue("ZORKAMO_WRITE_LIFETIME_ALLOWED") == 1) {
        ASSERT_TRUE(zt::writeCountList(
            kLifetimeAllowList,
            QStringLiteral("# Coroutines that each module or global file may still have touching their object (a controller\n"
                           "# or another QObject) after a plain co_await: <file> coroutines <count>. Only ever lowered\n"
                           "# (app/tests/base/controller_lifetime_lint_test.cpp).\n"),
            actual));
        return;
    }
    const zt::CountList granted = zt::readCountList(kLifetimeAllowList);
    for (auto c = actual.cbegin(); c != actual.cend(); ++c)
        EXPECT_LE(c.value(), granted.value(c.key()))
            << c.key().toStdString() << ": " << c.value() << " coroutines, " << granted.value(c.key())
            << " allowed; await through whileAlive/whileCurrent or hand the work to launch: "
            << flagged.value(c.key().section(u' ', 0, 0)).join(QStringLiteral(", ")).toStdString();
    for (auto g = granted.cbegin(); g != granted.cend(); ++g)
        EXPECT_GE(actual.value(g.key()), g.value())
            << g.key().toStdString() << " now has " << actual.value(g.key()) << ": lower its line in "
            << kLifetimeAllowList.toStdString() << " to that";
}

} // namespace
