#include "ui/art.h"

#include "foundation/global_configuration.h"
#include "foundation/original_size_db.h"

void ShowAtRecordedSize(Image& image, Loader& loader, std::string_view bundle, std::string_view asset) {
  image.SetSprite(loader.Load<Texture>(bundle, asset));
  ImageOriginalSizeEx::SetNativeSizeOriginal(&image, bundle, asset);
}

void ShowArt(Image& image, Loader& loader, std::string_view bundle, std::string_view asset) {
  ShowAtRecordedSize(image, loader, bundle, asset);
  image.GetNode().SetSizeDelta(image.GetNode().SizeDelta() / GlobalConfiguration::StickerSizeRatio);
}
