#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A Russian word in a handwriting font: drawn only when the text holds a Cyrillic letter, in the
// font the user picked for the dictionary (preference "dictionary_handwriting_font"; empty means
// the default face).
class HandwritingState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool drawn READ drawn NOTIFY textChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY fontFamilyChanged)
    Q_PROPERTY(double letterSpacing READ letterSpacing CONSTANT)
    Q_PROPERTY(double lineHeight READ lineHeight CONSTANT)

public:
    static inline const QString defaultFontFamily = QStringLiteral("MarckScript");
    static constexpr auto fontKey = "dictionary_handwriting_font";

    explicit HandwritingState(QObject *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    bool drawn() const { return hasCyrillic(m_text); }
    QString fontFamily() const { return m_fontFamily; }
    double letterSpacing() const { return 0.8; }
    double lineHeight() const { return 1.3; }

    // а-я, А-Я, ё, Ё.
    static bool hasCyrillic(const QString &text);
    // The text colour when the caller gives none: white in the dark theme, #2D3436 in the light.
    Q_INVOKABLE static QColor defaultColor(bool dark);

signals:
    void textChanged();
    void fontFamilyChanged();

private:
    QString m_text;
    QString m_fontFamily = defaultFontFamily;
};
