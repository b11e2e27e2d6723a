#pragma once

#include <QString>

#include <optional>

// One laid-out page: a contiguous piece of its chapter's plain text.
struct EpubPageModel
{
    int chapterIndex = 0;
    int pageIndexInChapter = 0;
    int globalPageIndex = 0;
    QString text;
    int startOffset = 0;
    // Only on the first page of the first chapter.
    std::optional<QString> title;
    bool operator==(const EpubPageModel &) const = default;
};
