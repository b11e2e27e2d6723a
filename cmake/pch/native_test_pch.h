// The native test programs' precompiled header: the library's, and GoogleTest.
#pragma once

#include "native_pch.h"

#include <gtest/gtest.h>
