#include <gtest/gtest.h>

#include "base/model/variant_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

QVariantMap card(const QString &title, int stars)
{
    return {{QStringLiteral("title"), title}, {QStringLiteral("stars"), stars}};
}

int roleOf(const VariantListModel &model, const QByteArray &name)
{
    return model.roleNames().key(name, -1);
}

TEST(VariantListModelTest, EachFieldIsARoleBesideTheWholeRowAndItsIndex)
{
    VariantListModel model({"title", "stars", "absent"});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows({card(QStringLiteral("книга"), 3), card(QStringLiteral("дом"), 1)});

    const QModelIndex second = model.index(1);
    EXPECT_EQ(model.data(second, roleOf(model, "title")).toString(), QStringLiteral("дом"));
    EXPECT_EQ(model.data(second, roleOf(model, "stars")).toInt(), 1);
    EXPECT_EQ(model.data(second, roleOf(model, "row")).toMap(), card(QStringLiteral("дом"), 1));
    EXPECT_EQ(model.data(second, roleOf(model, "index")).toInt(), 1);
    EXPECT_FALSE(model.data(second, roleOf(model, "absent")).isValid());
    EXPECT_EQ(model.get(0), card(QStringLiteral("книга"), 3));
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
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy count(&model, &VariantListModel::countChanged);

        model.setRows(c.next);

        QList<int> changedRows;
        for (const QList<QVariant> &args : changed)
            changedRows.append(args.at(0).toModelIndex().row());
        EXPECT_EQ(changedRows, c.changedRows);
        EXPECT_EQ(inserted.size(), c.inserted);
        EXPECT_EQ(reset.size(), c.reset ? 1 : 0);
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
    EXPECT_FALSE(model.removeRows(2, 2));
    EXPECT_FALSE(model.removeRows(-1, 1));
    ASSERT_TRUE(model.removeRows(1, 1));
    EXPECT_EQ(model.rows(), (QVariantList{shown[0], shown[2]}));
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(reset.size(), 0);
    // The row that moved up tells its delegate its new number.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{roleOf(model, "index")});
    model.setRows({shown[0], shown[2]});
    EXPECT_EQ(reset.size(), 0) << "the same rows again change nothing";
}

TEST(VariantListModelTest, AFirstListIsInsertedIntoAnEmptyModel)
{
    VariantListModel model({"title"});
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.setRows({card(QStringLiteral("a"), 1)});
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(model.count(), 1);
    model.clear();
    EXPECT_EQ(model.count(), 0);
}

} // namespace
