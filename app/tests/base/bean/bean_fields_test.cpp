/*
 * Checks that one constexpr table can both decode JSON into a struct and encode the struct back.
 * An entry ties a key to a member, its rule decides how the value is read or written, and its
 * modifiers decide when the key is left out. Sample mixes the kinds of entry, Setting covers rules
 * that may give no value, and checkedFields covers keys that are verified without having a member.
 * Bad input surfaces as a DecodeError, whose text the tests search for the offending key.
 */
#include <gtest/gtest.h>

#include "base/bean/bean_fields.h"

#include <string>
#include <vector>

namespace {

using namespace bean_json;

struct Tag
{
    QString label;

    // Only declared here: the bodies need tagFields, and that table needs the complete struct to
    // name its member, so they follow the table.
    static Tag fromJson(const Json &json);
    Json toJson() const;
};

// A missing label decodes to an empty text, so `{}` becomes a Tag that is written back with an
// empty label.
constexpr BeanFields tagFields{"Tag", field("label", &Tag::label, rule::textOrEmpty)};

Tag Tag::fromJson(const Json &json) { return decodeFields(json, tagFields); }
Json Tag::toJson() const { return encodeFields(*this, tagFields); }

// Something of every kind a table holds.
struct Sample
{
    std::optional<QString> token;
    std::optional<QString> name;
    int count = 0;
    std::optional<QList<Tag>> tags;
    std::optional<Tag> main;
    std::optional<QString> filter;
    int pages = -1; // set in code, never read by the table
    bool shouted = false;
};

// Written upper-case: a rule with its own writer.
struct Shout
{
    // There is no read beside it, so the entry using this rule only writes and decoding leaves its
    // member alone.
    Json write(bool value) const { return value ? Json("YES") : Json("no"); }
};

// The order of the entries is the order of the written keys. `token` is read but never written,
// while `filter` and `pages` have no rule and are written but never read.
constexpr BeanFields sampleFields{
    "Sample",
    field("token", &Sample::token, rule::text).notWritten(),
    field("name", &Sample::name, rule::text),
    field("count", &Sample::count, rule::integerOr(7)),
    field("tags", &Sample::tags, rule::records).omitWhenNone(),
    field("main", &Sample::main, rule::record),
    field("filter", &Sample::filter).omitWhenEmpty(),
    field("pages", &Sample::pages),
    field("shouted", &Sample::shouted, Shout{}),
};

// Keeps the object's own order. The tests compare it with the table's order, so they rely on Json
// not sorting its keys.
std::vector<std::string> keys(const Json &json)
{
    std::vector<std::string> names;
    for (auto it = json.begin(); it != json.end(); ++it)
        names.push_back(it.key());
    return names;
}

TEST(BeanFieldsTest, OneTableReadsEveryRuledFieldAndWritesInItsOrder)
{
    // `pages` and `filter` are given values here to show that they are ignored, and `count` is
    // left out so that its fallback 7 applies instead of the member's initial 0.
    const Sample read = decodeFields(Json::parse(R"({"pages": 9, "filter": "x", "tags": [{"label": "a"}, {}],
                                                     "main": null, "token": "t", "name": null})"),
                                     sampleFields);
    EXPECT_EQ(read.token, QStringLiteral("t"));
    EXPECT_FALSE(read.name);
    EXPECT_EQ(read.count, 7);
    ASSERT_TRUE(read.tags);
    ASSERT_EQ(read.tags->size(), 2);
    EXPECT_EQ(read.tags->at(0).label, QStringLiteral("a"));
    EXPECT_EQ(read.tags->at(1).label, QString());
    EXPECT_FALSE(read.main);
    // Fields without a rule keep their initial values.
    EXPECT_FALSE(read.filter);
    EXPECT_EQ(read.pages, -1);

    const Json written = encodeFields(read, sampleFields);
    EXPECT_EQ(keys(written), (std::vector<std::string>{"name", "count", "tags", "main", "pages", "shouted"}));
    EXPECT_EQ(written.dump(),
              R"({"name":null,"count":7,"tags":[{"label":"a"},{"label":""}],"main":null,"pages":-1,"shouted":"no"})");

    Sample other;
    // Holds a value, but an empty one, and omitWhenEmpty leaves the key out all the same. `main`
    // is none without any modifier and is written as null.
    other.filter = QString();
    EXPECT_EQ(keys(encodeFields(other, sampleFields)), (std::vector<std::string>{"name", "count", "main", "pages", "shouted"}));
    other.filter = QStringLiteral("words");
    // An empty list is not none, so omitWhenNone still writes the key.
    other.tags = QList<Tag>();
    EXPECT_EQ(keys(encodeFields(other, sampleFields)),
              (std::vector<std::string>{"name", "count", "tags", "main", "filter", "pages", "shouted"}));
}

