#pragma once

#include "base/model/base_model.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One learner's recording of a word. Immutable: changed copies come from copyWith.
struct WordPronunciationModel
{
    std::optional<qint64> id;
    QString wordId;
    std::optional<QString> userId;
    std::optional<QString> username;
    std::optional<QString> nickname;
    std::optional<QString> avatar;
    QString audioUrl; // a path on the API host or a full address
    std::optional<int> duration; // whole seconds
    std::optional<QDateTime> uploadTime;
    std::optional<bool> isApproved;
    std::optional<bool> isMine;
    std::optional<QString> wordText;

    // Strict types: a member of the wrong type throws DecodeError. Owner fields still missing are
    // taken from a nested "user" object.
    static WordPronunciationModel fromJson(const Json &json);
    Json toJson() const;

    WordPronunciationModel copyWith(std::optional<QString> avatar = std::nullopt,
                                    std::optional<QString> nickname = std::nullopt,
                                    std::optional<QString> username = std::nullopt,
                                    std::optional<bool> isMine = std::nullopt) const;

    // The nickname, else the user name, else "匿名用户".
    QString displayName() const;
};

// The recordings of a list reply, in reply order.
struct WordPronunciationListResponse
{
    QList<WordPronunciationModel> pronunciations;

    // A list; an object whose "data" is a list or holds "pronunciations" / "list"; an object
    // holding those itself; anything else is an empty list.
    static WordPronunciationListResponse fromJson(const Json &json);
    Json toJson() const;
};
