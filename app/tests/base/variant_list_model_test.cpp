/*
 * Checks which signals a list model sends when its rows change, since views over it keep or drop
 * their delegates accordingly. Each test fills a model, attaches signal spies, changes the rows
 * and compares the signals and the final rows. Without a key, `setRows` compares rows by position;
 * with one, it follows them by the value of that field. In most tests a QAbstractItemModelTester
 * watches the model as well and aborts the run when a signal does not fit the rows.
 */
#include <gtest/gtest.h>

#include "base/model/variant_list_model.h"

#include <QAbstractItemModelTester>
#include <QSet>
#include <QSignalSpy>

namespace {

QVariantMap card(const QString &title, int stars)
{
    return {{QStringLiteral("title"), title}, {QStringLiteral("stars"), stars}};
}

int roleOf(const VariantListModel &model, const QByteArray &name)
{
    // -1 stands for a name the model does not have; an invented role number could hit another
    // field.
    return model.roleNames().key(name, -1);
}

TEST(VariantListModelTest, EachFieldIsARoleBesideTheWholeRowAndItsIndex)
{
    // "absent" is declared as a field, but no row has it.
    VariantListModel model({"title", "stars", "absent"});
    // Created before the rows are set, so it also watches the first insertion. It is declared
    // after the model and is therefore destroyed before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows({card(QStringLiteral("книга"), 3), card(QStringLiteral("дом"), 1)});

    const QModelIndex second = model.index(1);
    EXPECT_EQ(model.data(second, roleOf(model, "title")).toString(), QStringLiteral("дом"));
    EXPECT_EQ(model.data(second, roleOf(model, "stars")).toInt(), 1);
    EXPECT_EQ(model.data(second, roleOf(model, "row")).toMap(), card(QStringLiteral("дом"), 1));
    EXPECT_EQ(model.data(second, roleOf(model, "index")).toInt(), 1);
    // A declared field that the row lacks gives an invalid value, not an empty text.
    EXPECT_FALSE(model.data(second, roleOf(model, "absent")).isValid());
    EXPECT_EQ(model.get(0), card(QStringLiteral("книга"), 3));
    // The rows are 0 and 1, so 2 is the first index past the end. Indexes outside give an empty
    // map instead of failing.
    EXPECT_TRUE(model.get(2).isEmpty());
    EXPECT_TRUE(model.get(-1).isEmpty());
}

// What a new list does to the views over the model: a list of the same length changes only the
// rows that differ, one that grows at the end inserts, anything else resets.
TEST(VariantListModelTest, ANewListChangesAsLittleAsItCan)
{
    const QVariantList shown{card(QStringLiteral("a"), 1), card(QStringLiteral("b"), 2), card(QStringLiteral("c"), 3)};
    struct Case
    {
        const char *name;
        QVariantList next;
        QList<int> changedRows;
        int inserted;
        bool reset;
    };
    // Without a key, rows are compared place by place. "grows in front" holds all the old rows,
    // but each has moved by one, so the old list is no longer the beginning of the new one and the
    // model resets.
    const QList<Case> cases{
        {"equal", shown, {}, 0, false},
        {"one row differs", {shown[0], card(QStringLiteral("b"), 5), shown[2]}, {1}, 0, false},
        {"two rows differ", {card(QStringLiteral("z"), 1), shown[1], card(QStringLiteral("y"), 3)}, {0, 2}, 0, false},
        {"grows at the end", {shown[0], shown[1], shown[2], card(QStringLiteral("d"), 4)}, {}, 1, false},
        {"grows in front", {card(QStringLiteral("d"), 4), shown[0], shown[1], shown[2]}, {}, 0, true},
        {"shrinks", {shown[0], shown[1]}, {}, 0, true},
        {"empties", {}, {}, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VariantListModel model({"title", "stars"});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setRows(shown);
        // The spies are attached after the first `setRows`, so its insertion is not counted.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy count(&model, &VariantListModel::countChanged);

        model.setRows(c.next);

        QList<int> changedRows;
        // Just the first row of each signal is recorded. The expected {0, 2} therefore asks for
        // one signal per changed row, not one range from 0 to 2 that would also refresh the
        // unchanged row 1.
        for (const QList<QVariant> &args : changed)
            changedRows.append(args.at(0).toModelIndex().row());
        EXPECT_EQ(changedRows, c.changedRows);
        EXPECT_EQ(inserted.size(), c.inserted);
        EXPECT_EQ(reset.size(), c.reset ? 1 : 0);
        // The count is announced once when the length differs, whether by insertion or reset, and
        // not at all when rows merely change.
        EXPECT_EQ(count.size(), c.next.size() == shown.size() ? 0 : 1);
        EXPECT_EQ(model.rows(), c.next);
    }
}

// Rows taken out are removed, not a reset, so a view keeps its other delegates and its place; a
// range outside the rows takes nothing.
TEST(VariantListModelTest, RemovedRowsLeaveTheRestInPlace)
{
    const QVariantList shown{card(QStringLiteral("a"), 1), card(QStringLiteral("b"), 2), card(QStringLiteral("c"), 3)};
    VariantListModel model({"title", "stars"});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(shown);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Two rows from 2 on would reach past the third and last row. The range is refused as a whole,
    // not cut down to the part that exists.
    EXPECT_FALSE(model.removeRows(2, 2));
    EXPECT_FALSE(model.removeRows(-1, 1));
    ASSERT_TRUE(model.removeRows(1, 1));
    EXPECT_EQ(model.rows(), (QVariantList{shown[0], shown[2]}));
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(reset.size(), 0);
    // The row that moved up tells its delegate its new number.
    ASSERT_EQ(changed.size(), 1);
    // "c" was row 2 and is row 1 after "b" has gone.
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
    // Argument 2 is the list of changed roles. It names the index alone, as the other fields of
    // the moved row are the same.
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{roleOf(model, "index")});
    model.setRows({shown[0], shown[2]});
    EXPECT_EQ(reset.size(), 0) << "the same rows again change nothing";
}

// A list put in by its rows' keys: rows whose key went are removed and rows with a new key
// inserted, each kept row staying with its own key (what a delegate and a menu on it follow), the
// rows after a change reading their new "index"; kept rows in another order or a key twice reset.
TEST(VariantListModelTest, AKeyedListMovesEveryKeptRowWithItsKey)
{
    // "id" is the key in this test, and "stars" is a value that may change while the row stays the
    // same one.
    const auto book = [](const QString &id, int stars) { return QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("stars"), stars}}; };
    const QVariantList shown{book(QStringLiteral("a"), 1), book(QStringLiteral("b"), 2), book(QStringLiteral("c"), 3)};
    struct Case
    {
        const char *name;
        QVariantList next;
        int removed;
        int inserted;
        bool reset;
    };
    // In "one goes and one joins at the end", "a" is removed, "b" and "c" move up to rows 0 and 1,
    // and "n" is inserted as row 2: one removal and one insertion. With a key given twice, a key
    // no longer names one row, so there is nothing to follow and the model resets.
    const QList<Case> cases{
        {"one joins in front", {book(QStringLiteral("n"), 9), shown[0], shown[1], shown[2]}, 0, 1, false},
        {"one goes in front", {shown[1], shown[2]}, 1, 0, false},
        {"one goes and one joins at the end", {shown[1], shown[2], book(QStringLiteral("n"), 9)}, 1, 1, false},
        {"one joins between and a kept one changes", {shown[0], book(QStringLiteral("n"), 9), shown[1], book(QStringLiteral("c"), 7)}, 0, 1, false},
        {"the same keys in another order", {shown[2], shown[0], shown[1]}, 0, 0, true},
        {"a key twice", {shown[0], shown[0], shown[1]}, 0, 0, true},
    };
    // Read from a throwaway model with the same fields as the ones below, so the number is the
    // same for them.
    const int indexRole = roleOf(VariantListModel({"id", "stars"}), "index");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VariantListModel model({"id", "stars"});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setRows(shown, QStringLiteral("id"));
        // A persistent index is moved along by the model's insert and remove signals, as the
        // delegate of a view is. It stands for the row "b" from here on.
        const QPersistentModelIndex b = model.index(1);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // The rows told that their "index" may have changed, once every change is in.
        QSet<int> renumbered;
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
            // In Qt an empty role list means that any role may have changed, so it counts as news
            // about the index too.
            if (roles.isEmpty() || roles.contains(indexRole))
                for (int row = from.row(); row <= to.row(); ++row)
                    renumbered.insert(row);
        });

        model.setRows(c.next, QStringLiteral("id"));

        EXPECT_EQ(model.rows(), c.next);
        EXPECT_EQ(removed.size(), c.removed);
        EXPECT_EQ(inserted.size(), c.inserted);
        EXPECT_EQ(reset.size(), c.reset ? 1 : 0);
        // A reset invalidates persistent indexes, so `b` can no longer be asked for its row.
        if (c.reset)
            continue;
        ASSERT_TRUE(b.isValid());
        EXPECT_EQ(model.data(b, roleOf(model, "id")).toString(), QStringLiteral("b")) << "the row kept by its key";
        for (int row = 0; row < model.count(); ++row) {
            // Compares whole rows, so the new "n" and the "c" with changed stars are not found and
            // give -1; they are left out of the check.
            const int was = int(shown.indexOf(model.rows().at(row)));
            // For example, after "n" joins in front, "a" was row 0 and is now row 1. Without a
            // signal its delegate would go on showing the old number.
            if (was >= 0 && was != row)
                EXPECT_TRUE(renumbered.contains(row)) << "row " << row << " was " << was;
        }
    }
}

TEST(VariantListModelTest, AFirstListIsInsertedIntoAnEmptyModel)
{
    // The model starts with no rows, so any first list counts as growth at the end and is
    // inserted, not reset.
    VariantListModel model({"title"});
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.setRows({card(QStringLiteral("a"), 1)});
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(model.count(), 1);
    model.clear();
    EXPECT_EQ(model.count(), 0);
}

} // namespace
