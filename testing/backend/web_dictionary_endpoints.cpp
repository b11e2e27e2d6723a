// The outside web pages the application shows in tabs: the dictionary's QianyiX search page
// "/index.php?q=" and BKRS word page "/slovo.php?ch=", and the stress page's reference-site search
// "/poisk?query=", each a small HTML page naming the word, and a home page at "/". Tests point
// these hosts at the stand-in.
#include "endpoint_registry.h"
#include "stand_in_backend.h"

#include <QUrlQuery>

namespace zt {

namespace {

StandInReply page(const QString &title, const QString &word)
{
    const QString escapedTitle = title.toHtmlEscaped();
    const QString heading = word.isEmpty() ? escapedTitle : word.toHtmlEscaped();
    const QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                        "<body><h1 id=\"word\">%2</h1><p>%1</p></body></html>")
                             .arg(escapedTitle, heading);
    StandInReply reply;
    reply.body = html.toUtf8();
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

QString word(const RecordedRequest &request, const QString &key)
{
    return request.query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
}

void addWebDictionaryRoutes(StandInBackend &backend, StandInStore &)
{
    const QString get = QStringLiteral("GET");
    backend.addRoute(get, QStringLiteral("/index.php"), [](const RecordedRequest &request) {
        return page(QStringLiteral("QianyiX"), word(request, QStringLiteral("q")));
    });
    backend.addRoute(get, QStringLiteral("/slovo.php"), [](const RecordedRequest &request) {
        return page(QStringLiteral("BKRS"), word(request, QStringLiteral("ch")));
    });
    backend.addRoute(get, QStringLiteral("/poisk"), [](const RecordedRequest &request) {
        return page(QStringLiteral("Gramota"), word(request, QStringLiteral("query")));
    });
    backend.addRoute(get, QStringLiteral("/"), [](const RecordedRequest &) {
        return page(QStringLiteral("Web dictionary"), QString());
    });
}

const EndpointRegistry webDictionaryEndpoints{"web_dictionary", &addWebDictionaryRoutes};

} // namespace

} // namespace zt
