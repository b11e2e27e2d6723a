#pragma once

#include "custom_wordbook_models.h"

#include "base/http_utils.h"
#include "base/model/api_response.h"

#include <QList>

#include <qcoro/qcorotask.h>

struct WordbookWordsRequest;

// Decoders of the custom word-book replies: the envelope with a list whose bad elements are
// logged and dropped (anything but a list gives an empty list).
struct MyCustomWordbooksModelFactory
{
    static ApiResponse<QList<CustomWordbook>> fromJson(const Json &json);
};
struct SearchWordsModelFactory
{
    static ApiResponse<RussianWordList> fromJson(const Json &json);
};

// The HTTP client of the custom word-book endpoints. It keeps no state besides the shared client;
// it checks and limits nothing and passes every reply on as it came. Each call logs its start and
// (most) its reply under "CustomWordbookService"; an exception is logged and thrown on.
class CustomWordbookService
{
public:
    static inline const QString tag = QStringLiteral("CustomWordbookService");
    static inline const QString myCustomWordbooksPath = QStringLiteral("/api/wordbooks/myCustomWordbooks");
    static inline const QString createPath = QStringLiteral("/api/wordbooks/create");
    static inline const QString updatePath = QStringLiteral("/api/wordbooks/update");
    static inline const QString addCustomToLearnPath = QStringLiteral("/api/wordbooks/addCustomToLearn");
    static inline const QString addWordsPath = QStringLiteral("/api/wordbooks/addWords");
    static inline const QString removeWordsPath = QStringLiteral("/api/wordbooks/removeWords");
    static inline const QString searchPath = QStringLiteral("/api/wordbooks/search");
    static inline const QString wordsPath = QStringLiteral("/api/wordbooks/words");

    using ListReply = HttpResponse<ApiResponse<QList<CustomWordbook>>>;
    using HintReply = HttpResponse<ApiResponse<Json>>;
    using SearchReply = HttpResponse<ApiResponse<RussianWordList>>;

    CustomWordbookService();
    explicit CustomWordbookService(HttpUtils &client) : m_client(client) {}

    QCoro::Task<ListReply> getMyCustomWordbooks();
    QCoro::Task<HintReply> createCustomWordbook(CreateCustomWordbookRequest request);
    QCoro::Task<HintReply> updateWordbook(UpdateWordbookRequest request);
    QCoro::Task<HintReply> addCustomToLearn(custom_wordbook::AddWordbookRequest request);
    QCoro::Task<HintReply> addWordsToWordbook(AddWordsToWordbookRequest request);
    QCoro::Task<HintReply> removeWordsFromWordbook(RemoveWordsFromWordbookRequest request);
    QCoro::Task<SearchReply> searchRussianWords(RussianWordSearchRequest request);
    // The raw JSON object of the reply; its caller reads the envelope.
    QCoro::Task<HttpResponse<Json>> getWordbookWords(WordbookWordsRequest request);

private:
    QCoro::Task<HintReply> postHint(QString path, Json body, QString responseText, QString failureText);

    HttpUtils &m_client;
};
