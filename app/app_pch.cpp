// The precompiled header of the application's libraries (app_pch.h) is built with this file.
