/*
 * Turns the XML of a material into a `Material`. It finds the shader that the root names, then
 * converts the child elements one by one into float, vector or texture properties. Bad XML, an
 * unknown shader or an unknown kind of property throws before the material is handed out.
 */
#include "engine/assets/material_file.h"

#include <fmt/core.h>

#include <pugixml.hpp>
#include <stdexcept>

#include "engine/assets/loader.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/scene/attributes.h"

std::shared_ptr<Material> ParseMaterial(std::string_view xml, std::string_view origin) {
  const auto error = [&](std::string_view reason) { return std::runtime_error(fmt::format("{}: {}", origin, reason)); };
  pugi::xml_document document;
  if (const auto parsed = document.load_buffer(xml.data(), xml.size()); !parsed) throw error(parsed.description());
  const pugi::xml_node root = document.child("material");
  const std::string_view shaderName = root.attribute("shader").value();
  auto shader = Shader::Find(shaderName);
  if (!shader) throw error(fmt::format("not a material with a known shader (\"{}\")", shaderName));

  auto material = std::make_shared<Material>(std::move(shader));
  // Gone when the function returns, so it does not keep the textures loaded for the material.
  const auto loader = std::make_shared<Loader>();
  for (const pugi::xml_node property : root.children()) {
    const std::string_view kind = property.name();
    const std::string name = property.attribute("name").value();
    // A set of one attribute, keyed by the property's own name, lets `Get` turn the text into the
    // type that the kind calls for.
    const Attributes value(std::string(origin), {{name, property.attribute("value").value()}}, loader);
    if (kind == "float") {
      material->SetFloat(name, value.Get(name, 0.0f));
    } else if (kind == "vector" || kind == "color") {
      material->SetVector(name, value.Get(name, Vec4(0)));
    } else if (kind == "texture") {
      material->SetTexture(name, value.Get<std::shared_ptr<Texture>>(name, nullptr));
    } else {
      throw error(fmt::format("unknown kind of property <{}>", kind));
    }
  }
  return material;
}
