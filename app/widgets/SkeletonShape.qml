import QtQuick
import Zorkamo.Widgets

// One shimmering placeholder shape of a skeleton list, in the theme's skeleton colours.
CustomShimmerWidget {
    baseColor: LoadingStyles.shimmerBase(Tokens.dark)
    highlightColor: LoadingStyles.shimmerHighlight(Tokens.dark)
}
