#pragma once

#include <string_view>

#include "engine/assets/loader.h"
#include "engine/canvas/image.h"

/// Shows a picture of a level at the size at which it was drawn: its recorded pixels, in canvas units.
void ShowArt(Image& image, Loader& loader, std::string_view bundle, std::string_view asset);

/// Shows a picture of the menus, whose recorded size is in canvas units already.
void ShowAtRecordedSize(Image& image, Loader& loader, std::string_view bundle, std::string_view asset);
