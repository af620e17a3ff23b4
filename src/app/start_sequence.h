#pragma once

#include "app/launch_options.h"
#include "engine/core/task.h"

/// Brings up what every screen stands on: the registry, touch input, the error log, the art sizes and the tables.
/// Throws when the content cannot be read.
void StartFoundation();

/// The whole start, from a new engine to the home screen, or to the developer's scene that the options name.
Task<> StartGame(LaunchOptions options);
