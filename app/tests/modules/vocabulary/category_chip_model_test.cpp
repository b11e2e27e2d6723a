#include "modules/vocabulary/widgets/category_chip_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QStringList namesOf(const CategoryChipModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.data(model.index(row), model.roleNames().key("name")).toString();
    return names;
}

// A new list of categories changes the chips in place: the chips that stay are neither removed nor
// reset (their delegates and a scrolled view's place stay), the ones gone are removed, the new ones
// inserted where they fall, and "全部" stays first.
TEST(CategoryChipModelTest, ANewListOfCategoriesKeepsTheChipsThatStay)
{
    const QStringList shown{QStringLiteral("动物"), QStringLiteral("商务"), QStringLiteral("旅行"), QStringLiteral("其它")};
    struct Case
    {
        const char *name;
        QStringList next;
        int insertedRows;
        int removedRows;
    };
    const QList<Case> cases{
        {"the same", shown, 0, 0},
        {"one joins in front", {QStringLiteral("专业"), shown[0], shown[1], shown[2], shown[3]}, 1, 0},
        {"two join apart", {shown[0], QStringLiteral("历史"), shown[1], shown[2], QStringLiteral("考试"), shown[3]}, 2, 0},
        {"one joins at the end", {shown[0], shown[1], shown[2], shown[3], QStringLiteral("音乐")}, 1, 0},
        {"one goes", {shown[0], shown[2], shown[3]}, 0, 1},
        {"one goes, another joins", {shown[0], QStringLiteral("文化"), shown[2], shown[3]}, 1, 1},
        {"two trade places", {shown[1], shown[0], shown[2], shown[3]}, 1, 1},
        {"all go", {}, 0, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CategoryChipModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setCategories(shown);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        model.setCategories(c.next);

        int insertedRows = 0, removedRows = 0;
        for (const QList<QVariant> &args : inserted)
            insertedRows += args.at(2).toInt() - args.at(1).toInt() + 1;
        for (const QList<QVariant> &args : removed)
            removedRows += args.at(2).toInt() - args.at(1).toInt() + 1;
        EXPECT_EQ(insertedRows, c.insertedRows);
        EXPECT_EQ(removedRows, c.removedRows);
        EXPECT_EQ(reset.size(), 0);
        EXPECT_EQ(namesOf(model), QStringList{QStringLiteral("全部")} + c.next);
        EXPECT_EQ(model.categories(), c.next);
    }
}

// A server category that reads like another chip (a second "全部", a name twice) is a chip of its
// own, in its place.
TEST(CategoryChipModelTest, ChipsOfTheSameTextAreEachKept)
{
    CategoryChipModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setCategories({QStringLiteral("商务"), QStringLiteral("全部")});
    model.setCategories({QStringLiteral("商务"), QStringLiteral("商务"), QStringLiteral("全部"), QStringLiteral("动物")});
    EXPECT_EQ(namesOf(model), (QStringList{QStringLiteral("全部"), QStringLiteral("商务"), QStringLiteral("商务"),
                                           QStringLiteral("全部"), QStringLiteral("动物")}));
    model.setCategories({QStringLiteral("全部")});
    EXPECT_EQ(namesOf(model), (QStringList{QStringLiteral("全部"), QStringLiteral("全部")}));
}

} // namespace
