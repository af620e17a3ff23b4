#pragma once

#include <string_view>

/// The pages that the menus open in the browser. Each tells the player when this build has no address for it.
namespace WebPages {

void OpenSurvey();
/// A legal page of the maker's site, such as "privacy".
void OpenLegalPage(std::string_view pageName);

}  // namespace WebPages
