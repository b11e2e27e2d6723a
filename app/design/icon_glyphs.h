#pragma once

#include <QString>

// A rating of five stars, `filled` of them full: "★★☆☆☆" for 2.
QString starRating(int filled);
