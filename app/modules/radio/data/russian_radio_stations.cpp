/*
 * Builds the built-in station list from a constexpr table of C strings, one row for each station.
 * `getAllStations` walks the table from top to bottom and converts each row, so the row order is
 * the order callers receive. It keeps no state: a caller may mark favourites in its list without
 * changing the next one. Unlike the directory's whitelist, a row carries its own category.
 */
#include "russian_radio_stations.h"

namespace {

// Literal pointers and an enum keep this a literal type, so the table is built at compile time and
// QString objects appear only when the list is asked for. Rows are filled by position: a new
// member in the middle would shift the values after it in each row.
struct Row
{
    // Starts with "builtin_" in each row, which keeps it apart from the whitelist's "whitelist_"
    // and "local_" ids. Favourites are stored by id, so a changed id loses its mark.
    const char *id;
    const char *name;
    const char *description;
    // 28 rows are music, three news, three culture and one talk; sports and other have no built-in
    // station.
    RadioCategory category;
    // The kinds of link differ: an .m3u8 playlist in the first row, links ending in .mp3, .aacp or
    // .m4a, and paths without an extension, so the ending alone does not tell the format.
    const char *stream;
};

// The streams are public streams of outside broadcasters and podcast hosts; they are not reached
// by any test.
constexpr Row kStations[] = {
    {"builtin_cri_am846", "中国国际广播电台 AM846", "中国国际广播电台俄语频道", RadioCategory::news,
     "https://sk.cri.cn/am846.m3u8"},
    {"builtin_replaynewsru", "重播新闻", "俄罗斯新闻重播电台", RadioCategory::news,
     "https://stream.replaynews.online/replaynewsru.mp3"},
    {"builtin_rusradio", "俄罗斯电台", "俄罗斯流行音乐电台", RadioCategory::music,
     "https://rusradio.hostingradio.ru/rusradio96.aacp"},
    {"builtin_chanson", "香颂电台", "俄罗斯香颂音乐电台", RadioCategory::music,
     "https://chanson.hostingradio.ru:8041/chanson128.mp3"},
    {"builtin_mcsweet", "甜心电台", "俄罗斯甜心音乐电台", RadioCategory::music,
     "https://mcsweet.hostingradio.ru/mcsweet64.aacp"},
    {"builtin_dfm", "DFM电台", "俄罗斯DFM音乐电台", RadioCategory::music,
     "https://dfm.hostingradio.ru/dfm96.aacp"},
    {"builtin_rapru", "说唱电台", "俄罗斯说唱音乐电台", RadioCategory::music, "http://radio.rapru.live/rapru"},
    {"builtin_rusradio_by", "俄罗斯电台（白俄罗斯）", "白俄罗斯俄罗斯电台", RadioCategory::music,
     "https://stream.rusradio.by/rusradio"},
    {"builtin_avtoradio", "自动电台", "乌克兰自动电台", RadioCategory::music,
     "https://online.avtoradio.ua/avtoradio"},
    {"builtin_myradio24", "我的电台24", "在线音乐电台", RadioCategory::music, "https://myradio24.org/radio24"},
    {"builtin_radiopassazh", "通道电台", "俄罗斯通道电台", RadioCategory::music,
     "https://stream.radiopassazh.online/live"},
    {"builtin_transmit1046", "转播电台1046", "俄罗斯转播电台", RadioCategory::music,
     "https://stream.transmit1046.online/live"},
    {"builtin_kpradio_vladimir", "KP电台（弗拉基米尔）", "俄罗斯KP电台弗拉基米尔频道", RadioCategory::music,
     "https://stream.kpradio.online/vladimir.mp3"},
    {"builtin_101ru", "101电台", "俄罗斯101电台", RadioCategory::music, "https://pub0101.101.online/stream/pro/aac/64/1"},
    {"builtin_kpradio_tver", "KP电台（特维尔）", "俄罗斯KP电台特维尔频道", RadioCategory::music,
     "https://stream.kpradio.online/tver.mp3"},
    {"builtin_gpmradio", "GPM电台", "俄罗斯GPM电台", RadioCategory::music, "https://stream.gpmradio.online/live"},
    {"builtin_dorojnoe_bsk", "道路电台BSK", "俄罗斯道路电台", RadioCategory::music,
     "https://stream.bsk.online/dorojnoe"},
    {"builtin_gomelfm", "戈梅利FM", "白俄罗斯戈梅利电台", RadioCategory::music, "https://stream.gomelfm.by/live"},
    {"builtin_belarusfm", "白俄罗斯FM", "白俄罗斯电台", RadioCategory::music, "https://stream.belarusfm.by/live"},
    {"builtin_podcast_eastern_europe", "如果你出生在东欧", "关于东欧文化的播客节目", RadioCategory::culture,
     "https://podcasts.eastern-europe.online/episode-1.mp3"},
    {"builtin_podcast_pushkin", "普希金—假如生活欺骗了你", "普希金经典诗歌朗诵", RadioCategory::culture,
     "https://podcasts.classic-verse.online/recital.m4a"},
    {"builtin_podcast_we_all_die", "我们都会死，但又不完全是", "播客节目", RadioCategory::culture,
     "https://podcasts.we-all-die.online/episode-1.mp3"},
    {"builtin_svoboda_fm", "Svoboda FM", "Svoboda FM 电台", RadioCategory::music, "https://stream.svobodafm.online/live"},
    {"builtin_djvolna", "DJ Volna", "DJ Volna 音乐电台", RadioCategory::music, "https://stream.djvolna.online/live"},
    {"builtin_radioroks_ballads", "Radio ROKS Ballads", "Radio ROKS 情歌频道", RadioCategory::music,
     "https://online.radioroks.ua/RadioROKS_Ballads"},
    {"builtin_pilotfm", "Pilot FM", "Pilot FM 电台", RadioCategory::music, "https://stream.pilotfm.online/live"},
    {"builtin_vyshka24", "Vyshka 24", "Vyshka 24 电台", RadioCategory::news, "https://stream.vyshka24.online/live"},
    {"builtin_sputnik107", "Sputnik 107", "Sputnik 107 音乐电台", RadioCategory::music,
     "https://stream.sputnik107.online/live"},
    {"builtin_skycaster", "Skycaster", "Skycaster 音乐电台", RadioCategory::music, "https://stream.skycaster.online/live"},
    {"builtin_qingting_fm", "青听FM", "青听FM 在线电台", RadioCategory::music,
     "https://stream.qingting.online/live.mp3"},
    {"builtin_101ru_41", "101电台（频道41）", "俄罗斯101电台频道41", RadioCategory::music,
     "https://pub0101.101.online/stream/pro/aac/64/41"},
    {"builtin_karibu_art", "Karibu Art", "Karibu Art 艺术音乐电台", RadioCategory::music,
     "https://stream.karibu-art.online/live"},
    {"builtin_europaplus_spb", "Europa Plus 圣彼得堡", "Europa Plus 圣彼得堡频道", RadioCategory::music,
     "https://ep256.hostingradio.ru:8052/europaplus_spb.mp3"},
    {"builtin_europaplus", "Europa Plus", "Europa Plus 欧洲音乐电台", RadioCategory::music,
     "https://ep256.hostingradio.ru:8052/europaplus256"},
    {"builtin_humor_bsk", "Humor BSK", "Humor BSK 幽默谈话电台", RadioCategory::talk, "https://stream.bsk.online/humor"},
};

} // namespace

QList<RadioStation> RussianRadioStations::getAllStations()
{
    QList<RadioStation> stations;
    // The size comes from the array, so the reserve follows the table when rows are added and the
    // loop appends without growing the list.
    stations.reserve(std::size(kStations));
    // Members are given in RadioStation's order, id, name, link, description, so the row's third
    // and last texts change places. The icon is std::nullopt, not an empty string, so that
    // `toJson` writes null.
    for (const Row &row : kStations)
        stations.append(RadioStation{QString::fromUtf8(row.id), QString::fromUtf8(row.name), QString::fromUtf8(row.stream),
                                     QString::fromUtf8(row.description), std::nullopt, row.category, false});
    return stations;
}
