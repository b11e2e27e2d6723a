/*
 * Sends the pronunciation requests (query, upload, delete) and returns their replies in one
 * envelope type, whatever went wrong. The list queries share _query(), which logs, posts and
 * decodes with the decoder it is given; upload and delete post by themselves. Exceptions raised
 * while a request is prepared or sent are caught, logged and turned into a reply made here, so
 * callers test the reply's code and do not need a try block for them. The decoders accept several
 * body shapes and bring them to the same list response.
 */
#include "word_pronunciation_api.h"

#include "base/controller/current_error.h"
#include "utils/log_utils.h"
#include "utils/mime_type_utils.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString kTag = QStringLiteral("WordPronunciationApi");

// The reply's HTTP status, envelope code and message, as each call logs them.
template <typename Reply> QString replyLine(const Reply &reply)
{
    // -1 stands for a missing status or code. The message is inserted last, so a "%1" inside it is
    // not taken for a placeholder.
    return QStringLiteral("status %1, code %2, message %3")
        .arg(reply.statusCode.value_or(-1))
        .arg(reply.data && reply.data->code ? *reply.data->code : -1)
        .arg(reply.data ? reply.data->message.value_or(QString()) : QString());
}

// The data is set to an empty list even for a failure, so a caller can read the list without first
// testing whether it exists.
ApiResponse<WordPronunciationListResponse> localList(bool success, const QString &message, double code)
{
    ApiResponse<WordPronunciationListResponse> response;
    response.success = success;
    response.message = message;
    response.code = code;
    response.data = WordPronunciationListResponse();
    return response;
}

// Wraps a body made here in the type a real HTTP reply has, so both reach the caller the same way.
template<typename T>
HttpResponse<T> localReply(int status, const QString &statusText, T body)
{
    HttpResponse<T> reply;
    reply.statusCode = status;
    reply.statusMessage = statusText;
    reply.data = std::move(body);
    return reply;
}

// Gives the log the kind of body and, for a list, its length, without its content.
QString shapeOf(const Json &body)
{
    if (body.is_array())
        return QStringLiteral("list of %1").arg(body.size());
    if (body.is_object())
        return QStringLiteral("object");
    return QString::fromStdString(std::string(body.type_name()));
}

} // namespace

WordPronunciationApi &WordPronunciationApi::_instance()
{
    static WordPronunciationApi instance;
    return instance;
}

// Accepts a bare list, an envelope whose data is a list, an object, null or absent, and turns
// everything else into a failure with code -1. The shape is tested before each read because the
// list and envelope forms are decoded differently.
ApiResponse<WordPronunciationListResponse> WordPronunciationApi::decodeQueryReply(const Json &body)
{
    if (body.is_null())
        return localList(false, QStringLiteral("数据为空"), -1);
    if (body.is_array()) {
        // A bare list brings no envelope, so one with success and code 2000 is made for it.
        auto response = localList(true, QStringLiteral("查询成功"), 2000);
        response.data = WordPronunciationListResponse::fromJson(body);
        return response;
    }
    if (!body.is_object())
        return localList(false, QStringLiteral("数据格式错误"), -1);
    const auto data = body.find("data");
    // The end test comes first, as an iterator at the end must not be dereferenced.
    const bool missing = data == body.end() || data->is_null();
    if (missing || data->is_array()) {
        ApiResponse<WordPronunciationListResponse> response;
        response.readFrom(body);
        if (!response.success)
            response.success = true;
        // A message or code that came with the reply is kept; the defaults fill in an absent one.
        if (!response.message)
            response.message = QStringLiteral("查询成功");
        if (!response.code)
            response.code = 2000;
        response.data = missing ? WordPronunciationListResponse() : WordPronunciationListResponse::fromJson(*data);
        return response;
    }
    if (data->is_object()) {
        ApiResponse<WordPronunciationListResponse> response;
        response.readFrom(body);
        // With an object as data the envelope stays as it was read, with no defaults added.
        response.data = WordPronunciationListResponse::fromJson(*data);
        return response;
    }
    // Reached when data is a string, a number or a boolean.
    return localList(false, QStringLiteral("数据格式错误"), -1);
}

