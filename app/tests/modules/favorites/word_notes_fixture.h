#pragma once

#include "favorites_fixture.h"

#include "modules/favorites/word_note_service.h"

#include "global/services/auth_service.h"

#include <QColor>
#include <QSignalSpy>

#include <memory>

// The word notes' tests: the favourites' fixture with the authentication state registered (the
// fixture account signed in) and helpers for the notes' requests and snackbars.
class WordNotesTest : public FavoritesTest
{
protected:
    explicit WordNotesTest(QSize size = QSize(420, 760)) : FavoritesTest(size) {}

    void SetUp() override
    {
        FavoritesTest::SetUp();
        auth = zf::Container::instance().put(std::make_unique<AuthService>());
        ASSERT_TRUE(auth->isLoggedInValue());
    }

    WordNoteService &notes() { return WordNoteService::_instance(); }

    int listRequests() const { return requestsTo(WordNoteService::listPath); }

    // Runs tasks side by side to their ends, moving the fake clock while they wait on it.
    template<typename T>
    std::vector<std::optional<T>> driveAll(std::vector<QCoro::Task<T>> tasks)
    {
        std::vector<std::shared_ptr<zt::Pending<T>>> pending;
        for (auto &task : tasks)
            pending.push_back(zt::start(std::move(task)));
        auto allDone = [&] {
            for (const auto &p : pending)
                if (!p->done)
                    return false;
            return true;
        };
        for (int i = 0; i < 3000 && !allDone(); ++i)
            if (!zt::runUntil(allDone, std::chrono::milliseconds(20)))
                time.advance(std::chrono::milliseconds(100));
        std::vector<std::optional<T>> values;
        for (const auto &p : pending) {
            EXPECT_TRUE(p->done);
            EXPECT_TRUE(p->error.isEmpty()) << p->error.toStdString();
            values.push_back(p->value);
        }
        return values;
    }

    // Runs a fire-and-forget step until `done` holds, moving the fake clock while it waits.
    bool driveUntil(const std::function<bool()> &done)
    {
        for (int i = 0; i < 3000 && !done(); ++i)
            if (!zt::runUntil(done, std::chrono::milliseconds(20)))
                time.advance(std::chrono::milliseconds(100));
        return done();
    }

    // "title|message" of every snackbar `source` asked for.
    static QStringList snackbarsOf(const QSignalSpy &spy)
    {
        QStringList out;
        for (const auto &args : spy)
            out << args.at(0).toString() + u'|' + args.at(1).toString();
        return out;
    }

    AuthService *auth = nullptr;
};
