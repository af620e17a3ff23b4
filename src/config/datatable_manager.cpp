/*
 * Builds the tables through a callback that fetches a table's bytes by name; a throw leaves
 * `Tables` as it was.
 */
#include "config/datatable_manager.h"

#include "engine/assets/loader.h"

void DatatableManager::Init() {
  Loader loader;
  Tables = std::make_unique<cfg::Tables>([&](std::string_view name) {
    const auto asset = loader.Load<TextAsset>("datatables", name);
    if (!asset) throw TableFormatError("the table " + std::string(name) + " is missing");
    return TableByteReader(asset->bytes);
  });
}
