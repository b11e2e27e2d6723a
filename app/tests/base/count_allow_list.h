#pragma once

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

namespace zt {

// A ratchet's allow-list: lines "<file> <kind> <count>", '#' starting a comment line. Keys are
// "<file> <kind>". A line of another shape goes to `otherLine`, when given, as its words.
using CountList = QMap<QString, int>;

inline CountList readCountList(const QString &path, const std::function<void(const QStringList &)> &otherLine = {})
{
    CountList counts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return counts;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.size() == 3)
            counts.insert(words.at(0) + u' ' + words.at(1), words.at(2).toInt());
        else if (otherLine)
            otherLine(words);
    }
    return counts;
}

// Writes `counts` under the comment lines of `header` (each line already starting with "# ").
inline bool writeCountList(const QString &path, const QString &header, const CountList &counts)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out << header;
    for (auto c = counts.cbegin(); c != counts.cend(); ++c)
        out << c.key() << ' ' << c.value() << '\n';
    return true;
}

} // namespace zt
