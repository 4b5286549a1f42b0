#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Textures.h"
#include "platform/scene/Behaviour.h"

namespace game {

struct ConfigDocument;

// The start-up download of the remote configuration document, in the start-up scene: it
// fetches the document from the "config-url" setting, reads it into the values below,
// downloads the promotion picture when the document asks for a promotion, and in every case
// ends by loading "GameConfig".
class LoadXML : public rwd::Behaviour {
 public:
  // Action names for the main-menu page ("menuary").
  inline static std::vector<std::string> MENUfs;
  // Action names for the in-game page ("ingameary").
  inline static std::vector<std::string> INGAMEfs;
  // Action names for the level-complete page ("levelcompleteary").
  inline static std::vector<std::string> LEVELCOMPLETEfs;
  // Action names for the level-failed page ("levelfailary").
  inline static std::vector<std::string> LEVELFAILfs;
  // Page name of the main menu.
  inline static std::string MENU_page = "menupage";
  // Page name of the level play.
  inline static std::string INGAME_page = "ingamepage";
  // Page name of the level-complete screen.
  inline static std::string LEVELCOMPLETE_page = "levelcompletpage";
  // Page name of the level-failed screen.
  inline static std::string LEVELFAIL_page = "levelfailpage";
  // Application identifier of the first interstitial network (admob appid).
  inline static std::string ADMOB_ID;
  // Application identifier of the second network (chartbooster appid).
  inline static std::string CHARTBOOST_ID;
  // Application signature of the second network (chartbooster skey).
  inline static std::string CHARTBOOST_ID2;
  // Action name that admob adds to page lists.
  inline static std::string ACTION_Admob = "Actionadmob";
  // Action name that chartbooster adds to page lists.
  inline static std::string ACTION_Chart = "Actionchartboost";
  // Action name that rating adds to page lists.
  inline static std::string ACTION_Rate = "Actionrate";
  // Action name that promote adds to page lists.
  inline static std::string ACTION_Promo = "Actionpromo";
  // Pacing figure of the first network, in seconds (admob timegamesecs).
  inline static std::int32_t AdmobTimer = 60;
  // Pacing figure of the first network, a count of requests (admob howmany).
  inline static std::int32_t AdmobMaxReq = 5;
  // Address of the promotion picture (promote gameswf); none until the document names one.
  inline static std::optional<std::string> imgPath;
  // Address the promotion opens (promote linkto); none until the document names one.
  inline static std::optional<std::string> imgLinkTo;
  // Set when promote names at least one page; the picture is then downloaded.
  inline static bool promoRequire = false;
  // Never filled.
  inline static std::optional<std::string> needChartBoost;
  // Name of another game to promote (newgame name).
  inline static std::string newgamename;
  // Link offered when leaving the game (newgame exitgamelink).
  inline static std::string exitGame;
  // The downloaded promotion picture; empty (0 x 0) until it arrives.
  inline static rwd::ImageData promoImage;

  // The document's path on the configuration server.
  static constexpr const char* kConfigPath = "/mg/runwaydock3d.xml";
  // The scene the start-up ends in.
  static constexpr const char* kNextScene = "GameConfig";
  // The whole start-up (the document and then the picture) has this many seconds of real time;
  // then the game goes on with what it has.
  static constexpr int kStartupSeconds = 8;

  // Running index of checkpages.
  std::int32_t k = 0;

  // Sends the configuration request when the start-up scene starts (or goes straight on
  // when no configuration address is set).
  void onStart() override;
  // Drops a request still running when the scene goes away.
  void onDestroy() override;
  // Appends `actionn` to the list of the page each key names, in order; other keys are ignored
  // (compared exactly, letter case included).
  void checkpages(const std::vector<std::string>& keyys, const std::string& actionn);
  // Downloads the promotion picture at imgPath, then loads "GameConfig".
  void LoadImage();
  // Reads a document's text into the configuration values; false when it is not XML (then
  // nothing changes). Logs one line naming whatever was missing or unusable.
  bool applyDocument(std::string_view text);
  // The document's address for a "config-url" setting: the server ("http://host:port", no
  // path) with kConfigPath appended. Empty with `error` set when the setting is not an http
  // or https server address.
  static std::string configAddress(const std::string& setting, std::string& error);

 private:
  void apply(const ConfigDocument& d);
  std::uint64_t request_ = 0;  // the request in flight, 0 when none
  std::chrono::steady_clock::time_point deadline_;  // when the start-up goes on whatever came
};

}  // namespace game
