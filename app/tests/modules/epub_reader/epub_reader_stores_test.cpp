// The reader's two stores: the settings entry (defaults, stored text and key order, lenient
// numbers, strict types) and the notes list (queries by book and chapter, in-place replacement,
// deletion, the optional colour, broken elements), unique note ids, and the notes sheet dropping a
// card only when its note was deleted.
#include "epub_fixture.h"

#include "modules/epub_reader/services/epub_note_service.h"
#include "modules/epub_reader/services/epub_reader_settings_service.h"
#include "modules/epub_reader/widgets/epub_notes_bottom_sheet.h"

#include "base/sp_service.h"

#include "developer_log.h"

#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

// Shared ground for the store tests: both stores, plus helpers that run a store's task through
// drive() and unwrap its optional result. Tests reach beneath the stores through sp to plant raw
// text or to compare exactly what was written.
class EpubReaderStoresTest : public EpubTest
{
protected:
    EpubReaderSettingsService settingsStore;
    EpubNoteService notes;

    // An empty result from drive() turns into the default settings here, as a missing entry does.
    EpubReaderSettings readSettings() { return drive(settingsStore.getSettings()).value_or(EpubReaderSettings{}); }
    // Writes under the settings key without going through saveSettings(), so text that the service
    // would not produce itself can be planted. An ASSERT needs a void function and returns from
    // this helper alone; the calling test goes on.
    void storeSettingsText(const QString &text)
    {
        ASSERT_TRUE(drive(sp->setString(EpubReaderSettingsService::storageKey, text)).value_or(false));
    }
    // The minute becomes both the creation and the update time, so a test sets a note's age apart
    // from its position in the chapter. It has to stay within 0 to 59 for a valid QTime. The 123
    // ms are there to show in the stored time text.
    static EpubNoteModel note(const QString &id, const QString &book, int chapter, int start, int minute)
    {
        const QDateTime time(QDate(2024, 5, 1), QTime(8, minute, 15, 123));
        return EpubNoteModel{id, book, chapter, QStringLiteral("Солнце встало рано."), QStringLiteral("утро"),
                             start, 5, time, time, std::nullopt};
    }
    // Reduces a list to its ids in order, so that one comparison checks both which notes came back
    // and how they are sorted.
    QStringList ids(const QList<EpubNoteModel> &list)
    {
        QStringList out;
        for (const EpubNoteModel &n : list)
            out << n.id;
        return out;
    }
    QList<EpubNoteModel> byChapter(const QString &book, int chapter)
    {
        return drive(notes.getNotesByChapter(book, chapter)).value_or(QList<EpubNoteModel>{});
    }
};

TEST_F(EpubReaderStoresTest, SettingsDefaultsAndTheStoredTextInKeyOrder)
{
    EXPECT_EQ(readSettings(), EpubReaderSettings{}) << "no entry";
    const EpubReaderSettings defaults;
    EXPECT_EQ(defaults.textColor().rgba(), 0xFF424242u);
    EXPECT_EQ(defaults.backgroundColor().rgba(), 0xFFF5F5DCu);

    ASSERT_TRUE(drive(settingsStore.saveSettings(defaults)).value_or(false));
    // Compared as text, because parsing would hide the key order, the ".0" on whole sizes and the
    // null for a missing image. Colours are unsigned decimals: 0xFF424242 is 4282532418, more than
    // a signed 32-bit integer holds.
    EXPECT_EQ(sp->getString(EpubReaderSettingsService::storageKey).toStdString(),
              R"({"fontSize":16.0,"lineHeight":1.6,"pagePadding":20.0,"textColorValue":4282532418,)"
              R"("backgroundColorValue":4294309340,"backgroundImagePath":null,"isVerticalScroll":false,"clickWordAction":0})");

    // A translucent colour, an image and the other fields survive a round trip.
    EpubReaderSettings changed{18.5, 2.0, 12.0, 0x80112233, 0xFF1E1E1E, QStringLiteral("/tmp/bg.jpg"), true, 2};
    ASSERT_TRUE(drive(settingsStore.saveSettings(changed)).value_or(false));
    EXPECT_EQ(readSettings(), changed);
    EXPECT_EQ(readSettings().textColor().alpha(), 0x80);
}

