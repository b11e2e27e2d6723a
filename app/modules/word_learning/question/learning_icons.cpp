/*
 * Looks up vector icon outlines by name in a table built on first use. Views pass a name to path()
 * and get back a string of SVG path commands, which they can scale and colour themselves since it
 * carries neither size nor colour.
 */
#include "learning_icons.h"

#include <QHash>

// Names match exactly, including case: "checkCircle" is found, "checkcircle" gives an empty
// string.
QString LearningIcons::path(const QString &name)
{
    // A function-local static, so the table is filled once, on the first call, and later calls
    // only read it. Capital commands take absolute coordinates, small ones offsets from the
    // current point. In "check" the line to (4.83, 12) followed by l-1.42 1.41 ends at (3.41,
    // 13.41). An icon with a cut-out needs its inner outline drawn in the opposite direction: the
    // disc of "checkCircle" runs anticlockwise and its tick clockwise, so the tick stays open
    // under both SVG fill rules. Keep keys unique, as a repeated key replaces the earlier entry.
    static const QHash<QString, QString> paths{
        {QStringLiteral("checkCircle"),
         QStringLiteral("M12 2C6.48 2 2 6.48 2 12s4.48 10 10 10 10-4.48 10-10S17.52 2 12 2zm-2 15l-5-5 1.41-1.41L10 14.17l7.59-7.59L19 8l-9 9z")},
        {QStringLiteral("cancel"),
         QStringLiteral("M12 2C6.47 2 2 6.47 2 12s4.47 10 10 10 10-4.47 10-10S17.53 2 12 2zm5 13.59L15.59 17 12 13.41 8.41 17 7 15.59 10.59 12 7 8.41 8.41 7 12 10.59 15.59 7 17 8.41 13.41 12 17 15.59z")},
        {QStringLiteral("check"), QStringLiteral("M9 16.17L4.83 12l-1.42 1.41L9 19 21 7l-1.41-1.41z")},
        {QStringLiteral("close"),
         QStringLiteral("M19 6.41L17.59 5 12 10.59 6.41 5 5 6.41 10.59 12 5 17.59 6.41 19 12 13.41 17.59 19 19 17.59 13.41 12z")},
        {QStringLiteral("arrowForward"), QStringLiteral("M12 4l-1.41 1.41L16.17 11H4v2h12.17l-5.58 5.59L12 20l8-8z")},
        {QStringLiteral("chevronRight"), QStringLiteral("M10 6L8.59 7.41 13.17 12l-4.58 4.59L10 18l6-6z")},
        {QStringLiteral("radioChecked"),
         QStringLiteral("M12 7c-2.76 0-5 2.24-5 5s2.24 5 5 5 5-2.24 5-5-2.24-5-5-5zm0-5C6.48 2 2 6.48 2 12s4.48 10 10 10 10-4.48 10-10S17.52 2 12 2zm0 18c-4.42 0-8-3.58-8-8s3.58-8 8-8 8 3.58 8 8-3.58 8-8 8z")},
        {QStringLiteral("lightbulb"),
         QStringLiteral("M9 21c0 .55.45 1 1 1h4c.55 0 1-.45 1-1v-1H9v1zm3-19C8.14 2 5 5.14 5 9c0 2.38 1.19 4.47 3 5.74V17c0 .55.45 1 1 1h6c.55 0 1-.45 1-1v-2.26c1.81-1.27 3-3.36 3-5.74 0-3.86-3.14-7-7-7z")},
        {QStringLiteral("list"),
         QStringLiteral("M3 13h2v-2H3v2zm0 4h2v-2H3v2zm0-8h2V7H3v2zm4 4h14v-2H7v2zm0 4h14v-2H7v2zM7 7v2h14V7H7z")},
        {QStringLiteral("school"), QStringLiteral("M5 13.18v4L12 21l7-3.82v-4L12 17l-7-3.82zM12 3L1 9l11 6 9-4.91V17h2V9L12 3z")},
        {QStringLiteral("touch"),
         QStringLiteral("M9 11.24V7.5C9 6.12 10.12 5 11.5 5S14 6.12 14 7.5v3.74c1.21-.81 2-2.18 2-3.74C16 5.01 13.99 3 11.5 3S7 5.01 7 7.5c0 1.56.79 2.93 2 3.74zm9.84 4.63l-4.54-2.26c-.17-.07-.35-.11-.54-.11H13v-6c0-.83-.67-1.5-1.5-1.5S10 6.67 10 7.5v10.74l-3.43-.72c-.08-.01-.15-.03-.24-.03-.31 0-.59.13-.79.33l-.79.8 4.94 4.94c.27.27.65.44 1.06.44h6.79c.75 0 1.33-.55 1.44-1.28l.75-5.27c.01-.07.02-.14.02-.2 0-.62-.38-1.16-.91-1.38z")},
        {QStringLiteral("quote"), QStringLiteral("M6 17h3l2-4V7H5v6h3zm8 0h3l2-4V7h-6v6h3z")},
        {QStringLiteral("favorite"),
         QStringLiteral("M12 21.35l-1.45-1.32C5.4 15.36 2 12.28 2 8.5 2 5.42 4.42 3 7.5 3c1.74 0 3.41.81 4.5 2.09C13.09 3.81 14.76 3 16.5 3 19.58 3 22 5.42 22 8.5c0 3.78-3.4 6.86-8.55 11.54L12 21.35z")},
        {QStringLiteral("bolt"), QStringLiteral("M7 2v11h3v9l7-12h-4l4-8z")},
        {QStringLiteral("trendingUp"), QStringLiteral("M16 6l2.29 2.29-4.88 4.88-4-4L2 16.59 3.41 18l6-6 4 4 6.3-6.29L22 12V6z")},
        {QStringLiteral("refresh"),
         QStringLiteral("M17.65 6.35C16.2 4.9 14.21 4 12 4c-4.42 0-7.99 3.58-7.99 8s3.57 8 7.99 8c3.73 0 6.84-2.55 7.73-6h-2.08c-.82 2.33-3.04 4-5.65 4-3.31 0-6-2.69-6-6s2.69-6 6-6c1.66 0 3.14.69 4.22 1.78L13 11h7V4l-2.35 2.35z")},
        {QStringLiteral("back"), QStringLiteral("M20 11H7.83l5.59-5.59L12 4l-8 8 8 8 1.41-1.41L7.83 13H20v-2z")},
        {QStringLiteral("volumeUp"),
         QStringLiteral("M3 9v6h4l5 5V4L7 9H3zm13.5 3c0-1.77-1.02-3.29-2.5-4.03v8.05c1.48-.73 2.5-2.25 2.5-4.02zM14 3.23v2.06c2.89.86 5 3.54 5 6.71s-2.11 5.85-5 6.71v2.06c4.01-.91 7-4.49 7-8.77s-2.99-7.86-7-8.77z")},
    };
    // value() returns a default QString for a missing name and adds nothing to the table, unlike
    // operator[] on a non-const hash.
    return paths.value(name);
}
