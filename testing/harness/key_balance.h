#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace zt {

// Where the right answers of a list of multiple-choice questions stand. A list whose answers gather
// at one position is passed by always choosing that position, whatever the learner knows.
struct KeyPositions
{
    // Right answers of the four-option questions by position, and of the two-option questions
    // (true/false and the like) by position.
    std::array<int, 4> four{};
    std::array<int, 2> two{};

    void add(qsizetype optionCount, int correctAnswer)
    {
        if (optionCount == 4 && correctAnswer >= 0 && correctAnswer < 4)
            ++four[static_cast<std::size_t>(correctAnswer)];
        else if (optionCount == 2 && correctAnswer >= 0 && correctAnswer < 2)
            ++two[static_cast<std::size_t>(correctAnswer)];
    }
    int fourCount() const { return four[0] + four[1] + four[2] + four[3]; }
    int twoCount() const { return two[0] + two[1]; }
};

// What is uneven about a list: among 20 or more four-option questions a position that answers more
// than 40 % of them, among 5 or more two-option questions the first option ("正确", "对") answering
// more than 65 %. Empty when the list is even enough.
inline QStringList keyPositionFaults(const KeyPositions &keys)
{
    QStringList faults;
    const int four = keys.fourCount();
    if (four >= 20)
        for (std::size_t i = 0; i < 4; ++i)
            if (keys.four[i] * 100 > four * 40)
                faults << QStringLiteral("option %1 answers %2 of %3 four-option questions")
                              .arg(QChar(u'A' + static_cast<char16_t>(i)))
                              .arg(keys.four[i])
                              .arg(four);
    const int two = keys.twoCount();
    if (two >= 5 && keys.two[0] * 100 > two * 65)
        faults << QStringLiteral("the first option answers %1 of %2 two-option questions").arg(keys.two[0]).arg(two);
    return faults;
}

} // namespace zt
