#pragma once

#include <QRegularExpression>
#include <QString>

namespace zt {

// A C++ or QML source without its comments, so that a comment naming what a lint looks for does
// not count; a block comment leaves a space, so the tokens around it stay apart.
inline QString withoutComments(QString text)
{
    static const QRegularExpression block(QStringLiteral(R"(/\*.*?\*/)"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression line(QStringLiteral(R"(//[^\n]*)"));
    text.replace(block, QStringLiteral(" "));
    text.replace(line, QString());
    return text;
}

} // namespace zt
