// Reading the remote configuration document into the configuration values, and the setting
// that names the configuration server.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>
#include <filesystem>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/SharedState.h"
#include "platform/scene/Settings.h"
#include "remote/ConfigDocument.h"
#include "remote/LoadXML.h"
#include "remote/RemoteClasses.h"

using namespace game;

namespace {

using Strings = std::vector<std::string>;

// Each showin value holds page keys joined by '_', so "menuary_levelcompleteary" puts the
// promotion into both the menu list and the level-complete list.
const char* kFull = R"(<?xml version="1.0"?>
<gameconfigs>
  <promote gameswf="http://h/p.png" linkto="https://h/go" showin="menuary_levelcompleteary"/>
  <chartbooster showin="levelfailary_menuary" appid="cb-app" skey="cb-sig"/>
  <admob showin="menuary_levelfailary" timegamesecs="45" howmany="7" appid="am-app"/>
  <rating showin="levelcompleteary_ingameary"/>
  <newgame name="Other Game" exitgamelink="https://h/exit"/>
</gameconfigs>)";

// The values are static members of LoadXML and outlive the loader, so a fresh loader alone does
// not give a fresh start. The registry built here is what the reset works through, and the tests
// that expect defaults such as 60 and 5 depend on it.
struct Document : ::testing::Test {
  LoadXML loader;
  rwd::ClassRegistry remote;  // the configuration values, which the document writes
  void SetUp() override {
    // The classes go into the registry before the reset, which is handed that same registry.
    game::registerRemoteClasses(remote);
    rwd::resetSharedState(remote);
  }
  // Values written by the last test of this fixture would otherwise still be there for other tests
  // in the process.
  void TearDown() override { rwd::resetSharedState(remote); }
};

TEST_F(Document, FullDocumentFillsEveryValueAndListsFollowTheElementOrder) {
  ASSERT_TRUE(loader.applyDocument(kFull));
  EXPECT_EQ(LoadXML::imgPath, "http://h/p.png");
  EXPECT_EQ(LoadXML::imgLinkTo, "https://h/go");
  EXPECT_TRUE(LoadXML::promoRequire);
  EXPECT_EQ(LoadXML::CHARTBOOST_ID, "cb-app");
  EXPECT_EQ(LoadXML::CHARTBOOST_ID2, "cb-sig");
  EXPECT_EQ(LoadXML::AdmobTimer, 45);
  EXPECT_EQ(LoadXML::AdmobMaxReq, 7);
  EXPECT_EQ(LoadXML::ADMOB_ID, "am-app");
  EXPECT_EQ(LoadXML::newgamename, "Other Game");
  EXPECT_EQ(LoadXML::exitGame, "https://h/exit");
  // Three elements name the menu, and their actions stand in the order promote, chartbooster,
  // admob. The order of keys inside one showin plays no part: the chartbooster names levelfailary
  // before menuary.
  EXPECT_EQ(LoadXML::MENUfs, (Strings{"Actionpromo", "Actionchartboost", "Actionadmob"}));
  EXPECT_EQ(LoadXML::LEVELCOMPLETEfs, (Strings{"Actionpromo", "Actionrate"}));
  EXPECT_EQ(LoadXML::LEVELFAILfs, (Strings{"Actionchartboost", "Actionadmob"}));
  EXPECT_EQ(LoadXML::INGAMEfs, (Strings{"Actionrate"}));
  // A chartbooster element with all its attributes still leaves this value unset, and the menu
  // page name below likewise keeps its own value.
  EXPECT_FALSE(LoadXML::needChartBoost.has_value());
  EXPECT_EQ(LoadXML::MENU_page, "menupage");
}

// Page keys from showin values: which lists get the admob action.
struct ShowinCase {
  const char* showin;
  // The lists expected after the document is applied. They are compared whole, so a repeated or an
  // extra action fails the case too.
  Strings menu, ingame, complete, fail;
};

class Showin : public Document, public ::testing::WithParamInterface<ShowinCase> {};

TEST_P(Showin, AddsTheActionToTheNamedPagesOnly) {
  const ShowinCase& c = GetParam();
  // The other attributes are valid and stay the same, so only showin can make a difference. The
  // four absent elements do not make applyDocument fail.
  ASSERT_TRUE(loader.applyDocument(std::string("<gameconfigs><admob showin=\"") + c.showin +
                                   "\" timegamesecs=\"1\" howmany=\"1\" appid=\"a\"/></gameconfigs>"));
  EXPECT_EQ(LoadXML::MENUfs, c.menu);
  EXPECT_EQ(LoadXML::INGAMEfs, c.ingame);
  EXPECT_EQ(LoadXML::LEVELCOMPLETEfs, c.complete);
  EXPECT_EQ(LoadXML::LEVELFAILfs, c.fail);
}