ApiResponse<WordPronunciationListResponse> WordPronunciationApi::decodeMyListReply(const Json &body)
{
    if (body.is_null())
        return localList(false, QStringLiteral("数据为空"), -1);
    if (body.is_array()) {
        auto response = localList(true, QStringLiteral("查询成功"), 2000);
        response.data = WordPronunciationListResponse::fromJson(body);
        return response;
    }
    if (!body.is_object())
        return localList(false, QStringLiteral("数据格式错误"), -1);
    ApiResponse<WordPronunciationListResponse> response;
    response.readFrom(body);
    const auto data = body.find("data");
    // Unlike decodeQueryReply(), this hands every data value that is present, null included, to
    // fromJson() and adds no default message or code.
    response.data = data == body.end() ? WordPronunciationListResponse() : WordPronunciationListResponse::fromJson(*data);
    return response;
}

// The arguments are taken by value so that the coroutine's frame owns them while the request is
// under way.
QCoro::Task<WordPronunciationApi::ListReply> WordPronunciationApi::_query(
    QString path, QString operation, Json body,
    std::function<ApiResponse<WordPronunciationListResponse>(const Json &)> decoder)
{
    LogUtils::printLog(kTag, QStringLiteral("request %1").arg(QString::fromStdString(body.dump())), operation);
    try {
        PostArgs<ApiResponse<WordPronunciationListResponse>> args;
        // The decoder and the operation name are captured by copy, so the callback does not depend
        // on the lifetime of this frame's variables.
        args.decoder = [decoder, operation](const Json &json) {
            LogUtils::printLog(kTag, QStringLiteral("reply shape: ") + shapeOf(json), operation);
            return decoder(json);
        };
        // A null body means a request without parameters and becomes an empty PostBody instead of
        // the JSON text "null".
        const PostBody post = body.is_null() ? PostBody() : PostBody(body);
        auto call = httpUtils().post(path, post, std::move(args));
        ListReply reply = co_await call;
        LogUtils::printLog(kTag, replyLine(reply), operation);
        co_return reply;
    } catch (...) {
        // The error text has to be fetched inside the handler, while the exception is still the
        // current one. It then serves as status text and as envelope message, both with code 500.
        const QString text = currentErrorText();
        LogUtils::printErrorStack(text, QString(), operation);
        co_return localReply(500, text, localList(false, text, 500));
    }
}

QCoro::Task<WordPronunciationApi::ListReply> WordPronunciationApi::getWordPronunciations(QString wordId, int page)
{
    Json body{{"wordId", wordId.toStdString()}, {"page", page}, {"pageSize", pageSize}};
    auto call = _query(wordQueryPath, QStringLiteral("getWordPronunciations"), std::move(body), &decodeQueryReply);
    co_return co_await call;
}

QCoro::Task<WordPronunciationApi::ListReply> WordPronunciationApi::getMyPronunciations(QString wordId, int page)
{
    Json body{{"wordId", wordId.toStdString()}, {"page", page}, {"pageSize", pageSize}};
    auto call = _query(myQueryPath, QStringLiteral("getMyPronunciations"), std::move(body), &decodeQueryReply);
    co_return co_await call;
}

QCoro::Task<WordPronunciationApi::ListReply> WordPronunciationApi::getMyAllPronunciations()
{
    // A default-constructed Json is null, so _query() sends no parameters; this list has no word
    // id and no paging.
    auto call = _query(myListPath, QStringLiteral("getMyAllPronunciations"), Json(), &decodeMyListReply);
    co_return co_await call;
}

QString WordPronunciationApi::fileNameOf(const QString &filePath)
{
    // Both separators count, whatever the platform: "C:\rec\a.mp3" gives "a.mp3". Without a
    // separator both searches return -1 and the path itself is the name; a path ending in a
    // separator gives an empty name.
    const qsizetype cut = std::max(filePath.lastIndexOf(u'/'), filePath.lastIndexOf(u'\\'));
    return cut < 0 ? filePath : filePath.mid(cut + 1);
}

std::optional<QString> WordPronunciationApi::allowedExtension(const QString &filePath)
{
    // The directory part is removed first, so a dot in a folder name cannot pass for the
    // extension: "/rec.mp3/take" yields "take" and is refused.
    const QString name = fileNameOf(filePath);
    const qsizetype dot = name.lastIndexOf(u'.');
    // "Voice.MP3" gives "mp3" and is accepted. A name without a dot is tested as a whole, so a
    // file called just "mp3" passes.
    const QString extension = (dot < 0 ? name : name.mid(dot + 1)).toLower();
    static const QStringList allowed{QStringLiteral("mp3"), QStringLiteral("wav"), QStringLiteral("m4a"),
                                     QStringLiteral("aac"), QStringLiteral("ogg")};
    if (!allowed.contains(extension))
        return std::nullopt;
    return extension;
}

