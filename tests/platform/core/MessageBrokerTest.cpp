/*
 * Exercises the publish/subscribe broker behind the shared MessageBroker::Default(), where
 * handlers register under a text name or a message type. Publish calls the matching handlers
 * before it returns, so each test can read its captured counters and logs straight afterwards. All
 * tests use the same broker, so the fixture resets it before and after each one. The handles
 * returned by Receive stay in locals to keep the subscriptions alive while messages are sent.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/MessageBroker.h"

namespace af {
namespace {

struct StageCleared {
  int stage;
};
struct CoinsChanged {
  int coins;
};

class MessageBrokerTest : public ::testing::Test {
 protected:
  void SetUp() override { MessageBroker::Default().Reset(); }
  void TearDown() override { MessageBroker::Default().Reset(); }
  MessageBroker& bus = MessageBroker::Default();
};

TEST_F(MessageBrokerTest, HandlersRunInsideThePublishCallInSubscriptionOrder) {
  std::vector<std::string> order;
  Disposable a = bus.Receive("OpenShop", [&] { order.push_back("a"); });
  Disposable b = bus.Receive("OpenShop", [&] { order.push_back("b"); });
  bus.Publish("OpenShop");
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}))
      << "the effect is visible as soon as Publish returns";

  int stage = 0;
  Disposable c = bus.Receive<StageCleared>([&](const StageCleared& m) { stage = m.stage; });
  bus.Publish(StageCleared{4});
  EXPECT_EQ(stage, 4);
}

TEST_F(MessageBrokerTest, TextNamesMatchExactlyAndTypedMessagesAreKeyedByType) {
  int shop = 0, shopping = 0, cleared = 0, coins = 0;
  Disposable a = bus.Receive("Shop", [&] { ++shop; });
  Disposable b = bus.Receive("ShopOpen", [&] { ++shopping; });
  Disposable c = bus.Receive<StageCleared>([&](const StageCleared&) { ++cleared; });
  Disposable d = bus.Receive<CoinsChanged>([&](const CoinsChanged&) { ++coins; });

  bus.Publish("Shop");
  bus.Publish(std::string("ShopOpen"));
  // No handler has this lower-case name, so nothing runs and shop stays at 1.
  bus.Publish("shop");
  bus.Publish(CoinsChanged{10});

  EXPECT_EQ(shop, 1);
  EXPECT_EQ(shopping, 1);
  EXPECT_EQ(cleared, 0) << "a text message or another type must not reach a typed handler";
  EXPECT_EQ(coins, 1);
}

TEST_F(MessageBrokerTest, HandlersMaySubscribeUnsubscribeAndPublishReentrantly) {
  std::vector<std::string> log;
  // Both handles start out empty, and an empty handle counts as disposed. That is why the first
  // handler subscribes "added" on its first run and not again on the next.
  Disposable second;
  Disposable added;
  Disposable first = bus.Receive("Tick", [&] {
    log.push_back("first");
    second.Dispose();
    if (added.IsDisposed()) added = bus.Receive("Tick", [&] { log.push_back("added"); });
    bus.Publish("Nested");
  });
  second = bus.Receive("Tick", [&] { log.push_back("second"); });
  // A handler that subscribes to a new name forces the broker to grow its table mid-publish.
  std::vector<Disposable> keep;
  Disposable nested = bus.Receive("Nested", [&] {
    log.push_back("nested");
    keep.push_back(bus.Receive("Other" + std::to_string(keep.size()), [] {}));
  });

  bus.Publish("Tick");
  // "second" was disposed before its turn came, and "added" joined during the walk, so neither
  // runs in this publish.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "nested"}));

  log.clear();
  bus.Publish("Tick");
  EXPECT_EQ(log, (std::vector<std::string>{"first", "nested", "added"}));
}

TEST_F(MessageBrokerTest, ResetInsideAHandlerEndsTheRestOfTheWalk) {
  int later = 0;
  Disposable a = bus.Receive<CoinsChanged>([&](const CoinsChanged&) { bus.Reset(); });
  Disposable b = bus.Receive<CoinsChanged>([&](const CoinsChanged&) { ++later; });
  // The first handler resets the broker before the second one's turn, and the next publish finds
  // no handlers at all.
  bus.Publish(CoinsChanged{1});
  bus.Publish(CoinsChanged{2});
  EXPECT_EQ(later, 0);
  EXPECT_EQ(bus.HandlerCount<CoinsChanged>(), 0u);
  a.Dispose();  // harmless after Reset
}

}  // namespace
}  // namespace af
