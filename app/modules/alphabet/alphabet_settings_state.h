#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AlphabetController;

// The "字母学习" block of the alphabet page's settings sheet: the pronunciation type and the
// handwriting font, through the alphabet controller registered when the block was made, else
// straight in the preferences.
class AlphabetTileState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pronunciationType READ pronunciationType NOTIFY pronunciationTypeChanged)
    Q_PROPERTY(QString handwritingFont READ handwritingFont NOTIFY handwritingFontChanged)

public:
    explicit AlphabetTileState(QObject *parent = nullptr);

    QString pronunciationType() const;
    QString handwritingFont() const;
    Q_INVOKABLE void choosePronunciationType(const QString &type);
    Q_INVOKABLE void chooseHandwritingFont(const QString &font);

signals:
    void pronunciationTypeChanged();
    void handwritingFontChanged();

private:
    QPointer<AlphabetController> m_controller;
};
