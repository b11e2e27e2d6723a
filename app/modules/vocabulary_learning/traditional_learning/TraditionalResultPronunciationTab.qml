import QtQuick
import Zorkamo.WordPronunciation

// The result page's pronunciation-sharing tab; the result view sets its word when it loads it.
WordPronunciationTab {
    objectName: "traditionalResultPronunciation"
}
