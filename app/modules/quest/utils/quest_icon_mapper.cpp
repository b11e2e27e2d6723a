/*
 * Turns stored icon code points into names, and names into text that can be drawn. getIcon looks a
 * code point up in a hash built from kTable. QuestIcons then chooses by whether the Material font
 * is installed: with it, the name itself is the text; without it, glyph() supplies an ordinary
 * symbol. text() and family() rest on the same cached check, so a caller has to use them as a
 * pair.
 */
#include "quest_icon_mapper.h"

#include <QFontDatabase>
#include <QHash>
#include <QQmlEngine>

namespace {

// Plain types let the table be constexpr and its size be checked while compiling; the QStrings are
// made later, in table().
struct Entry
{
    int codePoint;
    const char *name;
};

// A new row also needs tableSize raised and a symbol in glyph(); without the symbol it shows as
// "?" wherever the Material font is absent.
constexpr Entry kTable[] = {
    {0xE649, "text_fields"},    {0xF04B6, "abc"},          {0xE0EF, "book"},           {0xE559, "school"},
    {0xE153, "chat"},           {0xE532, "restaurant"},    {0xE318, "home"},           {0xE6F2, "work"},
    {0xE59C, "shopping_cart"},  {0xE1D1, "directions"},    {0xE25B, "favorite"},       {0xE5F9, "star"},
    {0xE149, "celebration"},    {0xE5F2, "sports_soccer"}, {0xE415, "music_note"},     {0xE40D, "movie"},
    {0xE4A2, "phone"},          {0xE185, "computer"},      {0xE297, "flight"},         {0xE322, "hotel"},
    {0xE533, "restaurant_menu"}, {0xE38D, "local_cafe"},   {0xE1D7, "directions_car"}, {0xE675, "train"},
    {0xE491, "person"},         {0xE486, "people"},        {0xE257, "family_restroom"}, {0xE4EF, "psychology"},
    {0xE55A, "science"},        {0xE3DD, "menu_book"},     {0xE67B, "translate"},      {0xE366, "language"},
    {0xE3AE, "lock"},           {0xE3B0, "lock_open"},     {0xE159, "check_circle"},   {0xE22C, "emoji_events"},
    {0xE4A1, "pets"},           {0xE41A, "nature"},        {0xE478, "park"},           {0xE0D6, "beach_access"},
    {0xE037, "ac_unit"},        {0xE6D9, "wb_sunny"},      {0xE42E, "nightlight"},     {0xE16F, "cloud"},
    {0xE3D8, "medical_services"}, {0xE304, "healing"},     {0xE5E3, "sports"},         {0xE28D, "fitness_center"},
};
// Checks the number of rows, not that they differ: a code point entered twice would pass, and the
// later name would win in the hash.
static_assert(std::size(kTable) == QuestIconMapper::tableSize);

// Built once, on first use.
const QHash<int, QString> &table()
{
    static const QHash<int, QString> icons = [] {
        QHash<int, QString> map;
        for (const Entry &entry : kTable)
            map.insert(entry.codePoint, QString::fromLatin1(entry.name));
        return map;
    }();
    return icons;
}

} // namespace

QuestIcon QuestIconMapper::getIcon(int codePoint)
{
    const auto found = table().constFind(codePoint);
    // For an unknown code point both parts of the result change, so the caller gets helpOutline's
    // code point back and not the one it asked for.
    if (found == table().cend())
        return {helpOutline, QStringLiteral("help_outline")};
    return {codePoint, found.value()};
}

// Tells a known code point from one that getIcon would replace with the help icon.
bool QuestIconMapper::contains(int codePoint) { return table().contains(codePoint); }

