// Where this build put the stand-in program, and the source folder (build_paths.cpp).
#pragma once

const char *zorkamoBackendProgram();
const char *zorkamoSourceDir();