TEST_F(EpubReaderStoresTest, SettingsEntriesAsOtherVersionsOrDamageLeaveThem)
{
    struct Case
    {
        const char *text;
        EpubReaderSettings expected;
    };
    // Whole numbers are accepted for sizes, 18 reading as 18.0, and keys missing from the entry
    // keep their defaults.
    EpubReaderSettings integerSizes;
    integerSizes.fontSize = 18.0;
    integerSizes.pagePadding = 24.0;
    // A null for the word action or the image counts as a missing key, so the valid scroll flag
    // beside them is still taken.
    EpubReaderSettings partial;
    partial.isVerticalScroll = true;
    const EpubReaderSettings defaults;
    // One bad field discards the whole entry, not just itself: in the case with fontSize 20.0 and
    // a colour written as a string, the expected size is the default and not 20. A fraction for
    // the integer action and 1e400, which is beyond a double's range, are refused in the same way.
    for (const Case &c : {
             Case{R"({"fontSize":18,"pagePadding":24})", integerSizes},
             Case{R"({"isVerticalScroll":true,"clickWordAction":null,"backgroundImagePath":null})", partial},
             Case{R"({"fontSize":20.0,"textColorValue":"0xFF000000"})", defaults},
             Case{R"({"clickWordAction":1.5})", defaults},
             Case{R"({"isVerticalScroll":"yes"})", defaults},
             Case{R"({"backgroundColorValue":-1})", defaults},
             // Sizes the layout cannot work with.
             Case{R"({"fontSize":0})", defaults},
             Case{R"({"lineHeight":-1.5})", defaults},
             Case{R"({"pagePadding":-20})", defaults},
             Case{R"({"fontSize":1e400})", defaults},
             Case{R"([1,2])", defaults},
             Case{R"({"fontSize":)", defaults},
         }) {
        storeSettingsText(QString::fromUtf8(c.text));
        EXPECT_EQ(readSettings(), c.expected) << c.text;
        EXPECT_EQ(sp->getString(EpubReaderSettingsService::storageKey), QString::fromUtf8(c.text)) << "a read leaves the entry";
    }
}

TEST_F(EpubReaderStoresTest, NotesByBookAndChapterInPositionOrder)
{
    EXPECT_TRUE(byChapter(QStringLiteral("b1"), 0).isEmpty()) << "no entry";
    // The fallback holds one element, so an empty result from drive() fails this check instead of
    // passing for an empty list.
    EXPECT_TRUE(drive(notes.getAllNotes()).value_or(QList<EpubNoteModel>{{}}).isEmpty());

    // Created out of position order, across two books and two chapters.
    for (const EpubNoteModel &n : {note("n1", "b1", 2, 300, 1), note("n2", "b2", 2, 10, 2), note("n3", "b1", 2, 40, 3),
                                   note("n4", "b1", 1, 5, 4), note("n5", "b1", 2, 120, 5)})
        ASSERT_TRUE(drive(notes.saveNote(n)).value_or(false));
    // Sorted by start: 40, 120, 300, though n1 was saved first. n2 has the same chapter number but
    // belongs to the other book.
    EXPECT_EQ(ids(byChapter(QStringLiteral("b1"), 2)), (QStringList{"n3", "n5", "n1"}));
    EXPECT_EQ(ids(byChapter(QStringLiteral("b1"), 1)), (QStringList{"n4"}));
    // Across a whole book the order is by time, not position: n1 leads although it starts at 300,
    // and n4 comes third although its chapter is earlier.
    EXPECT_EQ(ids(drive(notes.getNotesByBookId(QStringLiteral("b1"))).value_or(QList<EpubNoteModel>{})),
              (QStringList{"n1", "n3", "n4", "n5"}))
        << "oldest first";

    // Saving an existing id replaces it in place; an unknown id deletes nothing and still succeeds.
    EpubNoteModel edited = note("n3", "b1", 2, 40, 3);
    edited.noteContent = QStringLiteral("вечер");
    edited.colorValue = 0x80FFEB3B;
    ASSERT_TRUE(drive(notes.saveNote(edited)).value_or(false));
    const QList<EpubNoteModel> all = drive(notes.getAllNotes()).value_or(QList<EpubNoteModel>{});
    EXPECT_EQ(ids(all), (QStringList{"n1", "n2", "n3", "n4", "n5"}));
    // n3 was saved third, so index 2 shows that the edit took the old note's slot; removing and
    // appending would have moved it to the end.
    EXPECT_EQ(all[2], edited);
    // The raw strings are kept rather than parsed notes, so a rewrite that changed just their text
    // or order would show as well.
    const QStringList before = sp->getList(EpubNoteService::storageKey);
    EXPECT_TRUE(drive(notes.deleteNote(QStringLiteral("nobody"))).value_or(false));
    EXPECT_EQ(sp->getList(EpubNoteService::storageKey), before);
    EXPECT_TRUE(drive(notes.deleteNote(QStringLiteral("n1"))).value_or(false));
    EXPECT_EQ(ids(byChapter(QStringLiteral("b1"), 2)), (QStringList{"n3", "n5"}));
}

