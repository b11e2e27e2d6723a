#pragma once

#include "base/model/base_model.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QVariant>

#include <optional>
#include <string_view>

// JSON that arrives from outside (replies, texts carried inside replies, stored texts, engine
// results). Nesting deeper than `maxDepth` is refused as malformed, so nothing that walks, copies
// or writes a parsed value recursively can run out of stack on a hostile reply. This is the one
// place of the application that calls a JSON parser; a test keeps it so.
namespace JsonInput {

inline constexpr int maxDepth = 512;

// The deepest nesting of arrays and objects in `text` (strings skipped), counted without parsing;
// stops counting once it passes `limit`.
int nestingDepth(std::string_view text, int limit = maxDepth);

// The parsed value; nothing for text that is not JSON or nests deeper than `maxDepth`.
std::optional<Json> parse(std::string_view text);

// The same bound for readers built on Qt's JSON values. A text nesting too deep gives a null
// document and the error DeepNesting.
QJsonDocument parseDocument(const QByteArray &text, QJsonParseError *error = nullptr);

// A parsed value in the form QML reads: objects as maps, lists as lists, numbers, texts, booleans.
QVariant toVariant(const Json &json);

} // namespace JsonInput
