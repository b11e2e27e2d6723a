#pragma once

#include "services/stress_service.h"

#include <QObject>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

// How the stressed word is drawn: `minimal` as plain text in the given colour, `standard`
// emphasised in the primary colour with a small inner margin.
enum class WordStressDisplayStyle { minimal, standard };

struct WordStressDisplayStyleNames
{
    // "WordStressDisplayStyle.minimal"
    static QString _enumToString(WordStressDisplayStyle style);
    // "standard" gives standard; anything else minimal.
    static WordStressDisplayStyle fromName(const QString &name);
};

// The state of the stress line under a word: fetches the word's stress from the stress service
// (whose per-word cache answers a word shown again), and tells the view what to draw. The parent
// hears through `hasStressReported` whether a stress was found, only when that changes.
//
// Only the answer for the word shown counts: a late answer for a previous word is dropped, and a
// new word forgets the previous result at once, so the line never shows another word's stress.
class WordStressWidgetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString word READ word WRITE setWord NOTIFY wordChanged)
    Q_PROPERTY(bool showLoading READ showLoading WRITE setShowLoading NOTIFY showLoadingChanged)
    Q_PROPERTY(bool showCopyButton READ showCopyButton WRITE setShowCopyButton NOTIFY showCopyButtonChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    // Whether the line takes any space.
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // "loading" (the plain word, faint, with a spinner), "stressed" or "plain".
    Q_PROPERTY(QString textMode READ textMode NOTIFY textModeChanged)
    // The text drawn: the stressed text in "stressed" mode, else the word.
    Q_PROPERTY(QString displayText READ displayText NOTIFY displayTextChanged)
    Q_PROPERTY(QString stressedText READ stressedText NOTIFY stressedTextChanged)
    Q_PROPERTY(bool copyVisible READ copyVisible NOTIFY copyVisibleChanged)
    Q_PROPERTY(bool spinnerVisible READ spinnerVisible NOTIFY spinnerVisibleChanged)
    Q_PROPERTY(bool hasStress READ hasStress NOTIFY hasStressChanged)

public:
    explicit WordStressWidgetState(QObject *parent = nullptr);
    ~WordStressWidgetState() override;

    QString word() const { return m_word; }
    // A different word loads again once the line has started.
    void setWord(const QString &word);

    bool showLoading() const { return m_showLoading; }
    void setShowLoading(bool value);
    bool showCopyButton() const { return m_showCopyButton; }
    void setShowCopyButton(bool value);
    bool isLoading() const { return m_loading; }
    bool shown() const;
    QString textMode() const;
    QString displayText() const;
    QString stressedText() const;
    bool copyVisible() const { return m_showCopyButton && m_result && m_result->success; }
    bool spinnerVisible() const { return m_loading && m_showLoading; }
    bool hasStress() const { return usable(); }
    const std::optional<StressResult> &result() const { return m_result; }
    const std::optional<QString> &errorText() const { return m_error; }

    // The first load (the view calls it once it is built).
    Q_INVOKABLE void start();
    // Puts the stressed text on the clipboard with a success toast; nothing without a result.
    Q_INVOKABLE void copyStressText();

    QCoro::Task<void> _loadStress();
    void _emitHasStressIfChanged(bool hasStress);

    // The stressed text of a result: the alternatives joined by " | " for a multi-stress word
    // that has some, else the stressed word.
    static QString stressedTextOf(const StressResult &result);

signals:
    void wordChanged();
    void showLoadingChanged();
    void showCopyButtonChanged();
    void isLoadingChanged();
    void shownChanged();
    void textModeChanged();
    void displayTextChanged();
    void stressedTextChanged();
    void copyVisibleChanged();
    void spinnerVisibleChanged();
    void hasStressChanged();
    void hasStressReported(bool hasStress);

private:
    // The properties' values as the views were last told them.
    QHash<int, QVariant> m_shown;
    bool usable() const { return !m_error && m_result && m_result->success && m_result->hasStress; }
    // The view's first rule: with nothing to show (and a word to show it for) it reports false.
    void reportWhenHidden();

    // Shared with the look-up in flight, which may outlive this state (the page closed meanwhile).
    std::shared_ptr<StressService> m_service;
    QString m_word;
    bool m_started = false;
    bool m_showLoading = false;
    bool m_showCopyButton = false;
    bool m_loading = false;
    std::optional<StressResult> m_result;
    std::optional<QString> m_error;
    std::optional<bool> m_lastReported;
    quint64 m_request = 0;
};
