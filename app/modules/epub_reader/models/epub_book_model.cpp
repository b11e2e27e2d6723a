#include "epub_book_model.h"

#include <QTimeZone>

#include <limits>

namespace {

std::string utf8(const QString &text) { return text.toStdString(); }
QString text(const Json &value) { return QString::fromStdString(value.get<std::string>()); }

Json optionalText(const std::optional<QString> &value) { return value ? Json(utf8(*value)) : Json(nullptr); }

const Json *member(const Json &json, const char *key)
{
    const auto it = json.find(key);
    return it == json.end() ? nullptr : &*it;
}

QString requiredText(const Json &json, const char *key)
{
    const Json *value = member(json, key);
    if (!value || !value->is_string())
        throw DecodeError(std::string("书籍记录缺少文本字段 ") + key);
    return text(*value);
}

std::optional<QString> optionalTextOf(const Json &json, const char *key)
{
    const Json *value = member(json, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        throw DecodeError(std::string("书籍记录字段类型错误: ") + key);
    return text(*value);
}

qint64 integerOf(const Json &json, const char *key)
{
    const Json *value = member(json, key);
    if (!value || value->is_null())
        return 0;
    if (!value->is_number_integer())
        throw DecodeError(std::string("书籍记录字段不是整数: ") + key);
    return value->get<qint64>();
}

int intOf(const Json &json, const char *key)
{
    const qint64 value = integerOf(json, key);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw DecodeError(std::string("书籍记录字段超出范围: ") + key);
    return int(value);
}

QDateTime requiredDate(const Json &json, const char *key)
{
    const QDateTime time = EpubBookModel::parseDateTime(requiredText(json, key));
    if (!time.isValid())
        throw DecodeError(std::string("书籍记录日期无法解析: ") + key);
    return time;
}

} // namespace

QString EpubBookModel::formatDateTime(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QDateTime EpubBookModel::parseDateTime(const QString &text)
{
    QDateTime time = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!time.isValid())
        return {};
    return time.timeSpec() == Qt::LocalTime ? time : time.toLocalTime();
}

EpubBookModel EpubBookModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throw DecodeError("书籍记录不是 JSON 对象");
    EpubBookModel book;
    book.id = requiredText(json, "id");
    book.title = requiredText(json, "title");
    book.author = optionalTextOf(json, "author");
    book.coverPath = optionalTextOf(json, "coverPath");
    book.filePath = requiredText(json, "filePath");
    book.lastReadTime = requiredDate(json, "lastReadTime");
    book.currentChapterIndex = intOf(json, "currentChapterIndex");
    book.currentPosition = intOf(json, "currentPosition");
    book.totalChapters = intOf(json, "totalChapters");
    book.fileSize = integerOf(json, "fileSize");
    book.importTime = requiredDate(json, "importTime");
    book.description = optionalTextOf(json, "description");
    book.publisher = optionalTextOf(json, "publisher");
    book.language = optionalTextOf(json, "language");
    if (const Json *subjects = member(json, "subjects"); subjects && !subjects->is_null()) {
        if (!subjects->is_array())
            throw DecodeError("书籍记录字段 subjects 不是数组");
        for (const Json &subject : *subjects) {
            if (!subject.is_string())
                throw DecodeError("书籍记录字段 subjects 含有非文本");
            book.subjects << text(subject);
        }
    }
    book.publishDate = optionalTextOf(json, "publishDate");
    book.rights = optionalTextOf(json, "rights");
    book.contributor = optionalTextOf(json, "contributor");
    book.identifier = optionalTextOf(json, "identifier");
    book.source = optionalTextOf(json, "source");
    return book;
}

Json EpubBookModel::toJson() const
{
    Json subjectList = Json::array();
    for (const QString &subject : subjects)
        subjectList.push_back(utf8(subject));
    Json json = Json::object();
    json["id"] = utf8(id);
    json["title"] = utf8(title);
    json["author"] = optionalText(author);
    json["coverPath"] = optionalText(coverPath);
    json["filePath"] = utf8(filePath);
    json["lastReadTime"] = utf8(formatDateTime(lastReadTime));
    json["currentChapterIndex"] = currentChapterIndex;
    json["currentPosition"] = currentPosition;
    json["totalChapters"] = totalChapters;
    json["fileSize"] = fileSize;
    json["importTime"] = utf8(formatDateTime(importTime));
    json["description"] = optionalText(description);
    json["publisher"] = optionalText(publisher);
    json["language"] = optionalText(language);
    json["subjects"] = std::move(subjectList);
    json["publishDate"] = optionalText(publishDate);
    json["rights"] = optionalText(rights);
    json["contributor"] = optionalText(contributor);
    json["identifier"] = optionalText(identifier);
    json["source"] = optionalText(source);
    return json;
}

QString EpubBookModel::toJsonText() const { return QString::fromStdString(toJson().dump()); }

EpubBookModel EpubBookModel::copyWith(const EpubBookChanges &c) const
{
    EpubBookModel copy = *this;
    if (c.lastReadTime)
        copy.lastReadTime = *c.lastReadTime;
    if (c.currentChapterIndex)
        copy.currentChapterIndex = *c.currentChapterIndex;
    if (c.currentPosition)
        copy.currentPosition = *c.currentPosition;
    if (c.description)
        copy.description = c.description;
    if (c.publisher)
        copy.publisher = c.publisher;
    if (c.language)
        copy.language = c.language;
    if (c.subjects)
        copy.subjects = *c.subjects;
    if (c.publishDate)
        copy.publishDate = c.publishDate;
    if (c.rights)
        copy.rights = c.rights;
    if (c.contributor)
        copy.contributor = c.contributor;
    if (c.identifier)
        copy.identifier = c.identifier;
    if (c.source)
        copy.source = c.source;
    return copy;
}

bool EpubBookModel::hasMetadata() const
{
    return description || publisher || language || publishDate || rights || contributor || identifier || source
           || !subjects.isEmpty();
}

Json EpubChapterModel::toJson() const
{
    Json json = Json::object();
    json["title"] = title.toStdString();
    json["content"] = content.toStdString();
    json["index"] = index;
    json["id"] = id ? Json(id->toStdString()) : Json(nullptr);
    return json;
}
