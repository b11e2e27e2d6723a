/*
 * Turns fixed literals into the Qt lists that the station directory client falls back on and
 * filters links with. The station rows live in a constexpr array of plain C strings and become
 * RadioStation objects at each call of `whitelist`, while each host table is a function-local
 * static, filled at its first call and handed out by const reference. No matching is done here.
 * Some hosts stand in more than one table, so a changed stream host may touch its row and several
 * tables.
 */
#include "radio_directory_tables.h"

namespace RadioDirectoryTables {

namespace {

struct Row
{
    // Distinct within the table. Favourites are kept by id, so a renamed id no longer matches a
    // stored favourite.
    const char *id;
    const char *name;
    const char *description;
    // Fourth here but third in RadioStation; both are text, so a swap would compile and put the
    // description in the link.
    const char *stream;
};

// The providers: A a Russian hosting CDN, B to F stream hosts abroad (C signs its links).
constexpr Row kWhitelist[] = {
    {"whitelist_1", "Russian Radio Stream 1", "俄语电台 - Hostingradio CDN", "https://pub0201.hostingradio.ru:8000/rusradio128.mp3"},
    {"whitelist_2", "Russian Radio Stream 2", "俄语电台 - Hostingradio CDN", "https://pub0201.hostingradio.ru:8000/europaplus128.mp3"},
    {"whitelist_3", "Russian Radio Stream 3", "俄语电台 - Hostingradio CDN", "https://pub0201.hostingradio.ru:8000/retro128.mp3"},
    {"whitelist_4", "Russian Radio Stream 4", "俄语电台 - Zeno CDN", "https://stream.zeno.fm/russian-hits"},
    {"whitelist_5", "Russian Radio Stream 5", "俄语电台 - Zeno CDN", "https://stream.zeno.fm/russian-pop"},
    {"whitelist_6", "Russian Radio Stream 6", "俄语电台 - Radiojar CDN", "https://stream.radiojar.com/russian-wave"},
    {"whitelist_7", "Russian Radio Stream 7", "俄语电台 - Radioboss CDN", "https://c7.radioboss.fm/stream/101"},
    {"whitelist_8", "Russian Radio Stream 8", "俄语电台 - Radioboss CDN", "https://c7.radioboss.fm/stream/102"},
    {"whitelist_9", "Russian Radio Stream 9", "俄语电台 - Radioboss CDN", "https://c7.radioboss.fm/stream/103"},
    {"whitelist_10", "Russian Radio Stream 10", "俄语电台 - Radioboss CDN", "https://c7.radioboss.fm/stream/104"},
    {"whitelist_11", "Russian Radio Stream 11", "俄语电台 - MyRadio24 CDN", "https://myradio24.org:8443/russian1"},
    {"whitelist_12", "Russian Radio Stream 12", "俄语电台 - MyRadio24 CDN", "https://myradio24.org:8443/russian2"},
    {"whitelist_13", "Russian Radio Stream 13", "俄语电台 - Caster CDN", "https://live.caster.fm:3555/russian"},
    {"local_1", "Radio Russkij Berlin", "俄罗斯社区台 - 德国服务器", "http://stream.russkij-berlin.ru:8000/live.mp3"},
    {"local_2", "Nashe Radio (Наше Радио)", "俄语摇滚/流行音乐", "http://nashe1.nashe.ru/nashe-128.mp3"},
    {"local_3", "Radio Borneo", "Radio Borneo (Voronezh)", "http://stream.radioborneo.ru:8888/live"},
    {"local_4", "Radio Dacha", "俄罗斯乡村风音乐", "http://stream.radiodacha.ru/dacha-aac"},
    {"local_5", "Radio Shanson", "俄语香颂/叙事音乐", "https://stream.radioshanson.ru:8041/shanson128.mp3"},
};

} // namespace

QList<RadioStation> whitelist()
{
    QList<RadioStation> stations;
    // The literals hold Chinese and Cyrillic text in UTF-8, hence fromUtf8.
    for (const Row &row : kWhitelist)
        stations.append(RadioStation{QString::fromUtf8(row.id), QString::fromUtf8(row.name), QString::fromUtf8(row.stream),
                                     QString::fromUtf8(row.description), std::nullopt, RadioCategory::music, false});
    return stations;
}

const QStringList &blockedHosts()
{
    // Entries are fragments, not whole host names. Read as plain text, ".ru/" occurs where the
    // host ends in .ru and the path follows at once, as in the local_2 link, but not where a port
    // stands between, as in whitelist_1 with ".ru:8000/".
    static const QStringList hosts{
        QStringLiteral("vgtrk"),        QStringLiteral("radiorus.ru"),    QStringLiteral("radiomayak.ru"),
        QStringLiteral("vestifm.ru"),   QStringLiteral("cultradio.ru"),   QStringLiteral("smotrim.ru"),
        QStringLiteral("1tv.ru"),       QStringLiteral("live.tvr.by"),    QStringLiteral("stream.tvr.by:8000"),
        QStringLiteral("radiusfm.by"),  QStringLiteral(".ru/"),
    };
    return hosts;
}

const QStringList &toleratedPortHosts()
{
    // The whitelist links on these hosts use the ports 8000, 8443, 8000 and 8888, in the order of
    // this list.
    static const QStringList hosts{QStringLiteral("hostingradio.ru"), QStringLiteral("myradio24.org"),
                                   QStringLiteral("russkij-berlin.ru"), QStringLiteral("radioborneo.ru")};
    return hosts;
}

const QStringList &trustedCdns()
{
    static const QStringList hosts{QStringLiteral("hostingradio.ru"), QStringLiteral("pub0201.hostingradio.ru"),
                                   QStringLiteral("zeno.fm"),         QStringLiteral("radioboss.fm"),
                                   QStringLiteral("myradio24.org"),   QStringLiteral("caster.fm")};
    return hosts;
}

const QStringList &blockedCdns()
{
    static const QStringList hosts{QStringLiteral("cdnvideo.ru"), QStringLiteral("streamguys1.com")};
    return hosts;
}

const QStringList &signedCdns()
{
    // The host of whitelist_6 falls under the first entry, and it is not in `trustedCdns`.
    static const QStringList hosts{QStringLiteral("radiojar.com"), QStringLiteral("streamtheworld.com")};
    return hosts;
}

const QStringList &allowedRussianHosts()
{
    // The local_2 and local_4 links contain the ".ru/" of `blockedHosts` as well, so for them the
    // result depends on which table is asked first.
    static const QStringList hosts{QStringLiteral("russkij-berlin.ru"), QStringLiteral("nashe.ru"),
                                   QStringLiteral("radioborneo.ru"),    QStringLiteral("radiodacha.ru"),
                                   QStringLiteral("radioshanson.ru"),   QStringLiteral("hostingradio.ru")};
    return hosts;
}

const QStringList &tokenMarks()
{
    // Read as plain text, a mark also fits the end of a longer key: "access_token=" contains
    // "token=".
    static const QStringList marks{QStringLiteral("token="), QStringLiteral("rj-tok"), QStringLiteral("rj-ttl"),
                                   QStringLiteral("sid="),   QStringLiteral("cid="),  QStringLiteral("tvf=")};
    return marks;
}

} // namespace RadioDirectoryTables