QCoro::Task<HttpResponse<ApiResponse<Json>>> WordPronunciationApi::uploadPronunciation(
    QString filePath, std::optional<int> duration, std::function<void(double)> onProgress, QString wordId)
{
    const QString operation = QStringLiteral("uploadPronunciation");
    // Uses one code for both the HTTP status and the envelope: 2201 for the size, 2202 for the
    // type, 2200 for whatever is thrown.
    const auto failure = [](int code, const QString &statusText, const QString &message) {
        ApiResponse<Json> envelope;
        envelope.success = false;
        envelope.code = code;
        envelope.message = message;
        return localReply(code, statusText, envelope);
    };
    try {
        const QFileInfo info(filePath);
        // A file of exactly the limit passes. A file that does not exist has size 0 in QFileInfo,
        // so it passes too and is reported when opening fails. The check precedes readAll(), which
        // loads the whole file into memory.
        if (info.size() > maxUploadBytes) {
            LogUtils::printLog(kTag, QStringLiteral("file too large: %1 bytes").arg(info.size()), operation);
            co_return failure(2201, QStringLiteral("文件过大"), QStringLiteral("文件大小不能超过10MB"));
        }
        const QString fileName = fileNameOf(filePath);
        const auto extension = allowedExtension(filePath);
        if (!extension) {
            LogUtils::printLog(kTag, QStringLiteral("extension refused: ") + fileName, operation);
            co_return failure(2202, QStringLiteral("不支持的文件类型"), QStringLiteral("仅支持 MP3、WAV、M4A、AAC、OGG 格式"));
        }
        const QString contentType = MimeTypeUtils::getMimeTypeByPath(filePath, QStringLiteral("audio/mpeg"));
        LogUtils::printLog(kTag,
                           QStringLiteral("request wordId %1, duration %2; file %3, extension %4, type %5")
                               .arg(wordId, duration ? QString::number(*duration) : QStringLiteral("null"), fileName,
                                    *extension, contentType),
                           operation);
        QFile file(filePath);
        // The exception goes to the handler below, so the caller receives code 2200 with this
        // text.
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("无法读取录音文件: %1").arg(file.errorString()).toStdString());
        FormData form;
        form.files.append(FormData::File{QStringLiteral("file"), fileName, file.readAll(), contentType});
        file.close();

        PostArgs<ApiResponse<Json>> args;
        args.decoder = [](const Json &json) { return HintModelFactory::fromJson(json); };
        // The word id, then the seconds. The id is percent-encoded: a server id (hexadecimal digits)
        // reads the same, anything else cannot add a parameter or end the query.
        QString address = uploadPath + QStringLiteral("?wordId=") + QString::fromLatin1(QUrl::toPercentEncoding(wordId));
        if (duration)
            address += QStringLiteral("&duration=") + QString::number(*duration);
        if (onProgress)
            args.uploadProgress = [onProgress](qint64 sent, qint64 total) {
                // A total of zero or less gives no percentage and would spoil the division, so
                // such a step is skipped. With 512 of 2048 bytes sent, the callback receives 25.0.
                if (total > 0)
                    onProgress(100.0 * double(sent) / double(total));
            };
        const PostBody post{std::move(form)};
        auto call = httpUtils().post(address, post, std::move(args));
        auto reply = co_await call;
        LogUtils::printLog(kTag, replyLine(reply), operation);
        co_return reply;
    } catch (...) {
        const QString text = currentErrorText();
        LogUtils::printErrorStack(text, QString(), operation);
        co_return failure(2200, QStringLiteral("上传失败"), text);
    }
}

QCoro::Task<HttpResponse<ApiResponse<QString>>> WordPronunciationApi::deletePronunciation(qint64 pronunciationId)
{
    const QString operation = QStringLiteral("deletePronunciation");
    try {
        const Json body{{"pronunciationId", pronunciationId}};
        LogUtils::printLog(kTag, QStringLiteral("request %1").arg(QString::fromStdString(body.dump())), operation);
        PostArgs<ApiResponse<QString>> args;
        args.decoder = [](const Json &json) { return StringModelFactory::fromJson(json); };
        const PostBody post(body);
        auto call = httpUtils().post(deletePath, post, std::move(args));
        auto reply = co_await call;
        LogUtils::printLog(kTag, replyLine(reply), operation);
        co_return reply;
    } catch (...) {
        const QString text = currentErrorText();
        LogUtils::printErrorStack(text, QString(), operation);
        // No envelope code is set here: the 500 stands in the HTTP status, and the cause is in the
        // message.
        ApiResponse<QString> envelope;
        envelope.message = text;
        co_return localReply(500, QStringLiteral("删除失败"), envelope);
    }
}
