#pragma once

#include <QString>

class AppUtils
{
public:
    // Lower-case hex SHA-256 of the build signature followed by `text`; empty when either is empty.
    static QString buildSignatureHash(const QString &text);
    // An address starting with "http" unchanged, otherwise the backend base address + `path`.
    static QString appendHost(const QString &path);
    // A transcription without the one pair of square brackets or slashes it may come in, trimmed,
    // so views can put their own around it: "[ˈknʲiɡə]" -> "ˈknʲiɡə".
    static QString bareTranscription(const QString &transcription);
};
