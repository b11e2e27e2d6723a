// The setter helper: it stores and notifies only on a change, and answers whether it changed.
#include <gtest/gtest.h>

#include "base/controller/assign_if_changed.h"

#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <QStringList>

namespace {

class Holder : public QObject
{
    Q_OBJECT

public:
    QString name;
    QStringList words;
    double size = 0;

signals:
    void nameChanged();
    void wordsChanged();
};

} // namespace

TEST(AssignIfChanged, NotifiesOnlyWhenTheValueDiffers)
{
    Holder holder;
    QSignalSpy names(&holder, &Holder::nameChanged);
    QSignalSpy words(&holder, &Holder::wordsChanged);

    EXPECT_TRUE(assignIfChanged(&holder, holder.name, QStringLiteral("кот"), &Holder::nameChanged));
    EXPECT_EQ(holder.name, QStringLiteral("кот"));
    EXPECT_EQ(names.count(), 1);
    // The same value again: nothing is stored anew and nothing notified.
    EXPECT_FALSE(assignIfChanged(&holder, holder.name, QStringLiteral("кот"), &Holder::nameChanged));
    EXPECT_EQ(names.count(), 1);
    // Back to the start is a change too; the other signal stays quiet.
    EXPECT_TRUE(assignIfChanged(&holder, holder.name, QString(), &Holder::nameChanged));
    EXPECT_EQ(names.count(), 2);
    EXPECT_EQ(words.count(), 0);

    // A value of another type compares and stores as the field's type does.
    EXPECT_TRUE(assignIfChanged(&holder, holder.size, 18, &Holder::nameChanged));
    EXPECT_EQ(holder.size, 18.0);
    EXPECT_FALSE(assignIfChanged(&holder, holder.size, 18.0, &Holder::nameChanged));
    EXPECT_EQ(names.count(), 3);

    // The signal comes after the store: a slot reads the new value.
    QStringList seen;
    QObject::connect(&holder, &Holder::wordsChanged, [&] { seen = holder.words; });
    EXPECT_TRUE(assignIfChanged(&holder, holder.words, QStringList{QStringLiteral("дом")}, &Holder::wordsChanged));
    EXPECT_EQ(seen, QStringList{QStringLiteral("дом")});
}

#include "assign_if_changed_test.moc"