// The notes sheet drops a card only when the store deleted its note: "笔记已删除" and the reader
// told; with the store unable to write, "删除失败", the card stays and the reader hears nothing.
TEST_F(EpubReaderStoresTest, TheNotesSheetDropsANoteOnlyWhenTheStoreDeletedIt)
{
    // n3 is in another book: it must be missing from the sheet's count and still be in the store
    // after the deletion.
    for (const EpubNoteModel &n : {note("n1", "b1", 0, 10, 1), note("n2", "b1", 1, 20, 2), note("n3", "b2", 0, 5, 3)})
        ASSERT_TRUE(drive(notes.saveNote(n)).value_or(false));
    zt::ToastRecorder toasts;
    EpubNotesBottomSheet sheet;
    sheet.setBookId(QStringLiteral("b1"));
    // The spy and the toast recorder are in place before the first deletion, as both record just
    // what happens while they exist.
    QSignalSpy deleted(&sheet, &EpubNotesBottomSheet::noteDeleted);
    driveVoid(sheet._loadNotes());
    ASSERT_EQ(sheet.count(), 2);

    driveVoid(sheet._deleteNote(QStringLiteral("n1")));
    EXPECT_EQ(ids(sheet.notes()), (QStringList{"n2"}));
    EXPECT_EQ(deleted.count(), 1);
    EXPECT_EQ(ids(drive(notes.getAllNotes()).value_or(QList<EpubNoteModel>{})), (QStringList{"n2", "n3"}));

    // Without this service in the container the store has nowhere to write. sp is cleared along
    // with it, so that nothing later reaches the removed service through the fixture.
    ASSERT_TRUE(zf::Container::instance().remove<SpService>());
    sp = nullptr;
    driveVoid(sheet._deleteNote(QStringLiteral("n2")));
    EXPECT_EQ(ids(sheet.notes()), (QStringList{"n2"}));
    EXPECT_EQ(deleted.count(), 1);
    // The full list is compared: one toast for each deletion, in order, and none from loading the
    // notes.
    EXPECT_EQ(toasts.messages(), (QStringList{"笔记已删除", "删除失败"}));
}

// A note that cannot be written gives false, and its failure is logged as an error with its stack.
TEST_F(EpubReaderStoresTest, ANoteThatCannotBeSavedGivesFalseAndLogsItsStack)
{
    ASSERT_TRUE(zf::Container::instance().remove<SpService>());
    sp = nullptr;
    // Created before the save, so that the failure is logged while the recorder listens.
    zt::DeveloperLog developer;
    // Compared with an optional holding false, since value_or(false) would let an empty result
    // pass for a reported failure.
    EXPECT_EQ(drive(notes.saveNote(note("n1", "b1", 0, 10, 1))), std::optional<bool>(false));
    const auto logged = std::find_if(developer.lines().begin(), developer.lines().end(),
                                     [](const QString &line) { return line.contains(QStringLiteral("保存笔记列表失败: ")); });
    // Has to be an ASSERT: the checks below dereference the iterator. On failure it prints
    // everything that was logged.
    ASSERT_NE(logged, developer.lines().end()) << developer.lines().join(u'\n').toStdString();
    EXPECT_TRUE(logged->startsWith(QStringLiteral("[Error] ErrorStack "))) << logged->toStdString();
    EXPECT_TRUE(logged->contains(EpubNoteService::tag)) << logged->toStdString();
}

