#pragma once

#include <QString>

// The speech language of a learning text: "ru" when it holds at least one Cyrillic letter of а to
// я or ё, in either case; "zh" for any other text.
bool isRussianLearningText(const QString &text);
QString learningSpeechLanguage(const QString &text);
