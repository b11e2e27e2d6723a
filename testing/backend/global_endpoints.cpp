#include "backend_data.h"
#include "endpoint_registry.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"
#include "stand_in_documents.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

#include <cmath>
#include <memory>

namespace zt {

namespace {

const QString kFeature = QStringLiteral("global");

// Undefined, not null, stands for a call that passes no data, because null is itself a JSON value
// that a caller could want to send.
StandInReply envelope(const QString &name, const QJsonValue &data = QJsonValue::Undefined)
{
    return BackendData::reply(kFeature, name, data);
}

bool isTextList(const QJsonValue &value, bool (QJsonValue::*is)() const)
{
    // The kind comes in as a QJsonValue member function, so one test covers lists of strings and
    // lists of flags. An empty array passes, since all_of holds for no items; a caller that needs
    // at least one item has to check that itself.
    if (!value.isArray())
        return false;
    const QJsonArray items = value.toArray();
    return std::all_of(items.begin(), items.end(), [is](const QJsonValue &item) { return (item.*is)(); });
}

// One part of a multipart form.
struct FormPart
{
    QString name;
    QString fileName; // empty when the part carries no file
    QString contentType;
    QByteArray content;
};

// The parts of a multipart/form-data body, or none when the body is not one.
std::optional<QList<FormPart>> formParts(const RecordedRequest &request)
{
    // Stops at a quote or a semicolon, so a quoted and an unquoted boundary give the same text.
    static const QRegularExpression boundaryPattern(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    const QString contentType = request.header(QStringLiteral("content-type"));
    const auto found = boundaryPattern.match(contentType);
    if (!contentType.startsWith(QStringLiteral("multipart/form-data")) || !found.hasMatch())
        return std::nullopt;
    // In the body a boundary is written with two hyphens in front: abc becomes --abc, and the last
    // one is --abc--.
    const QByteArray delimiter = "--" + found.captured(1).toLatin1();
    QList<FormPart> parts;
    qsizetype at = request.body.indexOf(delimiter);
    if (at < 0)
        return std::nullopt;
    // At the top of each pass, at is the start of a delimiter. The two bytes after it decide: two
    // hyphens end the form, a line break opens another part, and anything else makes the whole
    // body invalid, so the parts read so far are dropped.
    while (true) {
        at += delimiter.size();
        if (request.body.mid(at, 2) == "--")
            return parts; // the closing delimiter
        if (request.body.mid(at, 2) != "\r\n")
            return std::nullopt;
        at += 2;
        const qsizetype headEnd = request.body.indexOf("\r\n\r\n", at);
        // The line break before a delimiter belongs to the delimiter, not to the content, so it is
        // part of the search text. A part whose headers have no blank line before the next
        // delimiter is refused, as is a body that ends without one.
        const qsizetype next = request.body.indexOf("\r\n" + delimiter, at);
        if (headEnd < 0 || next < 0 || headEnd > next)
            return std::nullopt;
        FormPart part;
        // Splitting at the line feed leaves a carriage return on the line, which trimmed takes
        // off. Header names are compared in lower case, but values are cut from the original text
        // so that a file name keeps its case.
        for (const QByteArray &line : request.body.mid(at, headEnd - at).split('\n')) {
            const QString header = QString::fromUtf8(line).trimmed();
            const QString lower = header.toLower();
            if (lower.startsWith(QStringLiteral("content-type:")))
                part.contentType = header.mid(13).trimmed();
            if (!lower.startsWith(QStringLiteral("content-disposition:")))
                continue;
            // The semicolon or space in front is needed, or the end of filename="a.png" would be
            // taken for the part's name.
            static const QRegularExpression nameAttr(QStringLiteral("[; ]name=\"([^\"]*)\""));
            static const QRegularExpression fileAttr(QStringLiteral("filename=\"([^\"]*)\""));
            part.name = nameAttr.match(header).captured(1);
            part.fileName = fileAttr.match(header).captured(1);
        }
        // Skips the four bytes of the blank line at headEnd. With headEnd 50 and next 60, the
        // content is the 6 bytes from 54 to 59.
        part.content = request.body.mid(headEnd + 4, next - headEnd - 4);
        parts.append(part);
        // Steps over the line break onto the delimiter itself, where the loop expects to start.
        at = next + 2;
    }
}

// A short mono 16 kHz, 16-bit PCM WAV: 0.2 s of a 440 Hz tone.
QByteArray synthesizedWav()
{
    constexpr int rate = 16000;
    // 0.2 s at 16000 samples a second is 3200 samples, or 6400 bytes at two bytes each.
    constexpr int samples = rate / 5;
    QByteArray pcm(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i) {
        // The peak of 8000 stays well inside the 16-bit limit of 32767, so the cast cannot
        // overflow.
        const auto value = qint16(std::lround(8000 * std::sin(2 * M_PI * 440.0 * i / rate)));
        qToLittleEndian(value, pcm.data() + 2 * i);
    }
    QByteArray wav;
    // WAV fields are little-endian whatever the host's byte order, so numbers are converted before
    // they are appended.
    auto put32 = [&wav](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    auto put16 = [&wav](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    wav.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header and 6400 of samples make
    // 6444, so 6436 is written.
    put32(quint32(36 + pcm.size()));
    wav.append("WAVEfmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(rate);
    // Bytes per second (16000 * 2 = 32000), then bytes per sample frame and bits per sample. They
    // follow from mono 16-bit sound and have to change together with it.
    put32(rate * 2);
    put16(2);
    put16(16);
    wav.append("data");
    put32(quint32(pcm.size()));
    return wav + pcm;
}

void addGlobalRoutes(StandInBackend &backend, StandInStore &store)
{
    // Held by a shared pointer that the route's lambda copies, since the lambda is called after
    // this function has returned.
    auto accounts = std::make_shared<StandInAccounts>(store);

    // The application configuration; a known session adds its user as "userDto".
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/app/config"), [accounts](const RecordedRequest &request) {
        // The object is local to the request, so a user added for one session does not show up in
        // the reply to another.
        QJsonObject config = BackendData::json(QStringLiteral("global/config.json")).toObject();
        const QString token = request.header(QStringLiteral("session-token"));
        // An empty token skips the lookup and an unknown one finds no account. In both cases the
        // configuration goes out without userDto, still as ok.
        if (const auto account = token.isEmpty() ? std::nullopt : accounts->forSession(token)) {
            QJsonObject user = account->record(token);
            user.insert(QStringLiteral("loginType"), QStringLiteral("email"));
            config.insert(QStringLiteral("userDto"), user);
        }
        return envelope(QStringLiteral("ok"), config);
    });

    // Uploaded files, kept in the store ("upload/<file name>": type and base64 bytes) and served
    // at "/files/uploads/<file name>" from then on, across restarts; a second upload of a name
    // replaces its bytes.
    auto uploads = std::make_shared<StandInDocuments>(store, QStringLiteral("uploads"));
    StandInBackend *server = &backend;
    // Adds the download route for a file name once. The route looks the file up at each request
    // instead of holding its bytes, so a replaced file is served without a new route.
    const auto serveUpload = [uploads, server](const QString &fileName) {
        const QString path = QStringLiteral("/files/uploads/") + fileName;
        if (server->hasRoute(QStringLiteral("GET"), path))
            return;
        server->addRoute(QStringLiteral("GET"), path, [uploads, fileName](const RecordedRequest &) {
            // Uploads are not tied to an account; they are filed under user id 0.
            const std::optional<QJsonObject> stored = uploads->find(0, QStringLiteral("upload/") + fileName);
            if (!stored)
                return StandInReply{404, {}, "text/plain"};
            // JSON has no type for raw bytes, hence the base64 in the store and the decoding here.
            return StandInReply{200, QByteArray::fromBase64(stored->value(QStringLiteral("data")).toString().toLatin1()),
                                stored->value(QStringLiteral("contentType")).toString().toLatin1()};
        });
    };
    // Routes live in the backend and not in the store, so those for files of an earlier run have
    // to be added again. Cutting the prefix turns upload/cat.png into cat.png.
    for (const StandInDocument &stored : uploads->list(0, QStringLiteral("upload/")))
        serveUpload(stored.key.mid(QStringLiteral("upload/").size()));

    // An avatar upload: a "file" part with its name and type, and a "fileDetail" part whose JSON
    // names the same file and type. The data is the stored file's address.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/file/upload"), [uploads, serveUpload](const RecordedRequest &request) {
        const auto parts = formParts(request);
        if (!parts)
            return envelope(QStringLiteral("badRequest"));
        // These point into parts, which lives until the handler returns. When a part name is
        // repeated, the last one counts.
        const FormPart *file = nullptr;
        const FormPart *detail = nullptr;
        for (const FormPart &part : *parts) {
            if (part.name == QStringLiteral("file"))
                file = &part;
            else if (part.name == QStringLiteral("fileDetail"))
                detail = &part;
        }
        // The name becomes one segment of the file's address.
        if (!file || !detail || file->fileName.isEmpty() || file->content.isEmpty() || file->fileName.contains(u'/')
            || file->fileName.contains(u'\\') || file->fileName.startsWith(u'.'))
            return envelope(QStringLiteral("badRequest"));
        // Text that is not a JSON object gives an empty object here. Its fileName then reads as
        // empty, which cannot equal the non-empty name checked above, so such a detail ends as
        // badRequest.
        const QJsonObject info = QJsonDocument::fromJson(detail->content).object();
        if (info.value(QStringLiteral("fileName")).toString() != file->fileName
            || info.value(QStringLiteral("mime")).toString() != file->contentType
            || !info.value(QStringLiteral("uploadCategory")).isString())
            return envelope(QStringLiteral("badRequest"));
        // Tested after the form, so a well-formed upload of a text file gets uploadRefused, while
        // a malformed one gets badRequest whatever its type.
        if (!file->contentType.startsWith(QStringLiteral("image/")))
            return envelope(QStringLiteral("uploadRefused"));
        // Stored before the route is added, so that the route finds the file from its first
        // request on.
        uploads->put(0, QStringLiteral("upload/") + file->fileName,
                     {{QStringLiteral("contentType"), file->contentType},
                      {QStringLiteral("data"), QString::fromLatin1(file->content.toBase64())}});
        serveUpload(file->fileName);
        return envelope(QStringLiteral("ok"), request.origin() + QStringLiteral("/files/uploads/") + file->fileName);
    });

    // Cloud speech synthesis: the address of a generated WAV; a text asked for before comes
    // "from the cache" (kept in the store as the feature's own documents, "tts/<voice>\n<text>").
    auto synthesized = std::make_shared<StandInDocuments>(store, QStringLiteral("global"));
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/tts/synthesize"), [synthesized](const RecordedRequest &request) {
        const QJsonObject body = request.jsonBody();
        const QString text = body.value(QStringLiteral("text")).toString();
        // Trimming serves this test alone; the key below keeps the text's blanks, so "hi" and "hi
        // " count as two texts.
        if (text.trimmed().isEmpty() || !body.value(QStringLiteral("voice")).isString()
            || !body.value(QStringLiteral("languageType")).isString())
            return envelope(QStringLiteral("badRequest"));
        // The line break keeps voice and text apart: without it, voice a with text bc and voice ab
        // with text c would share a key.
        const QString key = QStringLiteral("tts/") + body.value(QStringLiteral("voice")).toString() + u'\n' + text;
        // Has to be asked before the put below, which would make a new key look cached. With
        // forceRegenerate the answer is false even for a known key.
        const bool fromCache = synthesized->find(0, key) && !body.value(QStringLiteral("forceRegenerate")).toBool();
        // The presence of the document is the whole record, so its content stays empty.
        synthesized->put(0, key, {});
        return envelope(QStringLiteral("ok"), QJsonObject{{"audioUrl", request.origin() + QStringLiteral("/files/tts/synthesized.wav")},
                                                          {"fromCache", fromCache},
                                                          {"duration", 0.2}});
    });
    backend.addRoute(QStringLiteral("GET"), QStringLiteral("/files/tts/synthesized.wav"), [](const RecordedRequest &) {
        // Built at the first request and reused by later ones, as the sound depends on neither
        // voice nor text.
        static const QByteArray wav = synthesizedWav();
        return StandInReply{200, wav, "audio/wav"};
    });