const Strings A{"Actionadmob"};
// Each key between separators is looked up by itself. "ingameary__levelcompleteary" splits into
// "ingameary", "" and "levelcompleteary", which fills two lists, while "menuary_menuary" adds the
// action twice because repeats are not merged. "pause" and "menu" match no list.
INSTANTIATE_TEST_SUITE_P(Keys, Showin,
                         ::testing::Values(ShowinCase{"menuary_levelfailary", A, {}, {}, A},
                                           ShowinCase{"MENUARY", {}, {}, {}, {}},  // exact keys, case included
                                           ShowinCase{"menuary_", A, {}, {}, {}},  // empty part ignored
                                           ShowinCase{"menuary_menuary", {"Actionadmob", "Actionadmob"}, {}, {}, {}},
                                           ShowinCase{"m", {}, {}, {}, {}},  // one character: no list
                                           ShowinCase{"_", {}, {}, {}, {}},
                                           ShowinCase{"ingameary__levelcompleteary", {}, A, A, {}},
                                           ShowinCase{"pause_menu", {}, {}, {}, {}}));

TEST_F(Document, OneCharacterPromoteShowinAsksForNoPicture) {
  ASSERT_TRUE(loader.applyDocument(R"(<gameconfigs><promote gameswf="http://h/p.png" linkto="x" showin="m"/></gameconfigs>)"));
  // The address is stored although no picture is wanted, so a filled imgPath alone does not mean
  // that a download is due; promoRequire decides that.
  EXPECT_FALSE(LoadXML::promoRequire);
  EXPECT_EQ(LoadXML::imgPath, "http://h/p.png");
  EXPECT_TRUE(LoadXML::MENUfs.empty());
}

TEST_F(Document, MissingElementsAndAttributesKeepTheDefaultsAndAreNamed) {
  const ConfigDocument d = ConfigDocument::read(R"(<gameconfigs><admob showin="menuary" howmany="3"/><rating/></gameconfigs>)");
  ASSERT_TRUE(d.parsed());
  // A missing element is named once, without its attributes; a missing attribute is named as
  // element@attribute. The promote element leads the list although the document begins with admob,
  // so the order is that of the reading and not of the text.
  EXPECT_EQ(d.problems, (Strings{"gameconfigs/promote", "gameconfigs/chartbooster", "gameconfigs/admob@timegamesecs",
                                 "gameconfigs/admob@appid", "gameconfigs/rating@showin", "gameconfigs/newgame"}));
  ASSERT_TRUE(loader.applyDocument(R"(<gameconfigs><admob showin="menuary" howmany="3"/><rating/></gameconfigs>)"));
  // Only the absent figure falls back to its default; howmany beside it is taken as 3. An address
  // never supplied stays without a value, whereas the missing appid leaves an empty string.
  EXPECT_EQ(LoadXML::AdmobTimer, 60);
  EXPECT_EQ(LoadXML::AdmobMaxReq, 3);
  EXPECT_EQ(LoadXML::ADMOB_ID, "");
  EXPECT_FALSE(LoadXML::imgPath.has_value());
  EXPECT_EQ(LoadXML::MENUfs, (Strings{"Actionadmob"}));
}

TEST_F(Document, NonNumericFiguresKeepTheirDefaultsAndTheRestIsRead) {
  // The two figures fail for different reasons: "abc" has no digits, and 99999999999 is above
  // 2147483647, the largest 32-bit value. Neither is clamped or cut, and both defaults, 60 and 5,
  // stay.
  const std::string doc =
      R"(<gameconfigs><admob showin="menuary" timegamesecs="abc" howmany="99999999999" appid="id"/></gameconfigs>)";
  const ConfigDocument d = ConfigDocument::read(doc);
  EXPECT_NE(std::find(d.problems.begin(), d.problems.end(), "gameconfigs/admob@timegamesecs (not a whole number: \"abc\")"),
            d.problems.end());
  ASSERT_TRUE(loader.applyDocument(doc));
  EXPECT_EQ(LoadXML::AdmobTimer, 60);
  EXPECT_EQ(LoadXML::AdmobMaxReq, 5);
  EXPECT_EQ(LoadXML::ADMOB_ID, "id");
  EXPECT_EQ(LoadXML::MENUfs, (Strings{"Actionadmob"}));
}

TEST_F(Document, UnreadableTextChangesNothing) {
  // The first text has a readable appid before its error. That ADMOB_ID is still empty after the
  // loop shows that a document is applied only once the whole of it has parsed, never piece by
  // piece.
  for (const char* text : {"<gameconfigs><admob appid=\"x\"></gameconfigs>", "", "not xml at all <", "<a></b>"}) {
    EXPECT_FALSE(loader.applyDocument(text)) << text;
    EXPECT_FALSE(ConfigDocument::read(text).parsed()) << text;
  }
  EXPECT_EQ(LoadXML::ADMOB_ID, "");
  EXPECT_EQ(LoadXML::AdmobTimer, 60);
}

TEST_F(Document, OnlyTheFirstMatchingElementCounts) {
  ASSERT_TRUE(loader.applyDocument(R"(<gameconfigs><admob showin="menuary" timegamesecs="1" howmany="2" appid="first"/>
      <admob showin="levelfailary" timegamesecs="3" howmany="4" appid="second"/></gameconfigs>)"));
  EXPECT_EQ(LoadXML::ADMOB_ID, "first");
  EXPECT_EQ(LoadXML::AdmobTimer, 1);
  // The second admob is ignored as a whole, so its showin adds nothing here even though the first
  // one does not name this page.
  EXPECT_TRUE(LoadXML::LEVELFAILfs.empty());
}

// A text with n separators always gives n + 1 parts, so an empty text gives one empty part and not
// an empty list. Code that uses the parts has to skip the empty ones itself.
TEST(DocumentText, SplittingKeepsEmptyParts) {
  EXPECT_EQ(ConfigDocument::split("menuary_", '_'), (Strings{"menuary", ""}));
  EXPECT_EQ(ConfigDocument::split("", '_'), (Strings{""}));
  EXPECT_EQ(ConfigDocument::split("a__b", '_'), (Strings{"a", "", "b"}));
  EXPECT_EQ(ConfigDocument::split("_a", '_'), (Strings{"", "a"}));
}

TEST(DocumentText, WholeNumbers) {
  struct Case {
    const char* text;
    // No value means the text was refused, which keeps it distinct from a number that was read as
    // 0.
    std::optional<std::int32_t> value;
  };
  // Spaces around the number and a single sign are accepted, but the rest must be digits to the
  // end: "12abc" is refused rather than read as 12. The two long figures sit on either side of the
  // 32-bit limit.
  for (const Case& c :
       {Case{"60", 60}, Case{" 7 ", 7}, Case{"-3", -3}, Case{"+4", 4}, Case{"2147483647", 2147483647},
        Case{"2147483648", std::nullopt}, Case{"abc", std::nullopt}, Case{"", std::nullopt}, Case{"1.5", std::nullopt},
        Case{"12abc", std::nullopt}, Case{"+", std::nullopt}, Case{"+-1", std::nullopt}}) {
    EXPECT_EQ(ConfigDocument::parseInt(c.text), c.value) << c.text;
  }
}

TEST(ConfigAddress, TheSettingNamesTheServerAndThePathIsAdded) {
  struct Case {
    const char* setting;
    const char* address;  // empty: refused
  };
  // A slash at the end of the setting is not doubled, and the scheme is matched in either case but
  // kept as written. A path, a query, a user name, a space or a missing host each cause a refusal,
  // as does a scheme other than http or https.
  for (const Case& c : {Case{"http://127.0.0.1:8000", "http://127.0.0.1:8000/mg/runwaydock3d.xml"},
                        Case{"https://config.example.org/", "https://config.example.org/mg/runwaydock3d.xml"},
                        Case{"HTTPS://Example.org", "HTTPS://Example.org/mg/runwaydock3d.xml"}, Case{"ftp://example.org", ""},
                        Case{"file:///etc/passwd", ""}, Case{"example.org", ""}, Case{"http://", ""},
                        Case{"http://example.org/other/path", ""}, Case{"http://h/?q=1", ""}, Case{"http://user:secret@h", ""},
                        Case{"http://exa mple.org", ""}, Case{"javascript:alert(1)", ""}}) {
    std::string error;
    EXPECT_EQ(LoadXML::configAddress(c.setting, error), c.address) << c.setting;
    // The first character of the expected address tells the two outcomes apart: an error text is
    // set exactly when no address comes back.
    EXPECT_EQ(error.empty(), *c.address != 0) << c.setting;
  }
}

TEST(SettingsFile, KeyValueLinesCommentsAndABadLine) {
  const std::string path = ::testing::TempDir() + "/rwd-settings-test.txt";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before loadFile opens it.
  std::ofstream(path) << "# the game's settings\n\n config-url = http://127.0.0.1:9 \nno equals sign here\nempty=\n";
  rwd::Settings s;
  s.set("config-url", "build default");
  std::string error;
  EXPECT_FALSE(s.loadFile(path, error));
  EXPECT_NE(error.find(":4:"), std::string::npos) << error;
  EXPECT_EQ(s.get("config-url"), "http://127.0.0.1:9");
  EXPECT_TRUE(s.has("empty"));
  // A key present with an empty value returns that empty value; the fallback is only for keys that
  // are absent.
  EXPECT_EQ(s.get("empty", "x"), "");
  EXPECT_EQ(s.get("missing", "fallback"), "fallback");
  rwd::Settings none;
  // A file that does not exist counts as success, so running without a settings file is normal.
  EXPECT_TRUE(none.loadFile(path + ".missing", error));
  std::remove(path.c_str());
}

// A '#' after a space starts a comment, as a player writes one behind a value; one inside a
// word is part of the value.
TEST(SettingsFile, ACommentAfterAValue) {
  const std::string path = ::testing::TempDir() + "/rwd-settings-comment.txt";
  std::ofstream(path) << "config-url=http://127.0.0.1:8000 # local\nlink=http://h/p#part\ntabbed=1\t# t\nbare=# nothing\n";
  rwd::Settings s;
  std::string error;
  EXPECT_TRUE(s.loadFile(path, error)) << error;
  EXPECT_EQ(s.get("config-url"), "http://127.0.0.1:8000");
  EXPECT_EQ(s.get("link"), "http://h/p#part");
  EXPECT_EQ(s.get("tabbed"), "1");
  EXPECT_EQ(s.get("bare"), "# nothing");  // no space before it: the whole value
  std::remove(path.c_str());
}

// Only a regular file of a sensible size is read: a FIFO (which used to hang the start), a
// link to a device that never ends (which used to grow without bound) and a huge file are
// refused at once, with the file named, and a long bad line is quoted cut short.
TEST(SettingsFile, ARegularFileOfASensibleSizeOnly) {
  // The process id keeps test runs that share a temporary directory out of each other's files.
  const std::string dir = ::testing::TempDir() + "/rwd-settings-hostile-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  const std::string fifo = dir + "/fifo.txt", zero = dir + "/zero.txt", big = dir + "/big.txt", line = dir + "/line.txt";
  // Nothing ever opens this FIFO for writing, so an ordinary blocking open for reading would wait
  // here without end.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", zero);
  std::ofstream(big) << std::string(100 * 1024, 'x');
  std::ofstream(line) << std::string(5000, 'y') << "\n";
  for (const std::string& f : {fifo, zero, big}) {
    rwd::Settings s;
    std::string error;
    EXPECT_FALSE(s.loadFile(f, error)) << f;
    EXPECT_NE(error.find(f), std::string::npos) << error;
    EXPECT_NE(error.find("not read"), std::string::npos) << error;
  }
  rwd::Settings s;
  std::string error;
  EXPECT_FALSE(s.loadFile(line, error));
  // Here line is the file's path and not its text, so the bound is the path's length plus 200
  // characters, far below the 5000 characters of the bad line.
  EXPECT_LT(error.size(), line.size() + 200) << "the bad line is quoted cut short";
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST(DocumentText, ServerTextQuotedInAProblemIsOneShortLine) {
  // The newline is written as a character reference because XML turns a literal line break in an
  // attribute into a space, and then no newline would reach the message.
  const ConfigDocument d = ConfigDocument::read("<gameconfigs><admob howmany=\"1&#10;[error] forged line" +
                                                std::string(200, 'x') + "\"/></gameconfigs>");
  // Matched by its beginning, since the rest of the entry is the quoted server text that is under
  // test.
  const auto it = std::find_if(d.problems.begin(), d.problems.end(),
                               [](const std::string& p) { return p.rfind("gameconfigs/admob@howmany", 0) == 0; });
  ASSERT_NE(it, d.problems.end());
  const std::string& line = *it;
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  EXPECT_LT(line.size(), 120u) << line;
  // The newline has become '?', so the quoted text cannot start a log line of its own.
  EXPECT_NE(line.find("gameconfigs/admob@howmany (not a whole number: \"1?[error] forged line"), std::string::npos) << line;
}

}  // namespace
