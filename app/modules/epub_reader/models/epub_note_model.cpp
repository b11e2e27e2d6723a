#include "epub_note_model.h"

#include "modules/epub_reader/models/epub_book_model.h"

#include <limits>
#include <string>

namespace {

const Json &required(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        throw DecodeError(std::string("笔记缺少字段 ") + key);
    return *it;
}

QString textOf(const Json &json, const char *key)
{
    const Json &value = required(json, key);
    if (!value.is_string())
        throw DecodeError(std::string("笔记字段不是文本: ") + key);
    return QString::fromStdString(value.get<std::string>());
}

int noteIntOf(const Json &json, const char *key)
{
    const Json &value = required(json, key);
    if (!value.is_number_integer())
        throw DecodeError(std::string("笔记字段不是整数: ") + key);
    if (value.is_number_unsigned() ? value.get<quint64>() > quint64(std::numeric_limits<int>::max())
                                   : (value.get<qint64>() < std::numeric_limits<int>::min()
                                      || value.get<qint64>() > std::numeric_limits<int>::max()))
        throw DecodeError(std::string("笔记字段超出范围: ") + key);
    return int(value.get<qint64>());
}

QDateTime timeOf(const Json &json, const char *key)
{
    const QDateTime time = EpubBookModel::parseDateTime(textOf(json, key));
    if (!time.isValid())
        throw DecodeError(std::string("笔记时间无法解析: ") + key);
    return time;
}

} // namespace

QString EpubNoteModel::formatTime(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("000");
}

EpubNoteModel EpubNoteModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throw DecodeError("笔记不是 JSON 对象");
    EpubNoteModel note;
    note.id = textOf(json, "id");
    note.bookId = textOf(json, "bookId");
    note.chapterIndex = noteIntOf(json, "chapterIndex");
    note.selectedText = textOf(json, "selectedText");
    note.noteContent = textOf(json, "noteContent");
    note.startPosition = noteIntOf(json, "startPosition");
    note.length = noteIntOf(json, "length");
    note.createTime = timeOf(json, "createTime");
    note.updateTime = timeOf(json, "updateTime");
    if (const auto it = json.find("colorValue"); it != json.end() && !it->is_null()) {
        if (!it->is_number_integer() || (!it->is_number_unsigned() && it->get<qint64>() < 0)
            || it->get<quint64>() > std::numeric_limits<quint32>::max())
            throw DecodeError("笔记颜色不是 32 位整数");
        note.colorValue = quint32(it->get<quint64>());
    }
    return note;
}

Json EpubNoteModel::toJson() const
{
    Json json = Json::object();
    json["id"] = id.toStdString();
    json["bookId"] = bookId.toStdString();
    json["chapterIndex"] = chapterIndex;
    json["selectedText"] = selectedText.toStdString();
    json["noteContent"] = noteContent.toStdString();
    json["startPosition"] = startPosition;
    json["length"] = length;
    json["createTime"] = formatTime(createTime).toStdString();
    json["updateTime"] = formatTime(updateTime).toStdString();
    if (colorValue)
        json["colorValue"] = *colorValue;
    return json;
}
