/*
 * Wraps pugixml so that its types stay out of the header. parse fills the document, element finds
 * a node by path, and the returned handle reads attributes from it.
 */
#include "platform/xml/XmlDocument.h"

#include <pugixml.hpp>

namespace rwd {

struct XmlDocument::Impl {
  pugi::xml_document doc;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
XmlDocument::~XmlDocument() = default;

bool XmlDocument::parse(std::string_view text, std::string& error) {
  // pugixml copies the buffer, so text may go away afterwards; parsing again invalidates elements
  // handed out before.
  const pugi::xml_parse_result r = impl_->doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (r) return true;
  error = std::string(r.description()) + " at byte " + std::to_string(r.offset);
  return false;
}

XmlElement XmlDocument::element(std::string_view path) const {
  const pugi::xml_node n = impl_->doc.first_element_by_path(std::string(path).c_str());
  return n ? XmlElement(n.internal_object()) : XmlElement();
}

std::optional<std::string> XmlElement::attribute(std::string_view name) const {
  if (!node_) return std::nullopt;
  const pugi::xml_node n(static_cast<pugi::xml_node_struct*>(const_cast<void*>(node_)));
  const pugi::xml_attribute a = n.attribute(std::string(name).c_str());
  if (!a) return std::nullopt;
  // An attribute that is present but empty gives an empty string, not none.
  return std::string(a.value());
}

}  // namespace rwd
