#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/scene/node.h"

namespace detail {
void RegisterComponent(std::string tag, const std::type_info& info, const ComponentType& type);
}

/// Lets layouts place a `T` with this tag.
template <class T>
void RegisterComponent(std::string tag) {
  detail::RegisterComponent(std::move(tag), typeid(T), detail::kComponentType<T>);
}

/// Trees of nodes written as XML. docs/layouts.md describes the markup.
namespace Layouts {

/// Builds the layout as the last child of `parent` and wakes it. On an error, nothing is left behind.
Node& Load(std::string_view bundle, std::string_view asset, Node& parent);
/// The same from text; `origin` names it in errors.
Node& Parse(std::string_view xml, std::string_view origin, Node& parent);

/// The tag under which a class was registered. Throws when it was not.
const std::string& TagOf(const std::type_info& info);

}  // namespace Layouts