TEST(BeanFieldsTest, AWrongTypeFailsNamingItsKey)
{
    // 2.0 is refused as an integer although it is whole. A list element of the wrong kind is
    // reported under the list's key, a bad field inside a record under that field's own key, and a
    // top level that is no object under the table's name.
    const struct
    {
        const char *json;
        const char *key;
    } cases[] = {
        {R"({"count": 2.0})", "\"count\""},
        {R"({"name": 5})", "\"name\""},
        {R"({"tags": {"label": "a"}})", "\"tags\""},
        {R"({"tags": [["a"]]})", "\"tags\""},
        {R"({"main": [1]})", "\"main\""},
        {R"({"main": {"label": 1}})", "\"label\""},
        {R"([])", "Sample"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        // A plain try, because the message has to be examined as well as the type.
        try {
            decodeFields(Json::parse(c.json), sampleFields);
            ADD_FAILURE() << "decoded";
        } catch (const DecodeError &error) {
            EXPECT_NE(std::string(error.what()).find(c.key), std::string::npos) << error.what();
        }
    }
}

// A setting whose initial values are its defaults.
struct Setting
{
    int level = 3;
    QString name = QStringLiteral("plain");
};

// An integer, or none when absent or null.
struct IntegerIfGiven
{
    // None means "leave the member alone", unlike integerOr, which puts a fallback in its place.
    template<typename T>
    std::optional<T> read(const Json &object, const char *key) const
    {
        return integer<T>(object, key);
    }
};

constexpr BeanFields settingFields{
    "Setting",
    field("level", &Setting::level, IntegerIfGiven{}),
    field("name", &Setting::name, rule::textOrEmpty),
};

TEST(BeanFieldsTest, ARuleThatGivesNoneLeavesThePlainMemberAsItWas)
{
    // The 0 shows that presence decides, not the number: it replaces the default 3, while an
    // absent key and a null keep it.
    const struct
    {
        const char *json;
        int level;
    } cases[] = {{"{}", 3}, {R"({"level": null})", 3}, {R"({"level": 0})", 0}, {R"({"level": 8})", 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const Setting read = decodeFields(Json::parse(c.json), settingFields);
        EXPECT_EQ(read.level, c.level);
        EXPECT_EQ(read.name, QString()) << "a rule that gives the member itself still sets it";
    }
    Setting changed;
    changed.level = 9;
    // Decodes over an existing object, so the 9 survives an absent key. decodeFields starts from a
    // fresh Setting and would give 3.
    decodeFieldsInto(changed, Json::parse("{}"), settingFields);
    EXPECT_EQ(changed.level, 9);
    EXPECT_THROW(decodeFields(Json::parse(R"({"level": "8"})"), settingFields), DecodeError);
}

// A checked entry has no member to take its type from, so the type is spelled out as a template
// argument.
constexpr BeanFields checkedFields{
    "Tag",
    checked<std::optional<qint64>>("version", rule::integer),
    field("label", &Tag::label, rule::textOrEmpty),
    checked<QList<Tag>>("children", rule::records),
};

TEST(BeanFieldsTest, ACheckedKeyMustHaveItsTypeButIsNeitherKeptNorWritten)
{
    const Tag read = decodeFields(Json::parse(R"({"version": 3, "label": "a", "children": [{"label": "b"}]})"),
                                  checkedFields);
    EXPECT_EQ(read.label, QStringLiteral("a"));
    EXPECT_EQ(encodeFields(read, checkedFields).dump(), R"({"label":"a"})");
    // Null passes because the integer rule accepts it as none; the absent label and children are
    // no error either.
    EXPECT_NO_THROW(decodeFields(Json::parse(R"({"version": null})"), checkedFields));

    const struct
    {
        const char *json;
        const char *key;
    } cases[] = {
        {R"({"version": "3"})", "\"version\""},
        {R"({"children": [{"label": 1}]})", "\"label\""},
        // In table order: the first bad key is the one named.
        {R"({"version": 2.5, "label": 1})", "\"version\""},
        {R"({"label": 1, "children": 2})", "\"label\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        try {
            decodeFields(Json::parse(c.json), checkedFields);
            ADD_FAILURE() << "decoded";
        } catch (const DecodeError &error) {
            EXPECT_NE(std::string(error.what()).find(c.key), std::string::npos) << error.what();
        }
    }
}

} // namespace
