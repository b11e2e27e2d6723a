#pragma once

#include "services/stress_service.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>

// One inflected form of a table and its stressed spelling: the plain form is shown until the
// stress service answers for it; an answer for a form the cell no longer holds is dropped.
class StressTextCellModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString displayText READ displayText NOTIFY displayTextChanged)

public:
    explicit StressTextCellModel(QObject *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QString displayText() const { return m_stressedText.isEmpty() ? m_text : m_stressedText; }

    // The stressed text an answer gives: the alternatives joined by " | " for a word with several
    // stresses, else the stressed word; empty when the answer is no success or has no stress.
    static QString stressedTextOf(const StressResult &result);

    // Replaces the stress service in tests.
    static inline std::function<QCoro::Task<StressResult>(QString)> stressLookupOverride;

signals:
    void textChanged();
    void displayTextChanged();

private:
    QCoro::Task<void> _loadStress(QString text);

    QString m_text;
    QString m_stressedText;
};
