#pragma once

// The utilities requests are made with: device description, build signature and addresses,
// random ids, network error texts.
#include "base/app_utils.h"
#include "utils/device_info_utils.h"
#include "base/network_utils.h"
#include "utils/uuid_util.h"
