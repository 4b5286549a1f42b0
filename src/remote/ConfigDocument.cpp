/*
 * Turns the text of the configuration document into a ConfigDocument and changes nothing else. The
 * text is parsed as XML first; if that fails, only parseError is set. Otherwise five fixed element
 * paths are looked up in turn, and small helpers either fill an optional field from an attribute
 * or add a line to problems. Page calls are gathered in the order of these lookups, whatever order
 * the elements have in the text.
 */
#include "remote/ConfigDocument.h"

#include <charconv>

#include "platform/xml/XmlDocument.h"

namespace game {

namespace {

// Text from the server quoted in a log line: one line, and short.
std::string quoted(std::string_view v) {
  std::string out;
  // Control characters become '?', so a line break in the server's text cannot split the log line.
  // The limit of 40 counts bytes.
  for (char c : v.substr(0, 40)) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  if (v.size() > 40) out += "...";
  return "\"" + out + "\"";
}

// The showin rule: a value longer than one character is a list of page keys.
void addPageCall(ConfigDocument& d, const rwd::XmlElement& n, const char* path, const char* element) {
  const std::optional<std::string> showin = n.attribute("showin");
  if (!showin) {
    d.problems.push_back(std::string(path) + "@showin");
    return;
  }
  // A value of one character or none is accepted as "no page": it adds neither a call nor a
  // problem. "menuary_ingameary" adds one call with two keys.
  if (ConfigDocument::characters(*showin) > 1) d.pageCalls.push_back({ConfigDocument::split(*showin, '_'), element});
}

// Leaves `out` untouched when the attribute is missing; an attribute that is present but empty
// still sets it, to an empty string.
void readText(ConfigDocument& d, const rwd::XmlElement& n, const char* path, const char* name, std::optional<std::string>& out) {
  if (std::optional<std::string> a = n.attribute(name)) {
    out = std::move(a);
  } else {
    d.problems.push_back(std::string(path) + "@" + name);
  }
}

void readInt(ConfigDocument& d, const rwd::XmlElement& n, const char* path, const char* name, std::optional<std::int32_t>& out) {
  const std::optional<std::string> a = n.attribute(name);
  if (!a) {
    d.problems.push_back(std::string(path) + "@" + name);
    return;
  }
  // A malformed number comes back as none, so the field stays unset and the default survives.
  out = ConfigDocument::parseInt(*a);
  if (!out) d.problems.push_back(std::string(path) + "@" + name + " (not a whole number: " + quoted(*a) + ")");
}

}  // namespace

std::vector<std::string> ConfigDocument::split(std::string_view text, char sep) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(sep, from);
    // For "a_b" the first pass finds the separator at 1, stores "a" and goes on from 2; the second
    // finds none and stores the rest, "b". After a trailing separator `from` equals the text's
    // length, which find and substr both accept, and the last part is empty.
    parts.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

std::optional<std::int32_t> ConfigDocument::parseInt(std::string_view text) {
  const auto b = text.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return std::nullopt;
  const auto e = text.find_last_not_of(" \t\r\n");
  text = text.substr(b, e - b + 1);
  // from_chars takes no leading plus, so "+5" is read as "5". "+-5" keeps its plus and is
  // therefore rejected.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The end check refuses "12abc", where parsing stops after 2 characters; the error code covers
  // values outside 32 bits, such as 2147483648.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

std::size_t ConfigDocument::characters(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: C3 A9 is two
    // bytes but one character.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

ConfigDocument ConfigDocument::read(std::string_view text) {
  ConfigDocument d;
  rwd::XmlDocument doc;
  if (!doc.parse(text, d.parseError)) return d;
  // A missing element is reported once by its path; its attributes are not listed as well, because
  // the block that reads them is skipped.
  auto element = [&](const char* path) {
    rwd::XmlElement n = doc.element(path);
    if (!n) d.problems.emplace_back(path);
    return n;
  };
  if (rwd::XmlElement n = element("gameconfigs/promote")) {
    readText(d, n, "gameconfigs/promote", "gameswf", d.imgPath);
    readText(d, n, "gameconfigs/promote", "linkto", d.imgLinkTo);
    // addPageCall returns nothing, so a grown list is how a promote showin with pages is
    // recognised. The keys need not name a known page.
    const std::size_t before = d.pageCalls.size();
    addPageCall(d, n, "gameconfigs/promote", "promote");
    d.promoRequire = d.pageCalls.size() > before;
  }
  if (rwd::XmlElement n = element("gameconfigs/chartbooster")) {
    readText(d, n, "gameconfigs/chartbooster", "appid", d.chartboostId);
    readText(d, n, "gameconfigs/chartbooster", "skey", d.chartboostId2);
    addPageCall(d, n, "gameconfigs/chartbooster", "chartbooster");
  }
  if (rwd::XmlElement n = element("gameconfigs/admob")) {
    readInt(d, n, "gameconfigs/admob", "timegamesecs", d.admobTimer);
    readInt(d, n, "gameconfigs/admob", "howmany", d.admobMaxReq);
    readText(d, n, "gameconfigs/admob", "appid", d.admobId);
    addPageCall(d, n, "gameconfigs/admob", "admob");
  }
  if (rwd::XmlElement n = element("gameconfigs/rating")) addPageCall(d, n, "gameconfigs/rating", "rating");
  if (rwd::XmlElement n = element("gameconfigs/newgame")) {
    readText(d, n, "gameconfigs/newgame", "name", d.newgamename);
    readText(d, n, "gameconfigs/newgame", "exitgamelink", d.exitGame);
  }
  return d;
}

}  // namespace game
