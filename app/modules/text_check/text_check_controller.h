#pragma once

#include "base/controller/base_controller.h"
#include "modules/text_check/models/text_check_models.h"

#include "router.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class TextCheckApiService;

// The state of one text check: the input and its word count, whether a check runs, and the last
// result, which the cards read. The route "/text-check" has one instance; the e-book reader makes
// its own under the tag "epub_reader".
//
// Checks may overlap (the reader starts one on its own): the newest action wins. A check that a
// newer check or a clearing overtook ends quietly, leaving the result and the checking flag to the
// current one; after the controller closed, nothing touches its state.
class TextCheckController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString inputText READ inputText WRITE setInputText NOTIFY inputTextChanged)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY isCheckingChanged)
    Q_PROPERTY(int wordCount READ wordCount NOTIFY wordCountChanged)
    Q_PROPERTY(int maxWords READ maxWordCount CONSTANT)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    // The cards are shown: the result-shown flag is set and a result is present.
    Q_PROPERTY(bool showsResult READ showsResult NOTIFY resultChanged)
    // The result for the cards (TextCheckData::toVariant), empty without one.
    Q_PROPERTY(QVariantMap result READ resultView NOTIFY resultChanged)
    Q_PROPERTY(QColor scoreColor READ getScoreColor NOTIFY resultChanged)
    Q_PROPERTY(QVariantMap errorStatistics READ getErrorStatistics NOTIFY resultChanged)

public:
    static inline const QString tag = QStringLiteral("TextCheckController");
    static constexpr int maxWords = 100;

    TextCheckController();
    ~TextCheckController() override;

    void onInit() override;
    void onReady() override;
    void onClose() override;

    QString inputText() const { return m_input; }
    void setInputText(const QString &text);
    bool isChecking() const { return m_checking; }
    int wordCount() const { return m_wordCount; }
    static int maxWordCount() { return maxWords; }
    bool hasResult() const { return m_resultShown; }
    bool showsResult() const { return m_resultShown && m_result.has_value(); }
    const std::optional<TextCheckData> &result() const { return m_result; }
    QVariantMap resultView() const { return m_result ? m_result->toVariant() : QVariantMap(); }

    void updateWordCount();
    QCoro::Task<void> executeCheckText();
    Q_INVOKABLE void check() { executeCheckText(); }
    Q_INVOKABLE void executeClearInput();
    // {"grammar": n, "spelling": n} of the current result; both 0 without one.
    Q_INVOKABLE QVariantMap getErrorStatistics() const;
    // The colour of the current result's overall score (score 0 without a result).
    Q_INVOKABLE QColor getScoreColor() const { return scoreBandColor(m_result ? m_result->overallScore : 0); }

    static bool _isValidRussianText(const QString &text);
    // The words of `text`, trimmed: its pieces between runs of white space (0 for none).
    static int countWords(const QString &text);
    // The band of a score (each band includes its lower bound): 90, 80, 70, 60, below.
    Q_INVOKABLE static QColor scoreBandColor(double score);
    // "优秀", "良好", "中等", "及格" or "需要改进".
    Q_INVOKABLE static QString scoreBandLabel(double score);
    // The score as shown: rounded to a whole number.
    Q_INVOKABLE static int shownScore(double score);
    // Puts `text` on the clipboard with the toast `message`.
    Q_INVOKABLE static void copyText(const QString &text, const QString &message);

signals:
    void inputTextChanged();
    void isCheckingChanged();
    void wordCountChanged();
    void resultChanged();

private:
    void setChecking(bool checking);
    void setResult(std::optional<TextCheckData> result, bool shown);
    void setWordCount(int count);

    TextCheckApiService *m_service = nullptr;
    QString m_input;
    bool m_checking = false;
    std::optional<TextCheckData> m_result;
    bool m_resultShown = false;
    int m_wordCount = 0;
    bool m_closed = false;
    LatestRequest m_attempts;
};

// The binding of "/text-check": the text-check client (made again when needed after disposal)
// and the controller, both lazily.
class TextCheckBinding : public zf::Binding
{
public:
    void dependencies() override;
};

std::shared_ptr<zf::Binding> textCheckBinding();
