// The one reader of outside JSON: its nesting bound in both of its forms, and the lint that keeps
// every other source file of the application from calling a JSON parser itself.
#include <gtest/gtest.h>

#include "base/api/json_input.h"

#include "build_paths.h"
#include "source_text.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

TEST(JsonInputTest, BothFormsRefuseNestingPastTheBound)
{
    struct Case
    {
        QByteArray text;
        bool accepted;
    };
    const Case cases[] = {
        {nested(JsonInput::maxDepth), true},
        {nested(JsonInput::maxDepth + 1), false},
        {nested(300000), false},
        // Brackets inside strings do not count.
        {"[\"" + QByteArray(5000, '[') + "\"]", true},
        {R"({"a":[1,2,{"b":null}]})", true},
        {"{\"a\":", false},
        {"", false},
    };
    for (const Case &c : cases) {
        const std::string text = c.text.toStdString();
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_EQ(JsonInput::parse(text).has_value(), c.accepted);
        QJsonParseError error{};
        const QJsonDocument document = JsonInput::parseDocument(c.text, &error);
        EXPECT_EQ(!document.isNull(), c.accepted);
        EXPECT_EQ(error.error == QJsonParseError::NoError, c.accepted);
    }
    QJsonParseError error{};
    JsonInput::parseDocument(nested(300000), &error);
    EXPECT_EQ(error.error, QJsonParseError::DeepNesting);
}

TEST(JsonInputTest, ToVariantGivesMapsListsAndNumbersAsQtReadsThem)
{
    const Json json = Json::parse(R"({"b":[1,2.5,"x",null,true],"a":{"n":9007199254740993}})");
    const QVariantMap map = JsonInput::toVariant(json).toMap();
    EXPECT_EQ(map.value("b").toList().size(), 5);
    EXPECT_EQ(map.value("b").toList().at(1).toDouble(), 2.5);
    EXPECT_EQ(map.value("b").toList().at(2).toString(), QStringLiteral("x"));
    EXPECT_EQ(map.value("a").toMap().value("n").toLongLong(), 9007199254740993LL);
}

// ---- the lint

// Calls that parse JSON text: nlohmann's readers under any alias of its types, Qt's document
// reader and the script engine's. JsonInput's own functions are the sanctioned way in.
const QRegularExpression &parserCall()
{
    static const QRegularExpression pattern(QStringLiteral(
        R"((?<![\w:])(?:\w+::)*(?!JsonInput\b)\w*(?:json|Json|JSON)\w*(?:\s*<[^;(){}]*>)?\s*::\s*)"
        R"((?:parse|accept|sax_parse|from_cbor|from_msgpack|from_bson|from_ubjson|from_bjdata)\s*\()"
        R"(|\bQJsonDocument\s*::\s*fromJson\s*\()"
        R"(|\bJSON\s*\.\s*parse\s*\()"));
    return pattern;
}


TEST(JsonInputLint, PatternFindsParserCallsUnderAnyName)
{
    const std::pair<const char *, bool> cases[] = {
        {"Json parsed = Json::parse(content.get<std::string>());", true},
        {"auto j = nlohmann::json::parse(text, nullptr, false);", true},
        {"const auto json = QuestJson::parse(text.toStdString(), nullptr, false);", true},
        {"nlohmann::basic_json<std::map, std::vector>::parse(s)", true},
        {"Json::accept(text)", true},
        {"Json::from_cbor(bytes)", true},
        {"QJsonDocument::fromJson(file.readAll(), &error)", true},
        {"var o = JSON.parse(reply)", true},
        {"JsonInput::parse(text.toStdString())", false},
        {"JsonInput::parseDocument(bytes, &error)", false},
        {"bean_json::parseIsoDate(*value)", false},
        {"QJsonDocument::fromVariant(map).toJson()", false},
        {"JSON.stringify(value)", false},
        {"// Json::parse would throw here", false},
    };
    for (const auto &[line, flagged] : cases)
        EXPECT_EQ(parserCall().match(zt::withoutComments(QString::fromUtf8(line))).hasMatch(), flagged) << line;
}

// Every JSON text that reaches a parser in the application comes through JsonInput, which bounds
// its nesting; a file that calls a parser itself (on a reply, a text inside one, a stored value)
// fails here with its place.
TEST(JsonInputLint, OnlyJsonInputCallsAJsonParser)
{
    const QString root = QString::fromUtf8(zorkamoAppSourceDir());
    QStringList offenders;
    int files = 0;
    QDirIterator it(root, {"*.cpp", "*.h", "*.qml", "*.js", "*.mjs"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        // Tests read their own fixtures; JsonInput is the one sanctioned caller.
        if (relative.startsWith(QLatin1String("tests/")) || relative == QLatin1String("base/api/json_input.cpp"))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        const QString text = zt::withoutComments(QString::fromUtf8(file.readAll()));
        auto matches = parserCall().globalMatch(text);
        while (matches.hasNext()) {
            const auto match = matches.next();
            const int line = int(text.left(match.capturedStart()).count(u'\n')) + 1;
            offenders << QStringLiteral("%1:%2: %3").arg(relative).arg(line).arg(match.captured().trimmed());
        }
    }
    EXPECT_GT(files, 100) << "the sources were not found under " << root.toStdString();
    EXPECT_TRUE(offenders.isEmpty()) << "parse outside JSON through JsonInput:\n"
                                     << offenders.join(u'\n').toStdString();
}

} // namespace