// Works from names, not code points, so it also covers page icons such as "check" and "close" that
// have no row in kTable. It cannot be reversed, as some names share a symbol: "cancel" and "close"
// are both ✕, "movie" and "play_arrow" both ▶.
QString QuestIconMapper::glyph(const QString &name)
{
    // Symbols every Debian desktop has in DejaVu Sans.
    static const QHash<QString, QString> glyphs{
        {QStringLiteral("text_fields"), QStringLiteral("Tт")},
        {QStringLiteral("abc"), QStringLiteral("abc")},
        {QStringLiteral("book"), QStringLiteral("▤")},
        {QStringLiteral("school"), QStringLiteral("✍")},
        {QStringLiteral("chat"), QStringLiteral("✉")},
        {QStringLiteral("restaurant"), QStringLiteral("♨")},
        {QStringLiteral("home"), QStringLiteral("⌂")},
        {QStringLiteral("work"), QStringLiteral("⚒")},
        {QStringLiteral("shopping_cart"), QStringLiteral("¥")},
        {QStringLiteral("directions"), QStringLiteral("➤")},
        {QStringLiteral("favorite"), QStringLiteral("♥")},
        {QStringLiteral("star"), QStringLiteral("★")},
        {QStringLiteral("celebration"), QStringLiteral("✶")},
        {QStringLiteral("sports_soccer"), QStringLiteral("◎")},
        {QStringLiteral("music_note"), QStringLiteral("♫")},
        {QStringLiteral("movie"), QStringLiteral("▶")},
        {QStringLiteral("phone"), QStringLiteral("☎")},
        {QStringLiteral("computer"), QStringLiteral("⌨")},
        {QStringLiteral("flight"), QStringLiteral("✈")},
        {QStringLiteral("hotel"), QStringLiteral("♜")},
        {QStringLiteral("restaurant_menu"), QStringLiteral("☰")},
        {QStringLiteral("local_cafe"), QStringLiteral("☕")},
        {QStringLiteral("directions_car"), QStringLiteral("⇉")},
        {QStringLiteral("train"), QStringLiteral("⇶")},
        {QStringLiteral("person"), QStringLiteral("☺")},
        {QStringLiteral("people"), QStringLiteral("⚇")},
        {QStringLiteral("family_restroom"), QStringLiteral("⚤")},
        {QStringLiteral("psychology"), QStringLiteral("☯")},
        {QStringLiteral("science"), QStringLiteral("⚛")},
        {QStringLiteral("menu_book"), QStringLiteral("▥")},
        {QStringLiteral("translate"), QStringLiteral("⇄")},
        {QStringLiteral("language"), QStringLiteral("♁")},
        {QStringLiteral("lock"), QStringLiteral("⊓")},
        {QStringLiteral("lock_open"), QStringLiteral("⊔")},
        {QStringLiteral("check_circle"), QStringLiteral("✔")},
        {QStringLiteral("emoji_events"), QStringLiteral("♛")},
        {QStringLiteral("pets"), QStringLiteral("♞")},
        {QStringLiteral("nature"), QStringLiteral("✿")},
        {QStringLiteral("park"), QStringLiteral("♣")},
        {QStringLiteral("beach_access"), QStringLiteral("☂")},
        {QStringLiteral("ac_unit"), QStringLiteral("❄")},
        {QStringLiteral("wb_sunny"), QStringLiteral("☀")},
        {QStringLiteral("nightlight"), QStringLiteral("☾")},
        {QStringLiteral("cloud"), QStringLiteral("☁")},
        {QStringLiteral("medical_services"), QStringLiteral("✚")},
        {QStringLiteral("healing"), QStringLiteral("⚕")},
        {QStringLiteral("sports"), QStringLiteral("⚑")},
        {QStringLiteral("fitness_center"), QStringLiteral("❖")},
        {QStringLiteral("help_outline"), QStringLiteral("?")},
        // The page icons.
        {QStringLiteral("check"), QStringLiteral("✓")},
        {QStringLiteral("more_vert"), QStringLiteral("⋮")},
        {QStringLiteral("refresh"), QStringLiteral("↻")},
        {QStringLiteral("lightbulb"), QStringLiteral("☼")},
        {QStringLiteral("format_quote"), QStringLiteral("❝")},
        {QStringLiteral("arrow_forward"), QStringLiteral("→")},
        {QStringLiteral("play_arrow"), QStringLiteral("▶")},
        {QStringLiteral("cancel"), QStringLiteral("✕")},
        {QStringLiteral("close"), QStringLiteral("✕")},
        {QStringLiteral("stars"), QStringLiteral("✪")},
        {QStringLiteral("fact_check"), QStringLiteral("☑")},
        {QStringLiteral("list"), QStringLiteral("☰")},
    };
    // An unlisted name gives the same "?" as help_outline, so a missing entry shows on screen
    // instead of leaving a blank.
    return glyphs.value(name, QStringLiteral("?"));
}

// Has the form of the factory QML calls for a singleton; the second engine argument is not used.
QuestIcons *QuestIcons::create(QQmlEngine *engine, QJSEngine *) { return new QuestIcons(engine); }

bool QuestIcons::hasMaterialFont()
{
    // The font list is read on the first call and the answer kept for the run. A Material font
    // added by the program must therefore be loaded before anything asks for an icon, or the
    // symbols stay in use.
    static const bool present = QFontDatabase::families().contains(materialFamily());
    return present;
}

// The Material font draws a whole name as one icon through ligatures, so "home" can be passed on
// as it is; otherwise "home" becomes ⌂.
QString QuestIcons::text(const QString &name) { return hasMaterialFont() ? name : QuestIconMapper::glyph(name); }

// Has to branch just as text() does: a name set in the symbol font would appear as a written word.
QString QuestIcons::family() { return hasMaterialFont() ? materialFamily() : symbolFamily(); }
