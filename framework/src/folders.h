#pragma once

#include <QString>

namespace zf {

// The application's own folders. Each is a subfolder that belongs to the application alone, so
// clearing one never touches files of other programs (the shared temporary folder in particular).
// Every getter creates its folder when missing and returns an absolute path without a trailing
// separator; an empty text means the folder could not be made.
class Folders
{
public:
    // Settings, logs and caches that matter ("application support").
    static QString support();
    // Files the user works with (exports, recordings, imported books).
    static QString documents();
    // Scratch files; may be emptied between runs.
    static QString temporary();

    // Puts all three under `root` (tests and portable runs); an empty root restores the
    // platform locations.
    static void setRoot(const QString &root);

    // Resolves `relative` inside `folder`; an empty text when the result would leave the folder
    // (absolute paths, "..", symlink tricks in the text itself).
    static QString confined(const QString &folder, const QString &relative);
};

} // namespace zf
