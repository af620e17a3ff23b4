#pragma once

#include <memory>

#include "config/tables.h"

/// Holds the configuration for as long as the game runs.
class DatatableManager {
 public:
  /// Loads the bundle "datatables". Throws `TableFormatError` when a table is missing or damaged.
  void Init();

  /// Null until `Init` has succeeded.
  std::unique_ptr<const cfg::Tables> Tables;
};
