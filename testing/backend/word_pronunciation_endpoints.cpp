/*
 * Serves community sound recordings of words over HTTP: listing by word, listing one's own,
 * uploading, deleting and playing the sound. A POST handler resolves the session, checks the
 * request in a fixed order, works on documents in the shared store and answers with a JSON
 * envelope, while the GET handler answers with raw audio. Records travel as Recording values,
 * which are turned into JSON twice over: one form for the store and another for replies. Fixture
 * recordings live under user 0 with their sound in files; uploads live under their owner with the
 * sound in a second document. The two documents are tied only by the id in their keys, so they
 * have to be written and removed together.
 */
#include "backend_data.h"
#include "endpoint_registry.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"
#include "stand_in_documents.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <memory>
#include <optional>

namespace zt {

namespace {

// 10485760 bytes. The check in upload() uses "greater than", so a file of exactly this size is
// accepted.
constexpr qint64 kMaxUploadBytes = 10 * 1024 * 1024;
// Shared by the route and by the "audioUrl" of each reply, so that the address handed out is the
// one that is served.
const QString kAudioPath = QStringLiteral("/api/word-pronunciations/audio");

// "success" is derived from the code and is true for 2000 alone, so a caller cannot send the two
// in disagreement. Without data the key is still present, with the value null.
QJsonObject envelope(int code, const QString &message, const QJsonValue &data = QJsonValue::Null)
{
    return QJsonObject{{QStringLiteral("success"), code == 2000}, {QStringLiteral("code"), code},
                       {QStringLiteral("message"), message}, {QStringLiteral("data"), data}};
}

// One recording in memory. toJson() and fromJson() are its stored form and must name the same
// keys: a field added to one of them only is lost when the record is read back.
struct Recording
{
    qint64 id = 0;
    QString wordId;
    QString wordText;
    QString userId;
    QString nickname;
    QString username;
    QString avatar;
    // Empty means the length is unknown, which is different from a length of 0 seconds.
    std::optional<int> duration;
    QString uploadTime;
    bool approved = true;
    // Selects which of two reply shapes describes the owner: a "user" object when true, flat
    // "userId" and "userNickname" keys when false.
    bool nestedOwner = false;
    QString audioFile; // a fixture recording's file under "pronunciation/"; empty for an upload
    QByteArray contentType;