TEST_F(EpubReaderStoresTest, NoteTextKeyOrderOptionalColourAndBrokenElements)
{
    const EpubNoteModel plain = note("n1", "b1", 0, 3, 30);
    // Without a colour the colorValue key is left out altogether, unlike the settings' image path,
    // which is written as null. The milliseconds are padded to six digits: 123 becomes .123000.
    EXPECT_EQ(plain.toJson().dump(),
              R"({"id":"n1","bookId":"b1","chapterIndex":0,"selectedText":"Солнце встало рано.","noteContent":"утро",)"
              R"("startPosition":3,"length":5,"createTime":"2024-05-01T08:30:15.123000","updateTime":"2024-05-01T08:30:15.123000"})");
    EpubNoteModel coloured = plain;
    coloured.id = QStringLiteral("n2");
    coloured.colorValue = 0xFFFFEB3B;
    EXPECT_TRUE(QString::fromStdString(coloured.toJson().dump()).endsWith(QStringLiteral(",\"colorValue\":4294961979}")));

    // One good note, then three kinds of damage: missing fields, a chapter index of the wrong
    // type, and text that is not JSON.
    ASSERT_TRUE(drive(sp->setList(EpubNoteService::storageKey,
                                  {QString::fromStdString(plain.toJson().dump()), QStringLiteral("{\"id\":\"x\"}"),
                                   QStringLiteral("{\"id\":\"y\",\"bookId\":\"b1\",\"chapterIndex\":\"0\"}"),
                                   QStringLiteral("not json")}))
                    .value_or(false));
    QList<EpubNoteModel> all = drive(notes.getAllNotes()).value_or(QList<EpubNoteModel>{});
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0], plain);
    EXPECT_FALSE(all[0].colorValue) << "read back without a colour";
    // Two rewrites in a row, a save and a deletion, each of which has to carry the three
    // unreadable elements along.
    ASSERT_TRUE(drive(notes.saveNote(coloured)).value_or(false));
    ASSERT_TRUE(drive(notes.deleteNote(QStringLiteral("n1"))).value_or(false));
    // The elements that do not read are written back as they were, after the notes.
    EXPECT_EQ(sp->getList(EpubNoteService::storageKey),
              (QStringList{QString::fromStdString(coloured.toJson().dump()), QStringLiteral("{\"id\":\"x\"}"),
                           QStringLiteral("{\"id\":\"y\",\"bookId\":\"b1\",\"chapterIndex\":\"0\"}"),
                           QStringLiteral("not json")}));
    EXPECT_EQ(drive(notes.getAllNotes()).value_or(QList<EpubNoteModel>{}), (QList<EpubNoteModel>{coloured}));
}

TEST_F(EpubReaderStoresTest, NoteIdsAreUniqueEvenWithinOneMillisecond)
{
    // The clock does not move between the calls.
    QSet<QString> seen;
    // With the clock standing still the time alone would give the same id fifty times, so the
    // generator has to tell the calls apart by itself.
    for (int i = 0; i < 50; ++i) {
        const QString id = EpubNoteService::generateNoteId();
        EXPECT_FALSE(seen.contains(id)) << id.toStdString();
        EXPECT_FALSE(id.startsWith(u'0'));
        EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](QChar c) { return c.isDigit(); }));
        seen.insert(id);
    }
    time.advance(5s);
    // Ids also have to keep up with the clock. Counting on by one from the last id would fall
    // behind here: fifty calls add about 50, while the clock moved on by 5000 ms.
    EXPECT_GE(EpubNoteService::generateNoteId().toLongLong(), time.clock.nowMs());
}
