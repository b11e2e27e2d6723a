import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// A borderless text field of the profile pages whose hint reads whole: a field too narrow for its
// hint at the page's size (beside an icon and a button or eye on a narrow phone) sets its text a
// size or two smaller.
TextField {
    id: input

    // The row's room, not the hint's: the field's size follows its width, so a width that
    // followed its size would go round in a loop.
    implicitWidth: input.leftPadding + input.rightPadding
    background: null
    color: Tokens.text
    placeholderTextColor: Tokens.secondaryText
    font.pixelSize: {
        const room = input.width - input.leftPadding - input.rightPadding
        for (const size of [Tokens.fontSizeBody, Tokens.fontSizeSmall])
            if (input.hintWidthAt(size) <= room)
                return size
        // At a large text size even the caption size can be too wide: the size that holds
        // the hint, as long as it is drawn no smaller than the smallest text.
        let size = Tokens.fontSizeCaption
        while (input.hintWidthAt(size) > room && Math.round((size - 1) * Tokens.fontScale) >= Tokens.fontSizeMicro)
            --size
        return size
    }
    font.family: Tokens.fontFamily

    // The hint's width as drawn at a size of the page, enlarged by the app's text size.
    function hintWidthAt(size) {
        return hintMetrics.advanceWidth * Math.max(1, Math.round(size * Tokens.fontScale)) / Tokens.fontSizeBody
    }

    TextMetrics {
        id: hintMetrics
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeBody
        text: input.placeholderText
    }
}
