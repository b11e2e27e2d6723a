/*
 * Picks the speech language by scanning up to the first Russian letter; an empty text gives "zh".
 */
#include "learning_speech_language.h"

bool isRussianLearningText(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // ё and Ё lie outside the contiguous Unicode range А to я.
        if ((u >= u'а' && u <= u'я') || (u >= u'А' && u <= u'Я') || u == u'ё' || u == u'Ё')
            return true;
    }
    return false;
}

QString learningSpeechLanguage(const QString &text)
{
    return isRussianLearningText(text) ? QStringLiteral("ru") : QStringLiteral("zh");
}
