#include "menus/web_pages.h"

#include "engine/assets/bundles.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/services.h"
#include "foundation/global_configuration.h"
#include "ui/dialogs/game_toast_panel.h"

namespace WebPages {
namespace {

/// The legal pages that come with the game, for a build without a site of its own.
constexpr char kLegalPagesBundle[] = "legalpages";

void Open(const std::string& url) {
  if (url.empty()) {
    QuilloryUI::GameToastPanel::ShowToast("网页地址尚未设置");
  } else if (!Browser::Open(url)) {
    QuilloryUI::GameToastPanel::ShowToast("无法打开网页");
  }
}

}  // namespace

void OpenSurvey() { Open(GlobalConfiguration::SurveyUrl()); }

void OpenLegalPage(std::string_view pageName) {
  std::string site = BuildSettings::Current().site_url;
  if (site.ends_with('/')) site.pop_back();
  if (!site.empty()) return Open(site + "/Corvale/" + std::string(pageName));

  const auto page = Bundles::PathOf(kLegalPagesBundle, pageName, ".html");
  if (!page || !Browser::OpenFile(*page)) QuilloryUI::GameToastPanel::ShowToast("无法打开网页");
}

}  // namespace WebPages
