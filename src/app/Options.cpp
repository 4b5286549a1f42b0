/*
 * Turns the program's arguments into the fields of an Options object and supplies the help text.
 * parse walks the arguments once from left to right through a chain of comparisons; an option with
 * a value takes the following argument by moving the loop index on. The first problem ends the
 * walk with a message in error, and fields set by earlier arguments keep their new values.
 * Conflicts between options are checked after the walk, so their order on the command line does
 * not matter there.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <locale>
#include <sstream>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdSettings.h"
#include "platform/render/Quality.h"

namespace rwd {

namespace {
// Succeeds when the number fills the whole string: from_chars stops at the first character it
// cannot use, so "12x" yields 12 with the pointer short of the end and is refused. Empty text, a
// leading space or plus sign and values beyond 64 bits fail too.
bool toInt64(const std::string& s, std::int64_t& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// A decimal number that is all of `s`, read the same whatever the locale (not every C++
// library this builds with reads floating point with from_chars).
bool toDouble(const std::string& s, double& out) {
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  in >> std::noskipws >> out;
  // peek returns eof on a failed stream as well, so the fail test is what refuses "abc"; the peek
  // refuses "0.5s", where the "s" is still unread.
  return !s.empty() && !in.fail() && in.peek() == std::char_traits<char>::eof();
}
}  // namespace

// Defaults and limits are typed out here, not taken from the fields or from parse, so a changed
// range, such as the 1 to 300 of --http-timeout, has to be edited in both places.
std::string Options::usage() {
  return "Usage: runwaydock [options]\n"
         "  --offscreen          render without a display (SDL offscreen driver, EGL GLES 3)\n"
         "  --headless           no window, no GL, no audio; fixed 1/60 s frames\n"
         "  --size WxH           screen size (default 1280x720)\n"
         "  --scene NAME         start in scene NAME instead of the start-up scene\n"
         "  --frames N           exit with status 0 after N frames\n"
         "  --input FILE         read input from a script (see README)\n"
         "  --record FILE        write the session's input to FILE as a script\n"
         "  --replay FILE        play back a level attempt kept in the data folder's replays\n"
         "                       folder (refused when another build or level file made it)\n"
         "  --data-dir DIR       the data folder: saved progress, settings and replays (default\n"
         "                       ~/.local/share/RunwayDock/RunwayDock3D, see Files)\n"
         "  --assets DIR         where scenes, prefabs and images are read from (default: the\n"
         "                       installed game data, see Files)\n"
         "  --state-out FILE     at exit, write the shared game values, scene and frame count as JSON\n"
         "  --screenshot FILE    at exit, write the last frame as PNG (window or --offscreen)\n"
         "  --screenshot-at N,.. also write frames N (counted from 0) as FILE with -N before .png\n"
         "                       (offscreen, the frames between them run but are not drawn)\n"
         "  --font FILE          font file for all texts (default: DejaVu Sans from the system)\n"
         "  --log-level LEVEL    debug, info, warning, error or off (default warning; info adds\n"
         "                       the game's debug lines and every scene request)\n"
         "  --ads MODE           advertising services: local (the promotion picture, when one was\n"
         "                       downloaded), demo (placeholder cards) or off (default local)\n"
         "  --ad-unit ID         interstitial ad unit, ca-app-pub-<16 digits>/<10 digits>\n"
         "  --ad-placement ID    interstitial placement, <15 digits>_<15 digits>\n"
         "  --ad-app-key KEY     mediation application key, 8 lowercase hexadecimal characters\n"
         "  --more-games URL     the store page the more-games button opens (http or https)\n"
         "  --config-url URL     the remote configuration server, e.g. http://127.0.0.1:8000\n"
         "                       (overrides config-url in the data folder's settings.txt; \"\"\n"
         "                       for no download)\n"
         "  --http-timeout SECS  give up a web request after SECS seconds (1 to 300, default 30)\n"
         "  --msaa N|auto        N samples per pixel against jagged edges (0 = off; capped by\n"
         "                       what the GPU offers); auto, the default, is 4 on a graphics\n"
         "                       processor and off on a software rasterizer\n"
         "  --quality LEVEL      picture quality: low, medium, high or auto (measures the first\n"
         "                       second of a level and steps down while it runs under 30 frames\n"
         "                       a second); default: the stored setting, else auto\n"
         "  --frame-times S,...  frames take these durations (seconds, in turn) instead of the clock:\n"
         "                       plays a slow device back exactly (longer ones count as 0.25 s)\n"
         "  --fps N              a window's frames a second where the display does not pace them\n"
         "                       (default: the display's rate, else 60)\n"
         "  --check-scene [FILE] load a level scene headless (FILE: a scene file, or a scene name\n"
         "                       in --assets; none: every LEVEL scene there) and report what the\n"
         "                       game relies on and it lacks; exit 0 when every level is fine\n"
         "  --render-sound NAME OUT.wav\n"
         "                       render the sound recipe NAME (assets/sounds) to a WAV file and\n"
         "                       print its peak level\n"
         "  --fullscreen         start full screen (F11 or Alt+Enter switches in the game)\n"
         "  --version            print the game's name, version and build commit\n"
         "  --help               this text\n"
         "\n"
         "Files:\n"
         "  ~/.local/share/RunwayDock/RunwayDock3D/\n"
         "                       the data folder ($XDG_DATA_HOME/RunwayDock/RunwayDock3D/ when\n"
         "                       XDG_DATA_HOME is set; --data-dir DIR instead)\n"
         "  ~/.local/share/RunwayDock/RunwayDock3D/progress.db\n"
         "                       the saved progress (levels open, score, aircraft, settings)\n"
         "  ~/.local/share/RunwayDock/RunwayDock3D/settings.txt\n"
         "                       the player's settings file, \"key=value\" lines (config-url)\n"
         "  ~/.local/share/RunwayDock/RunwayDock3D/replays/\n"
         "                       the level attempts kept for --replay and the ghost\n"
         "  /usr/share/runwaydock/\n"
         "                       the game data of the Debian package (<prefix>/share/runwaydock\n"
         "                       beside <prefix>/games/runwaydock; --assets DIR instead)\n";
}

// A repeated option that sets a single value counts with its last one. --help and --version just
// set flags, and a bad option after them still makes the call return false.
bool Options::parse(const std::vector<std::string>& args, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the current option's value. i is captured by reference, so the
    // ++i here and the one in the loop header together step past both. An empty value is refused,
    // which lets an empty string field go on meaning "not given". A leading dash is not examined:
    // "--scene --headless" names a scene "--headless".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--version") {
      version = true;
    } else if (a == "--fullscreen") {
      fullscreen = true;
    } else if (a == "--offscreen") {
      mode = RunMode::Offscreen;
    } else if (a == "--headless") {
      mode = RunMode::Headless;
    } else if (a == "--size") {
      std::string v;
      if (!value(v)) return false;
      const auto x = v.find('x');
      std::int64_t w = 0, h = 0;
      // The npos test has to come first: npos + 1 wraps to 0, so without it "720" would be read
      // twice and pass as 720x720. A second x, as in "1280x720x2", stays in the height text and
      // makes toInt64 fail.
      if (x == std::string::npos || !toInt64(v.substr(0, x), w) || !toInt64(v.substr(x + 1), h) || w < 16 || h < 16 ||
          w > kMaxSide || h > kMaxSide) {
        error = "--size expects WxH, e.g. 1280x720 (16 to " + std::to_string(kMaxSide) +
                " each: the largest picture the renderer holds)";
        return false;
      }
      width = static_cast<int>(w);
      height = static_cast<int>(h);
      sizeGiven = true;
    } else if (a == "--frames") {
      std::string v;
      if (!value(v)) return false;
      // Negative input is refused because -1 is the field's own mark for no limit; 0 is accepted.
      if (!toInt64(v, frames) || frames < 0) {
        error = "--frames expects a whole number >= 0";
        return false;
      }
    } else if (a == "--scene") {
      if (!value(scene)) return false;
    } else if (a == "--input") {
      if (!value(inputScript)) return false;
    } else if (a == "--record") {
      if (!value(recordFile)) return false;
    } else if (a == "--replay") {
      if (!value(replay)) return false;
    } else if (a == "--data-dir") {
      if (!value(dataDir)) return false;
    } else if (a == "--assets") {
      if (!value(assetsDir)) return false;
    } else if (a == "--state-out") {
      if (!value(stateOut)) return false;
    } else if (a == "--screenshot") {
      if (!value(screenshot)) return false;
    } else if (a == "--font") {
      if (!value(fontFile)) return false;
    } else if (a == "--log-level") {
      if (!value(logLevel)) return false;
    } else if (a == "--ads") {
      if (!value(ads)) return false;
      AdsMode m;
      if (!parseAdsMode(ads, m)) {
        error = "--ads expects local, demo or off";
        return false;
      }
    } else if (a == "--ad-unit" || a == "--ad-placement" || a == "--ad-app-key" || a == "--more-games") {
      // Each advertising setting is checked against its form on its own.
      std::string v;
      if (!value(v)) return false;
      AdSettings check;
      // The preset target serves the --more-games branch; the others point it at their own member.
      // Assigning through it after validate keeps a refused value out of the field.
      std::string* target = &moreGamesUrl;
      if (a == "--ad-unit") {
        check.adUnitId = v;
        target = &adUnitId;
      } else if (a == "--ad-placement") {
        check.placementId = v;
        target = &adPlacementId;
      } else if (a == "--ad-app-key") {
        check.appKey = v;
        target = &adAppKey;
      } else {
        check.moreGamesUrl = v;
      }
      if (!check.validate(error)) return false;
      *target = v;
    } else if (a == "--config-url") {
      // An empty address is a value here: no download at all.
      if (i + 1 >= args.size()) {
        error = a + " needs a value (\"\" for no download)";
        return false;
      }
      // value() would refuse an empty string, so the argument is taken directly. configUrlGiven
      // then tells an empty address from an option that was not used.
      configUrl = args[++i];
      configUrlGiven = true;
    } else if (a == "--http-timeout") {
      std::string v;
      if (!value(v)) return false;
      std::int64_t secs = 0;
      if (!toInt64(v, secs) || secs < 1 || secs > 300) {
        error = "--http-timeout expects whole seconds from 1 to 300";
        return false;
      }
      // The limits make the product fit an int (300 s gives 300000 ms) and keep 0 free for "not
      // given".
      httpTimeoutMs = static_cast<int>(secs * 1000);
    } else if (a == "--msaa") {
      std::string v;
      if (!value(v)) return false;
      std::int64_t n = 0;
      if (v == "auto") {
        // Typing -1 does not reach this value, since negative numbers are refused below; auto is
        // the one spelling for it.
        msaa = -1;
      } else if (!toInt64(v, n) || n < 0 || n > 16) {
        error = "--msaa expects auto or a whole number of samples from 0 (off) to 16";
        return false;
      } else {
        msaa = static_cast<int>(n);
      }
    } else if (a == "--frame-times") {
      std::string v;
      if (!value(v)) return false;
      // A second --frame-times replaces the list of the first instead of adding to it.
      frameTimes.clear();
      for (std::size_t at = 0; at <= v.size();) {
        const std::size_t comma = std::min(v.find(',', at), v.size());
        double secs = 0.0;
        // The range test is negated as a whole so that a NaN, for which both comparisons are
        // false, would be refused too.
        if (!toDouble(v.substr(at, comma - at), secs) || !(secs >= 0.0 && secs <= 10.0)) {
          error = "--frame-times expects seconds from 0 to 10, separated by commas, e.g. 0.125,0.05";
          return false;
        }
        frameTimes.push_back(static_cast<float>(secs));
        at = comma + 1;
      }
    } else if (a == "--screenshot-at") {
      std::string v;
      if (!value(v)) return false;
      screenshotAt.clear();
      for (std::size_t at = 0; at <= v.size();) {
        const std::size_t comma = std::min(v.find(',', at), v.size());
        std::int64_t n = 0;
        // The size is tested before the append, so the 64th number is accepted and the 65th
        // refused. Numbers are kept in the order typed, duplicates included.
        if (!toInt64(v.substr(at, comma - at), n) || n < 0 || screenshotAt.size() >= 64) {
          error = "--screenshot-at expects up to 64 frame numbers from 0 on, separated by commas, e.g. 12,90";
          return false;
        }
        screenshotAt.push_back(n);
        at = comma + 1;
      }
    } else if (a == "--fps") {
      std::string v;
      if (!value(v)) return false;
      std::int64_t n = 0;
      if (!toInt64(v, n) || n < 1 || n > 1000) {
        error = "--fps expects a whole number of frames a second from 1 to 1000";
        return false;
      }
      fps = static_cast<int>(n);
    } else if (a == "--quality") {
      if (!value(quality)) return false;
      QualityLevel l;
      // auto is no QualityLevel, so it is let through before Quality::parse sees it. l is dropped;
      // the text in quality is the result.
      if (quality != "auto" && !Quality::parse(quality, l)) {
        error = "--quality expects low, medium, high or auto";
        return false;
      }
    } else if (a == "--render-sound") {
      // Each successful value() moves i by one, so this option uses up three arguments. The
      // message replaces the one from value(), which does not name the two operands.
      if (!value(renderSound) || !value(renderSoundOut)) {
        error = "--render-sound needs a sound name and a WAV file";
        return false;
      }
    } else if (a == "--check-scene") {
      checkScenes = true;
      // The scene is optional: rfind with position 0 matches just at the start, so "--check-scene
      // --offscreen" leaves checkScene empty and --offscreen is read as its own option on the next
      // turn.
      if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1].rfind("--", 0) != 0) checkScene = args[++i];
    } else {
      error = "unknown option \"" + a + "\"";
      return false;
    }
  }
  // Runs after the loop because --scene or --input may stand before or after --replay.
  if (!replay.empty() && (!inputScript.empty() || !scene.empty())) {
    error = "--replay plays its own level and input: it takes no --input or --scene";
    return false;
  }
  return true;
}

}  // namespace rwd
