#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rwd {

// One element of a parsed XML document; empty (false) when a lookup found nothing. It stays valid
// as long as the document it came from.
class XmlElement {
 public:
  XmlElement() = default;
  explicit operator bool() const { return node_ != nullptr; }
  // The value of the attribute `name`; none when the element has no such attribute.
  std::optional<std::string> attribute(std::string_view name) const;

 private:
  friend class XmlDocument;
  explicit XmlElement(const void* node) : node_(node) {}
  const void* node_ = nullptr;
};

// A parsed XML document with lookups by simple element path ("root/child/grandchild"), first
// match only, which is all the configuration document needs.
class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Parses `text` (any encoding XML declares); false with `error` set to why and where.
  bool parse(std::string_view text, std::string& error);
  // The first element along `path` from the document root; empty when there is none.
  XmlElement element(std::string_view path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rwd
