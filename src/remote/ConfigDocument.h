#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// What the remote configuration document says, read without touching any game value: the
// start-up download hands the text here and then applies the result to LoadXML's values.
// Only the first element of each path and the attributes below are read; anything missing
// or malformed leaves the value unset (the game keeps its default) and is named in `problems`.
struct ConfigDocument {
  // One checkpages call: the page keys of a showin, split at "_", and the element whose
  // action is added ("promote", "chartbooster", "admob" or "rating").
  struct PageCall {
    std::vector<std::string> keys;
    std::string element;
  };

  // Empty when the text parsed as XML; otherwise why not (and nothing else is filled).
  std::string parseError;
  // What was missing or unusable, as "gameconfigs/admob@howmany (not a whole number: "abc")".
  std::vector<std::string> problems;

  std::optional<std::string> imgPath;    // promote gameswf
  std::optional<std::string> imgLinkTo;  // promote linkto
  bool promoRequire = false;             // promote showin longer than one character
  std::optional<std::string> chartboostId, chartboostId2;
  std::optional<std::int32_t> admobTimer, admobMaxReq;
  std::optional<std::string> admobId;
  std::optional<std::string> newgamename, exitGame;
  // In document order of the rules: promote, chartbooster, admob, rating.
  std::vector<PageCall> pageCalls;

  bool parsed() const { return parseError.empty(); }

  // Reads the document text.
  static ConfigDocument read(std::string_view text);
  // Splits at every `sep`, keeping empty parts ("menuary_" gives "menuary" and "").
  static std::vector<std::string> split(std::string_view text, char sep);
  // A decimal 32-bit integer, spaces around it allowed; none for anything else.
  static std::optional<std::int32_t> parseInt(std::string_view text);
  // Length in characters (UTF-8 code points), as the one-character rule counts them.
  static std::size_t characters(std::string_view text);
};

}  // namespace game
