#include <gtest/gtest.h>

#include <string>

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/SharedState.h"

namespace {

using nlohmann::json;

// A screen that so far only holds values, and the same screen once it has behaviour.
struct Board : rwd::Behaviour {
  inline static int score = 5;
  inline static std::string title = "start";
};

TEST(SharedValues, ValueHoldersDumpAndResetWithoutBecomingLoadable) {
  rwd::ClassRegistry registry;
  registry.addValues<Board>("Board",
                            [](rwd::ClassBuilder<Board>& c) { c.shared("score", &Board::score).shared("title", &Board::title); });
  EXPECT_EQ(registry.find("Board"), nullptr) << "a scene cannot name it";
  EXPECT_EQ(rwd::sharedStateJson(registry), json({{"Board.score", 5}, {"Board.title", "start"}}));

  Board::score = 9;
  Board::title = "later";
  rwd::resetSharedState(registry);
  EXPECT_EQ(Board::score, 5);
  EXPECT_EQ(Board::title, "start");

  // Once the class is registered as a component under the same name, its values are dumped
  // once, from that registration.
  registry.add<Board>("Board", [](rwd::ClassBuilder<Board>& c) { c.shared("score", &Board::score); });
  EXPECT_NE(registry.find("Board"), nullptr);
  EXPECT_EQ(rwd::sharedStateJson(registry), json({{"Board.score", 5}}));
}

}  // namespace
