#pragma once

#include <string_view>

/// The pages that the menus open in the browser. One that cannot be opened, or has no address, says so in a toast.
namespace WebPages {

void OpenSurvey();
/// A legal page, such as "privacy": from the maker's site when the build names one, and otherwise the copy that
/// comes with the game.
void OpenLegalPage(std::string_view pageName);

}  // namespace WebPages
