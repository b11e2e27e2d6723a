#pragma once

#include <QString>
#include <QStringList>

// The bundled script faces ("MarckScript", "GreatVibes", each a "lib/assets/fonts/<name>-Regular.ttf"
// resource). Pages name a face by its bundle name; the font files call the families "Marck Script"
// and "Great Vibes", so the bundle name is made a substitute for the file's family. A face that is
// not in the bundle (a build without the fetched fonts) falls back to a serif face, with one log line.
class AppFonts
{
public:
    // Starts adding the bundled files to the font database on a worker thread, so that start-up
    // does not wait for it; registerBundled() then takes what it added. Call it on the GUI thread.
    static void startRegistering();
    // Registers every bundled face with the font database once per process (waiting for
    // startRegistering's work if it was started); later calls do nothing. Answers the bundle
    // names that were registered. Call it on the GUI thread.
    static QStringList registerBundled();
    // The family to ask for under a bundle name: the file's own family once registered, else
    // the bundle name (which resolves to the fallback).
    static QString family(const QString &bundleName);

    // The Chinese faces in the order the pages ask for them (the theme's font list).
    static QStringList chineseFamilies();
    // The face Russian text is drawn in: one whose Cyrillic places a combining stress mark over
    // the right letter (the Chinese faces set it beside the letter). The first call also makes the
    // installed Chinese faces its substitutes, so that the Chinese of a mixed line looks as it
    // does everywhere else.
    static QString russianFamily();
    // The face transcriptions (IPA) are drawn in: a monospace face that has the IPA letters and
    // places combining marks over their letter. The generic "monospace" may resolve to a Chinese
    // monospace face that has neither.
    static QString transcriptionFamily();
    // `preferred` when its face has every character of `text`, else the transcription face (a
    // handwriting face has no IPA letters, so a transcription in it mixes faces letter by letter).
    static QString familyCovering(const QString &preferred, const QString &text);
};
