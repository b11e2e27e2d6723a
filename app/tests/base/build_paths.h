// The application's source folder and the layer map this build wrote (build_paths.cpp).
#pragma once

const char *zorkamoAppSourceDir();
const char *zorkamoLayerMap();
