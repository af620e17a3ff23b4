#pragma once

#include <string>
#include <vector>

enum class CheckKind { Sprite, Skeleton };

/// One asset for the validator to load and inspect. An asset that has several owners is an item for each.
struct CheckItem {
  std::string Path() const { return bundle + "/" + assetName; }

  CheckKind kind = CheckKind::Sprite;
  std::string bundle;
  std::string assetName;
  /// Who needs the asset and why, as the report words it.
  std::string owner;
  std::string ruleNote;
  /// Of a skeleton.
  std::vector<std::string> requiredAnims;
};

using CheckList = std::vector<CheckItem>;