    // The form kept in the store. It carries internal fields such as "audioFile" and
    // "nestedOwner", so replies are built by the endpoint class's own toJson() instead.
    QJsonObject toJson() const
    {
        QJsonObject json{{QStringLiteral("id"), id},
                         {QStringLiteral("wordId"), wordId},
                         {QStringLiteral("wordText"), wordText},
                         {QStringLiteral("userId"), userId},
                         {QStringLiteral("nickname"), nickname},
                         {QStringLiteral("username"), username},
                         {QStringLiteral("avatar"), avatar},
                         {QStringLiteral("uploadTime"), uploadTime},
                         {QStringLiteral("approved"), approved},
                         {QStringLiteral("nestedOwner"), nestedOwner},
                         {QStringLiteral("audioFile"), audioFile},
                         {QStringLiteral("contentType"), QString::fromLatin1(contentType)}};
        // The key is left out when the length is unknown. fromJson() tests for the key, so an
        // unknown length does not come back as 0.
        if (duration)
            json.insert(QStringLiteral("duration"), *duration);
        return json;
    }
    static Recording fromJson(const QJsonObject &json)
    {
        Recording recording;
        recording.id = json.value(QStringLiteral("id")).toInteger();
        recording.wordId = json.value(QStringLiteral("wordId")).toString();
        recording.wordText = json.value(QStringLiteral("wordText")).toString();
        recording.userId = json.value(QStringLiteral("userId")).toString();
        recording.nickname = json.value(QStringLiteral("nickname")).toString();
        recording.username = json.value(QStringLiteral("username")).toString();
        recording.avatar = json.value(QStringLiteral("avatar")).toString();
        if (json.contains(QStringLiteral("duration")))
            recording.duration = json.value(QStringLiteral("duration")).toInt();
        recording.uploadTime = json.value(QStringLiteral("uploadTime")).toString();
        // A record without this key reads as unapproved, although a fresh Recording starts as
        // approved; toJson() writes the key every time, so stored records keep their value.
        recording.approved = json.value(QStringLiteral("approved")).toBool();
        recording.nestedOwner = json.value(QStringLiteral("nestedOwner")).toBool();
        recording.audioFile = json.value(QStringLiteral("audioFile")).toString();
        recording.contentType = json.value(QStringLiteral("contentType")).toString().toLatin1();
        return recording;
    }
};

// Id 7 gives "recording/7" and, below, "audio/7". The prefixes differ so that listing "recording/"
// returns the records without loading the sound documents among them.
QString recordingKey(qint64 id) { return QStringLiteral("recording/") + QString::number(id); }
QString audioKey(qint64 id) { return QStringLiteral("audio/") + QString::number(id); }

// One part of a multipart form body.
struct FormPart
{
    QString name;
    QString fileName;
    QByteArray contentType;
    QByteArray bytes;
};

// Gets the text that separates the parts of a form body: both boundary=abc and boundary="abc" give
// abc, since the capture stops at a quote or a semicolon. Returns nothing if the header has no
// boundary or does not begin with the multipart type.
std::optional<QByteArray> boundaryOf(const QString &contentType)
{
    static const QRegularExpression pattern(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    const auto match = pattern.match(contentType);
    if (!contentType.startsWith(QLatin1String("multipart/form-data")) || !match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLatin1();
}

// Cuts a multipart body into its parts by walking from one delimiter line to the next. Malformed
// input raises no error: the walk stops where the structure breaks and returns the parts completed
// so far.
QList<FormPart> partsOf(const QByteArray &body, const QByteArray &boundary)
{
    QList<FormPart> parts;
    // In the body each boundary is preceded by two dashes that the header value does not contain.
    const QByteArray delimiter = "--" + boundary;
    qsizetype at = body.indexOf(delimiter);
    while (at >= 0) {
        qsizetype start = at + delimiter.size();
        // Two more dashes right after the delimiter mark the end of the whole form.
        if (body.mid(start, 2) == "--")
            break;
        // Moves past the rest of the delimiter line, so that the part begins at its first header.
        start = body.indexOf("\r\n", start);
        if (start < 0)
            break;
        start += 2;
        // The line break before a delimiter belongs to the delimiter. Searching for both together
        // keeps those two bytes out of the part, so a sound file comes out byte for byte.
        const qsizetype next = body.indexOf("\r\n" + delimiter, start);
        // A last part with no delimiter after it is incomplete and is dropped.
        if (next < 0)
            break;
        const QByteArray part = body.mid(start, next - start);
        const qsizetype headEnd = part.indexOf("\r\n\r\n");
        // The first blank line divides headers from content. A part without one is skipped and the
        // walk goes on.
        if (headEnd >= 0) {
            FormPart parsed;
            for (const QByteArray &line : part.left(headEnd).split('\n')) {
                const QByteArray trimmed = line.trimmed();
                // The lower-case copy serves only to recognise the header; values are taken from
                // the unchanged line, so file names keep their case.
                const QByteArray lower = trimmed.toLower();
                if (lower.startsWith("content-disposition:")) {
                    // The word boundary keeps this pattern from matching inside filename="...",
                    // where "name" follows another letter. Without it a header that puts the file
                    // name first would give the wrong field name.
                    static const QRegularExpression name(QStringLiteral("\\bname=\"([^\"]*)\""));
                    static const QRegularExpression file(QStringLiteral("filename=\"([^\"]*)\""));
                    const QString text = QString::fromUtf8(trimmed);
                    parsed.name = name.match(text).captured(1);
                    parsed.fileName = file.match(text).captured(1);
                } else if (lower.startsWith("content-type:")) {
                    // 13 is the length of "content-type:".
                    parsed.contentType = trimmed.mid(13).trimmed();
                }
            }
            // Skips the four bytes of the blank line. The content may itself contain blank lines,
            // as only the first one was searched for.
            parsed.bytes = part.mid(headEnd + 4);
            parts.append(parsed);
        }
        // Steps over the line break and lands on the delimiter just found, which is the state the
        // loop expects at its start.
        at = next + 2;
    }
    return parts;
}

// The community recordings in the store: the approved fixture recordings of "pronunciation/"
// (the feature's own documents) and what users upload (under the uploader, the sound beside the
// record), which stays unapproved and so shows only in its owner's own lists.
class WordPronunciationEndpoints
{
public:
    // Gives the document store a seeding function and then finds the highest fixture id, which
    // upload() passes on when it asks for a new id. An entry with no usable id counts as 0 and
    // does not raise the maximum.
    explicit WordPronunciationEndpoints(StandInStore &store)
        : m_accounts(store), m_documents(store, QStringLiteral("pronunciation"), [](qint64 userId) { return seed(userId); })
    {
        for (const QJsonValue &value : fixtureRecordings())
            m_firstId = std::max(m_firstId, value.toObject().value(QStringLiteral("id")).toInteger());
    }

    // Lists the approved recordings of one word for anybody. A session is optional here: without
    // one "me" stays empty and each entry reports "isMine" as false.
    QJsonObject wordQuery(const RecordedRequest &request)
    {
        const auto account = m_accounts.forSession(request.header(QStringLiteral("session-token")));
        const QString me = account ? QString::number(account->userId) : QString();
        const auto paging = pagingOf(request);
        if (!paging)
            return envelope(2006, QStringLiteral("参数错误"));
        // The list is kept in a local because "found" holds pointers to its elements. It must stay
        // alive and unchanged until page() has built the reply.
        const QList<Recording> all = recordings();
        QList<const Recording *> found;
        for (const Recording &recording : all)
            if (recording.wordId == paging->wordId && recording.approved)
                found.append(&recording);
        return page(found, *paging, me);
    }

    // Lists the caller's own recordings of one word, including those awaiting approval. The
    // session is checked before the body, so an expired session with bad parameters is answered
    // with 2001.
    QJsonObject myQuery(const RecordedRequest &request)
    {
        const auto account = m_accounts.forSession(request.header(QStringLiteral("session-token")));
        if (!account)
            return envelope(2001, QStringLiteral("登录已过期"));
        const auto paging = pagingOf(request);
        if (!paging)
            return envelope(2006, QStringLiteral("参数错误"));
        const QString me = QString::number(account->userId);
        const QList<Recording> all = recordings();
        QList<const Recording *> found;
        for (const Recording &recording : all)
            if (recording.wordId == paging->wordId && recording.userId == me)
                found.append(&recording);
        return page(found, *paging, me);
    }

    // Lists the caller's recordings of all words at once. It reads no body and does no paging, so
    // the reply has no "total".
    QJsonObject myList(const RecordedRequest &request)
    {
        const auto account = m_accounts.forSession(request.header(QStringLiteral("session-token")));
        if (!account)
            return envelope(2001, QStringLiteral("登录已过期"));
        const QString me = QString::number(account->userId);
        QJsonArray list;
        for (const Recording &recording : recordings())
            if (recording.userId == me)
                list.append(toJson(recording, me));
        return envelope(2000, QStringLiteral("查询成功"), QJsonObject{{QStringLiteral("list"), list}});
    }

    // Takes the word id and length from the query and the sound from the form body. The checks run
    // in a fixed order and the first failure decides the code, so moving one changes the answer to
    // a request with several mistakes. Nothing is stored until all have passed.
    QJsonObject upload(const RecordedRequest &request)
    {
        const auto account = m_accounts.forSession(request.header(QStringLiteral("session-token")));
        if (!account)
            return envelope(2001, QStringLiteral("登录已过期"));
        static const QRegularExpression hex24(QStringLiteral("^[0-9a-fA-F]{24}$"));
        const QString wordId = request.query.queryItemValue(QStringLiteral("wordId"), QUrl::FullyDecoded);
        if (!hex24.match(wordId).hasMatch())
            return envelope(2006, QStringLiteral("单词ID格式错误"));
        // The length is optional, but if given it must be a whole number from 0 to 600: "600" is
        // accepted, while "601", "-1" and "abc" are refused.
        std::optional<int> duration;
        if (request.query.hasQueryItem(QStringLiteral("duration"))) {
            bool ok = false;
            const int seconds = request.query.queryItemValue(QStringLiteral("duration")).toInt(&ok);
            if (!ok || seconds < 0 || seconds > 600)
                return envelope(2006, QStringLiteral("时长参数错误"));
            duration = seconds;
        }
        const auto boundary = boundaryOf(request.header(QStringLiteral("content-type")));
        if (!boundary)
            return envelope(2006, QStringLiteral("请求格式错误"));
        // Only a part called "file" that also has a file name counts. If several qualify, the last
        // one is used.
        std::optional<FormPart> file;
        for (const FormPart &part : partsOf(request.body, *boundary))
            if (part.name == QLatin1String("file") && !part.fileName.isEmpty())
                file = part;
        // A missing file and a file of zero bytes get the same answer.
        if (!file || file->bytes.isEmpty())
            return envelope(2006, QStringLiteral("缺少音频文件"));
        if (file->bytes.size() > kMaxUploadBytes)
            return envelope(2201, QStringLiteral("文件大小不能超过10MB"));
        // Compared exactly with the type the part declares, so "audio/ogg; codecs=opus" is
        // refused. The bytes themselves are not inspected.
        static const QList<QByteArray> allowed{"audio/mpeg", "audio/wav", "audio/mp4", "audio/aac", "audio/ogg"};
        if (!allowed.contains(file->contentType))
            return envelope(2202, QStringLiteral("仅支持 MP3、WAV、M4A、AAC、OGG 格式"));
        Recording recording;
        // The same id goes into both document keys below, which is how audio() and remove() get
        // from a record to its sound.
        recording.id = m_documents.nextId(QStringLiteral("id"), m_firstId);
        recording.wordId = wordId;
        recording.userId = QString::number(account->userId);
        recording.nickname = account->nickname;
        // Accounts supply an email here, and the part before the @ serves as the username.
        recording.username = account->email.section(u'@', 0, 0);
        recording.avatar = account->avatar;
        recording.duration = duration;
        recording.uploadTime = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        // Keeps the upload out of wordQuery(), which asks for approved recordings.
        recording.approved = false;
        recording.contentType = file->contentType;
        // The sound goes in as Base64 because a JSON string cannot carry arbitrary bytes. It is
        // written before the record, so a record that can be found already has its sound.
        m_documents.put(account->userId, audioKey(recording.id),
                        {{QStringLiteral("bytes"), QString::fromLatin1(file->bytes.toBase64())}});
        m_documents.put(account->userId, recordingKey(recording.id), recording.toJson());
        return envelope(2000, QStringLiteral("上传成功，等待审核"));
    }

    // Deletes a recording after finding it by id alone and comparing the user named in the record
    // with the caller. Another user's recording is therefore answered with 4003, an unknown id
    // with 4004.
    QJsonObject remove(const RecordedRequest &request)
    {
        const auto account = m_accounts.forSession(request.header(QStringLiteral("session-token")));
        if (!account)
            return envelope(2001, QStringLiteral("登录已过期"));
        const QJsonValue id = request.jsonBody().value(QStringLiteral("pronunciationId"));
        // The id must be a JSON number; the same digits in a string are refused.
        if (!id.isDouble())
            return envelope(2006, QStringLiteral("参数错误"));
        const std::optional<StandInDocument> found = m_documents.findAny(recordingKey(id.toInteger()));
        if (!found)
            return envelope(4004, QStringLiteral("发音不存在"));
        if (Recording::fromJson(found->json).userId != QString::number(account->userId))
            return envelope(4003, QStringLiteral("只能删除自己的发音"));
        // The document's own user is passed, not the caller's id: a fixture recording is kept
        // under user 0 even when its record names another user.
        m_documents.remove(found->userId, recordingKey(id.toInteger()));
        m_documents.remove(found->userId, audioKey(id.toInteger()));
        // On success "data" repeats the message text where the other calls send null or an object.
        return envelope(2000, QStringLiteral("删除成功"), QStringLiteral("删除成功"));
    }

    // Answers with the bare sound, or with a 404 and no JSON envelope. No session is asked for.
    StandInReply audio(const RecordedRequest &request) const
    {
        bool ok = false;
        const qint64 id = request.query.queryItemValue(QStringLiteral("id")).toLongLong(&ok);
        // An id that is not a number takes the same path as an unknown one and ends in the 404.
        const std::optional<StandInDocument> found = ok ? m_documents.findAny(recordingKey(id)) : std::nullopt;
        if (!found)
            return StandInReply{404, QByteArray(), "text/plain"};
        const Recording recording = Recording::fromJson(found->json);
        // A file name marks a fixture recording, whose sound is read from the fixture directory;
        // an upload leaves it empty and has its sound decoded from the store.
        if (!recording.audioFile.isEmpty())
            return StandInReply{200, BackendData::bytes(QStringLiteral("pronunciation/") + recording.audioFile), recording.contentType};
        // If the record exists but its sound document does not, the reply is a 200 with an empty
        // body.
        const QJsonObject sound = m_documents.find(found->userId, audioKey(id)).value_or(QJsonObject());
        return StandInReply{200, QByteArray::fromBase64(sound.value(QStringLiteral("bytes")).toString().toLatin1()),
                            recording.contentType};
    }

private:
    static QJsonArray fixtureRecordings()
    {
        return BackendData::json(QStringLiteral("pronunciation/pronunciations.json")).toObject().value(QStringLiteral("pronunciations")).toArray();
    }

    // The fixture recordings, as the feature's own documents.
    static QList<StandInDocument> seed(qint64 userId)
    {
        QList<StandInDocument> documents;
        // The fixture belongs to user 0 alone. Seeding it for other users too would list each
        // recording several times.
        if (userId != 0)
            return documents;
        for (const QJsonValue &value : fixtureRecordings()) {
            const QJsonObject object = value.toObject();
            Recording recording;
            recording.id = object.value(QStringLiteral("id")).toInteger();
            recording.wordId = object.value(QStringLiteral("wordId")).toString();
            recording.wordText = object.value(QStringLiteral("wordText")).toString();
            const QJsonObject user = object.value(QStringLiteral("user")).toObject();
            // Fixture entries come in two shapes, with the owner in a "user" object or in flat
            // keys of other names. The shape is remembered so that replies give it back unchanged.
            recording.nestedOwner = !user.isEmpty();
            recording.userId = recording.nestedOwner ? user.value(QStringLiteral("id")).toString()
                                                     : object.value(QStringLiteral("userId")).toString();
            recording.nickname = recording.nestedOwner ? user.value(QStringLiteral("nickname")).toString()
                                                       : object.value(QStringLiteral("userNickname")).toString();
            // "username" has the same name in both shapes, so only the object to read from
            // changes.
            recording.username = (recording.nestedOwner ? user : object).value(QStringLiteral("username")).toString();
            recording.avatar = recording.nestedOwner ? user.value(QStringLiteral("avatar")).toString()
                                                     : object.value(QStringLiteral("userAvatar")).toString();
            if (object.contains(QStringLiteral("duration")))
                recording.duration = object.value(QStringLiteral("duration")).toInt();
            recording.uploadTime = object.value(QStringLiteral("uploadTime")).toString();
            // An entry that says nothing about approval counts as approved.
            recording.approved = object.value(QStringLiteral("isApproved")).toBool(true);
            recording.audioFile = object.value(QStringLiteral("audio")).toString();
            recording.contentType = "audio/ogg";
            documents.append({0, recordingKey(recording.id), recording.toJson()});
        }
        return documents;
    }

    // Every recording: the uploads newest first, then the fixture's in its order.
    QList<Recording> recordings() const
    {
        QList<Recording> uploads;
        QList<Recording> fixture;
        // Documents of user 0 keep the order in which they are listed, while prepending reverses
        // that of the uploads.
        for (const StandInDocument &document : m_documents.listAll(QStringLiteral("recording/"))) {
            if (document.userId == 0)
                fixture.append(Recording::fromJson(document.json));
            else
                uploads.prepend(Recording::fromJson(document.json));
        }
        return uploads + fixture;
    }

    struct Paging
    {
        QString wordId;
        int page = 1;
        int pageSize = 20;
    };

    // Reads the paging fields and returns nothing if they cannot be used. A page or size that is
    // missing or not a whole number falls back to 1 or 20, but one out of range is refused: page 0
    // and size 101 both fail, size 100 passes.
    static std::optional<Paging> pagingOf(const RecordedRequest &request)
    {
        const QJsonObject body = request.jsonBody();
        Paging paging;
        paging.wordId = body.value(QStringLiteral("wordId")).toString();
        paging.page = body.value(QStringLiteral("page")).toInt(1);
        paging.pageSize = body.value(QStringLiteral("pageSize")).toInt(20);
        if (paging.wordId.isEmpty() || paging.page < 1 || paging.pageSize < 1 || paging.pageSize > 100)
            return std::nullopt;
        return paging;
    }

    // Builds the reply for one page. "total" counts the matches on all pages, so a client can tell
    // how many there are. A page beyond the end gives an empty list with code 2000.
    QJsonObject page(const QList<const Recording *> &found, const Paging &paging, const QString &me) const
    {
        QJsonArray list;
        // Page 3 of size 20 begins at index 40; with 45 matches it holds indices 40 to 44. The
        // widening comes before the multiplication, so that a very large page number is not
        // multiplied as int.
        const qsizetype first = qsizetype(paging.page - 1) * paging.pageSize;
        for (qsizetype i = first; i < found.size() && i < first + paging.pageSize; ++i)
            list.append(toJson(*found[i], me));
        return envelope(2000, QStringLiteral("查询成功"),
                        QJsonObject{{QStringLiteral("list"), list}, {QStringLiteral("total"), found.size()},
                                    {QStringLiteral("page"), paging.page}, {QStringLiteral("pageSize"), paging.pageSize}});
    }

    // The form sent to clients, as opposed to the stored form of Recording::toJson(). Word text
    // and length are left out when unknown, not sent as null.
    static QJsonObject toJson(const Recording &recording, const QString &me)
    {
        QJsonObject json{{QStringLiteral("id"), recording.id},
                         {QStringLiteral("wordId"), recording.wordId},
                         {QStringLiteral("audioUrl"), kAudioPath + QStringLiteral("?id=") + QString::number(recording.id)},
                         {QStringLiteral("uploadTime"), recording.uploadTime},
                         {QStringLiteral("isApproved"), recording.approved},
                         {QStringLiteral("isMine"), !me.isEmpty() && recording.userId == me}};
        if (!recording.wordText.isEmpty())
            json.insert(QStringLiteral("wordText"), recording.wordText);
        if (recording.duration)
            json.insert(QStringLiteral("duration"), *recording.duration);
        const QJsonObject owner{{QStringLiteral("nickname"), recording.nickname},
                                {QStringLiteral("username"), recording.username},
                                {QStringLiteral("avatar"), recording.avatar}};
        // The same owner details under different keys, depending on the shape the recording came
        // in; uploads use the flat one.
        if (recording.nestedOwner) {
            QJsonObject user = owner;
            user.insert(QStringLiteral("id"), recording.userId);
            json.insert(QStringLiteral("user"), user);
        } else {
            json.insert(QStringLiteral("userId"), recording.userId);
            json.insert(QStringLiteral("userNickname"), recording.nickname);
            json.insert(QStringLiteral("username"), recording.username);
            json.insert(QStringLiteral("userAvatar"), recording.avatar);
        }
        return json;
    }

    StandInAccounts m_accounts;
    StandInDocuments m_documents;
    // The highest id among the fixture recordings, set once in the constructor.
    qint64 m_firstId = 0;
};

void addWordPronunciationRoutes(StandInBackend &backend, StandInStore &store)
{
    // Shared ownership, because each route's handler keeps a copy and outlives this function.
    auto endpoints = std::make_shared<WordPronunciationEndpoints>(store);
    // Turns a member function into a POST route. The backend is captured by reference for use
    // during this function only; the stored handler holds just the shared object and the member
    // pointer.
    const auto post = [&backend, endpoints](const char *path, QJsonObject (WordPronunciationEndpoints::*call)(const RecordedRequest &)) {
        backend.addRoute(QStringLiteral("POST"), QString::fromLatin1(path), [endpoints, call](const RecordedRequest &request) {
            return StandInReply::object(((*endpoints).*call)(request));
        });
    };
    post("/api/word-pronunciations/word/query", &WordPronunciationEndpoints::wordQuery);
    post("/api/word-pronunciations/my/query", &WordPronunciationEndpoints::myQuery);
    post("/api/word-pronunciations/my/list", &WordPronunciationEndpoints::myList);
    post("/api/word-pronunciations/upload", &WordPronunciationEndpoints::upload);
    post("/api/word-pronunciations/delete", &WordPronunciationEndpoints::remove);
    // Registered apart from the others because audio() returns a finished reply, not a JSON object
    // to be wrapped.
    backend.addRoute(QStringLiteral("GET"), kAudioPath,
                     [endpoints](const RecordedRequest &request) { return endpoints->audio(request); });
}

const EndpointRegistry wordPronunciationEndpoints{"pronunciation", &addWordPronunciationRoutes};

} // namespace

} // namespace zt
