#pragma once

#include "modules/radio/models/radio_station.h"

#include <QList>
#include <QStringList>

// The fixed data of the station directory client: the whitelist offered when the directory gives
// nothing, and the host-fragment tables of the playability filter. The trusted, tolerated-port
// and allowed-Russian tables name the whitelist's own stream hosts.
namespace RadioDirectoryTables {

// 18 stations of category music, without icons, in the order shown.
QList<RadioStation> whitelist();

// Streaming hosts of the state broadcaster and its stations, one further Russian domain, three
// live-stream hosts in Belarus (one with its port) and ".ru/" last.
const QStringList &blockedHosts();
// Hosts whose streams may use one of the non-standard ports.
const QStringList &toleratedPortHosts();
// Hosts accepted as soon as the earlier rules pass.
const QStringList &trustedCdns();
// Hosts whose streams never play.
const QStringList &blockedCdns();
// Hosts whose links carry short-lived tokens.
const QStringList &signedCdns();
// Russian hosts that are let through.
const QStringList &allowedRussianHosts();
// The query parts that mark a signed link.
const QStringList &tokenMarks();

} // namespace RadioDirectoryTables
