#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The word list nicknames are checked against: the data file bundled with the application
// (":/data/sensitive_words.txt", app/utils/sensitive_words.txt), read once.
class SensitiveWordsPool
{
public:
    static const QStringList &words();
    // The entries of a word file's text: one per line, trimmed, without blank and "#" lines.
    static QStringList parse(const QString &text);

    // The entries of `words` that `text` contains (lower case on both sides, anywhere in the
    // text), in list order and as the list writes them, once per occurrence in the list.
    static QStringList findSensitiveWords(const QString &text, const QStringList &words = SensitiveWordsPool::words());
};

struct ValidationResult
{
    bool isValid = false;
    std::optional<QString> message;
};

class SensitiveWordsValidator
{
public:
    // Empty: "昵称不能为空"; holding a listed word: "昵称包含敏感词汇，请使用其他昵称". The nickname is
    // taken as it is (not trimmed).
    static ValidationResult validateNickname(const QString &nickname);
};