    // Front-end error reports: the five members with their kinds, "ip" null.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/monitoring/frontend-errors/report"), [](const RecordedRequest &request) {
        const QJsonObject body = request.jsonBody();
        // A report that leaves ip out is refused; the member has to be there with the value null.
        bool complete = body.value(QStringLiteral("ip")).isNull() && body.contains(QStringLiteral("ip"));
        for (const char *key : {"errorMessage", "stackTrace", "versionName", "buildNumber"})
            complete = complete && body.value(QLatin1String(key)).isString();
        return envelope(complete ? QStringLiteral("ok") : QStringLiteral("badRequest"));
    });

    // A learning session's answers: parallel lists of word ids and correct flags. The vocabulary
    // endpoints' stateful route takes this one's place, whichever is installed first.
    if (!backend.hasRoute(QStringLiteral("POST"), QStringLiteral("/api/learning/updateRecords"))) {
        backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/learning/updateRecords"), [](const RecordedRequest &request) {
            const QJsonObject body = request.jsonBody();
            const QJsonValue ids = body.value(QStringLiteral("wordIds"));
            const QJsonValue correct = body.value(QStringLiteral("correctList"));
            // The two lists are matched by position, so three ids with two flags are refused. The
            // last test is needed because isTextList accepts empty lists.
            const bool valid = body.value(QStringLiteral("wordbookId")).isString() && body.value(QStringLiteral("learningMode")).isString()
                && body.value(QStringLiteral("review")).isBool() && isTextList(ids, &QJsonValue::isString)
                && isTextList(correct, &QJsonValue::isBool) && ids.toArray().size() == correct.toArray().size()
                && !ids.toArray().isEmpty();
            return valid ? envelope(QStringLiteral("ok"), true) : envelope(QStringLiteral("badRequest"));
        });
    }

    // A page of announcements with the asked status, newest first as the fixture lists them. The
    // reply is the page itself, not an envelope.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/announcements/page"), [](const RecordedRequest &request) {
        const QJsonObject body = request.jsonBody();
        // A missing or non-integer value falls back to the default, and one out of range is moved
        // to the nearest bound: current 0 becomes 1 and size 500 becomes 100.
        const int current = std::max(1, body.value(QStringLiteral("current")).toInt(1));
        const int size = std::clamp(body.value(QStringLiteral("size")).toInt(10), 1, 100);
        const QString status = body.value(QStringLiteral("status")).toString(QStringLiteral("published"));
        QJsonArray matching;
        for (const QJsonValue &record : BackendData::json(QStringLiteral("global/announcements.json")).toArray())
            if (record[QStringLiteral("status")].toString() == status)
                matching.append(record);
        QJsonArray page;
        // With current 3 and size 10 the page starts at index 20, so 25 matches give 5 records,
        // and a page past the end is empty. The cast comes before the multiplication, so that it
        // is done in qsizetype and not in int.
        for (qsizetype i = qsizetype(current - 1) * size; i < matching.size() && page.size() < size; ++i)
            page.append(matching.at(i));
        // total counts the matches over all pages, while size and current are the values after the
        // limits above, not those asked for.
        const QJsonObject reply{{"records", page}, {"total", matching.size()}, {"size", size}, {"current", current}};
        return StandInReply::object(reply);
    });
}

const EndpointRegistry globalEndpoints{"global", &addGlobalRoutes};

} // namespace

void addGlobalEndpoints(StandInBackend &backend)
{
    addEndpoints(backend, QStringLiteral("global"));
}

} // namespace zt
