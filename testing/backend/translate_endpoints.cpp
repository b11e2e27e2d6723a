// The translation endpoint: sentence by sentence from the authored table in
// data/translate/pairs.json (Chinese and Russian, some pairs also Ukrainian and Polish). A text
// and language pair asked again comes from the cache; a sentence the table lacks is refused with
// a 400 envelope naming it. Answers wait a little, as a real translation would.
#include "endpoint_registry.h"
#include "backend_data.h"
#include "stand_in_backend.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <memory>

namespace zt {

namespace {

using namespace std::chrono_literals;

const QString kTranslatePath = QStringLiteral("/api/ai/translate");
constexpr auto kTranslateDelay = 600ms;
const QStringList kLanguages{QStringLiteral("zh"), QStringLiteral("ru"), QStringLiteral("uk"), QStringLiteral("pl")};

// What a sentence is looked up by: its letters and digits in lower case, ё as е, so that
// blanks, punctuation and a missing ё do not matter.
QString keyOf(const QString &sentence)
{
    QString key;
    for (const QChar c : sentence) {
        if (!c.isLetterOrNumber())
            continue;
        const QChar lower = c.toLower();
        key += lower == u'ё' ? QChar(u'е') : lower;
    }
    return key;
}

// The sentences of `text`, each with its closing punctuation: a sentence ends after a run of
// . ! ? … 。！？ (and closing quotes), the blanks after it are dropped.
QStringList sentencesOf(const QString &text)
{
    static const QString enders = QStringLiteral(".!?…。！？");
    static const QString closers = QStringLiteral("\"'»”’）)");
    QStringList sentences;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        current += text.at(i);
        if (!enders.contains(text.at(i)))
            continue;
        while (i + 1 < text.size() && (enders.contains(text.at(i + 1)) || closers.contains(text.at(i + 1))))
            current += text.at(++i);
        if (!current.trimmed().isEmpty())
            sentences << current.trimmed();
        current.clear();
    }
    if (!current.trimmed().isEmpty())
        sentences << current.trimmed();
    return sentences;
}

class TranslationTable
{
public:
    TranslationTable()
    {
        for (const QJsonValue &value : BackendData::json(QStringLiteral("translate/pairs.json")).toArray()) {
            const QJsonObject pair = value.toObject();
            const int row = int(m_rows.size());
            QHash<QString, QString> texts;
            for (const QString &language : kLanguages) {
                const QString text = pair.value(language).toString();
                if (text.isEmpty())
                    continue;
                texts.insert(language, text);
                m_index[language].insert(keyOf(text), row);
            }
            m_rows << texts;
        }
    }

    // The translation of one sentence, or none when the table lacks it in either language.
    std::optional<QString> translate(const QString &sentence, const QString &from, const QString &to) const
    {
        const auto row = m_index.value(from).constFind(keyOf(sentence));
        if (row == m_index.value(from).constEnd())
            return std::nullopt;
        const QString text = m_rows.at(*row).value(to);
        if (text.isEmpty())
            return std::nullopt;
        return text;
    }

private:
    QList<QHash<QString, QString>> m_rows;
    QHash<QString, QHash<QString, int>> m_index; // language -> key -> row
};

StandInReply refused(const QString &message, int code)
{
    return StandInReply::object({{"success", false}, {"message", message}, {"code", code}}, 400);
}

// The table never changes, so one process builds it once, at the first translation.
const TranslationTable &translationTable()
{
    static const TranslationTable table;
    return table;
}

struct TranslateState
{
    QSet<QString> asked; // "from|to|text" of every translation given
};

void addTranslateRoutes(StandInBackend &backend, StandInStore &)
{
    const auto state = std::make_shared<TranslateState>();
    backend.setReplyDelay(kTranslatePath, kTranslateDelay);
    backend.addRoute(QStringLiteral("POST"), kTranslatePath, [state](const RecordedRequest &request) {
        const QJsonObject body = request.jsonBody();
        const QJsonValue text = body.value(QStringLiteral("sourceText"));
        const QJsonValue from = body.value(QStringLiteral("sourceLanguage"));
        const QJsonValue to = body.value(QStringLiteral("targetLanguage"));
        if (!text.isString() || !from.isString() || !to.isString())
            return refused(QStringLiteral("请求缺少 sourceText、sourceLanguage 或 targetLanguage"), 4000);
        const QString source = text.toString().trimmed();
        if (source.isEmpty())
            return refused(QStringLiteral("要翻译的文本不能为空"), 4000);
        if (from.toString() == to.toString())
            return refused(QStringLiteral("源语言和目标语言不能相同"), 4000);
        for (const QString &language : {from.toString(), to.toString()})
            if (!kLanguages.contains(language))
                return refused(QStringLiteral("暂不支持该语言的翻译：") + language, 4002);

        QStringList pieces;
        for (const QString &sentence : sentencesOf(source)) {
            const auto translated = translationTable().translate(sentence, from.toString(), to.toString());
            if (!translated)
                return refused(QStringLiteral("暂时无法翻译这句话：") + sentence, 4001);
            pieces << *translated;
        }
        const QString joined = pieces.join(to.toString() == QStringLiteral("zh") ? QString() : QStringLiteral(" "));
        const QString key = from.toString() + u'|' + to.toString() + u'|' + source;
        const bool cached = state->asked.contains(key);
        state->asked.insert(key);
        return StandInReply::object({{"success", true},
                         {"message", QStringLiteral("翻译成功")},
                         {"code", 200},
                         {"data", QJsonObject{{"translatedText", joined},
                                              {"fromCache", cached},
                                              {"sourceLanguage", from},
                                              {"targetLanguage", to}}}},
                        200);
    });
}

const EndpointRegistry translateEndpoints{"translate", &addTranslateRoutes};

} // namespace

} // namespace zt
