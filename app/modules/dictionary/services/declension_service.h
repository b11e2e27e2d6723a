#pragma once

#include "modules/dictionary/models/morphology/analysis_data.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <stdexcept>

class HttpUtils;

// A failure of the declension analysis; its text form is "Exception: " followed by the message.
class DeclensionError : public std::runtime_error
{
public:
    explicit DeclensionError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The client of the declension analysis (POST "/api/analyze" on the language-analysis host): the
// six case forms of a Russian word. The input is cleaned and checked first; a word the built-in
// pronoun table knows is answered from it whenever the host cannot answer.
class DeclensionService
{
public:
    static inline const QString analyzePath = QStringLiteral("/api/analyze");
    static constexpr int maxWordLength = 50;
    static constexpr auto requestTimeout = std::chrono::seconds(10);
    static constexpr int logTextLimit = 500;

    static DeclensionService &_instance();
    explicit DeclensionService(HttpUtils &http);

    // The language-analysis base address (the setting Api::languageAnalysisBaseUrl).
    static QString baseUrl();

    // The analysis of the word, or a DeclensionError carrying the message (an input check failure
    // throws at once, without request, log or toast; any other failure shows the error toast
    // "变格查询异常: " with the failure's text). With `shownWhile`, that toast is shown only while
    // the object (the page asking) still exists.
    QCoro::Task<AnalysisData> analyze(QString word, QObject *shownWhile = nullptr);

    static QString _sanitizeWord(const QString &word);
    // The message of a failed check, or none.
    static std::optional<QString> _validateInput(const QString &word);
    static QString _truncate(const QString &text);
    static std::optional<AnalysisData> _tryLocalPronounData(const QString &word);

private:
    QCoro::Task<AnalysisData> _request(QString word, QString sanitized);

    HttpUtils &m_http;
};
