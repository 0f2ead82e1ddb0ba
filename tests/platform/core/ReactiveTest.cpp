/*
 * Exercises the two observable types: ReactiveProperty, which holds a value and reports changes to
 * it, and Subject, which passes on values until it is completed. In both, Subscribe returns a
 * Disposable that owns the subscription, and observers run inside the call that sets or sends the
 * value. Much of the code changes the set of observers while a notification is under way, or ends
 * the source and its handles in either order.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/ReactiveProperty.h"
#include "platform/core/Subject.h"

namespace af {
namespace {

TEST(ReactiveProperty, NotifiesOnlyWhenTheValueChanges) {
  ReactiveProperty<int> coins(5);
  std::vector<int> seen;
  Disposable d = coins.Subscribe([&](const int& v) { seen.push_back(v); }, /*skipCurrent=*/true);

  // Setting 5 again and the second 7 are silent, the changes to 7 and back to 5 are reported, and
  // the forced call reports 5 although nothing changed. That gives 7, 5, 5.
  coins.SetValue(5);
  coins.SetValue(7);
  coins.SetValue(7);
  coins.SetValue(5);
  coins.SetValueAndForceNotify(5);

  EXPECT_EQ(seen, (std::vector<int>{7, 5, 5}));
  EXPECT_EQ(coins.Value(), 5);
}

TEST(ReactiveProperty, NewSubscriptionGetsTheCurrentValueUnlessItSkips) {
  ReactiveProperty<std::string> name(std::string("worker"));
  std::vector<std::string> bound, skipped;
  Disposable a = name.Subscribe([&](const std::string& v) { bound.push_back(v); });
  Disposable b = name.Subscribe([&](const std::string& v) { skipped.push_back(v); }, true);
  EXPECT_EQ(bound, (std::vector<std::string>{"worker"}));
  EXPECT_TRUE(skipped.empty());

  name.SetValue("soldier");
  EXPECT_EQ(bound, (std::vector<std::string>{"worker", "soldier"}));
  EXPECT_EQ(skipped, (std::vector<std::string>{"soldier"}));
}

TEST(ReactiveProperty, DisposeDuringNotificationIsSafeAndFinal) {
  ReactiveProperty<int> level(0);
  int firstCalls = 0, secondCalls = 0, lateCalls = 0;
  // Declared ahead of the first observer so that its lambda can capture them. The empty "late"
  // handle counts as disposed, which lets the guard subscribe exactly once.
  Disposable second;
  Disposable late;
  // The first observer ends the second one and subscribes a third while the walk is running.
  Disposable first = level.Subscribe(
      [&](const int&) {
        ++firstCalls;
        second.Dispose();
        if (late.IsDisposed()) late = level.Subscribe([&](const int&) { ++lateCalls; }, true);
      },
      true);
  second = level.Subscribe([&](const int&) { ++secondCalls; }, true);

  level.SetValue(1);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 0) << "an observer disposed earlier in the same walk must not run";
  EXPECT_EQ(lateCalls, 0) << "an observer added during a walk waits for the next change";

  level.SetValue(2);
  EXPECT_EQ(secondCalls, 0);
  // One call and not two: the first observer ran again but found "late" still subscribed.
  EXPECT_EQ(lateCalls, 1);
}

TEST(ReactiveProperty, AnObserverMayDisposeItselfOrDestroyTheProperty) {
  auto hp = std::make_unique<ReactiveProperty<int>>(10);
  Disposable self;
  int selfCalls = 0;
  self = hp->Subscribe(
      [&](const int&) {
        ++selfCalls;
        // Ends the subscription whose callback is running, so the callback has to stay valid until
        // it returns.
        self.Dispose();
      },
      true);
  int seenByLast = -1;
  // Destroys the property in the middle of its own SetValue. The walk must notice this and not go
  // on to "last", which was subscribed after this observer.
  Disposable destroyer = hp->Subscribe([&](const int&) { hp.reset(); }, true);
  Disposable last = hp->Subscribe([&](const int& v) { seenByLast = v; }, true);

  hp->SetValue(3);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(hp, nullptr);
  EXPECT_EQ(seenByLast, -1) << "observers of a destroyed property are ended";
  // Disposing after the property is gone must be harmless.
  destroyer.Dispose();
  last.Dispose();
}

TEST(ReactiveProperty, HandlesOutliveThePropertyAndViceVersa) {
  Disposable outliving;
  {
    ReactiveProperty<float> speed(1.f);
    outliving = speed.Subscribe([](const float&) {});
    EXPECT_EQ(speed.SubscriberCount(), 1u);
  }
  // The property is already gone, so the handle must not reach back into it.
  outliving.Dispose();

  ReactiveProperty<float> speed(1.f);
  int calls = 0;
  {
    Disposable shortLived = speed.Subscribe([&](const float&) { ++calls; }, true);
  }
  speed.SetValue(2.f);
  EXPECT_EQ(calls, 0) << "destroying the handle ends the subscription";
  EXPECT_EQ(speed.SubscriberCount(), 0u);
}

TEST(Subject, DeliversValuesToCurrentSubscribersAndStopsAfterCompletion) {
  Subject<int> hits;
  std::vector<int> seen;
  int completions = 0;
  Disposable d = hits.Subscribe([&](const int& v) { seen.push_back(v); }, [&] { ++completions; });
  hits.OnNext(1);
  hits.OnNext(2);
  hits.OnCompleted();
  hits.OnCompleted();
  // Values sent after completion are dropped, just as the second OnCompleted was ignored.
  hits.OnNext(3);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(completions, 1);

  int lateCompletions = 0;
  // A late subscriber gets only the completion; any value reaching it fails the test.
  Disposable late = hits.Subscribe([&](const int&) { ADD_FAILURE(); }, [&] { ++lateCompletions; });
  EXPECT_EQ(lateCompletions, 1) << "subscribing to a finished stream reports the end at once";
}

TEST(Subject, UnitSubjectTakesHandlersWithoutArguments) {
  Subject<Unit> tapped;
  int taps = 0;
  Disposable d = tapped.Subscribe([&] { ++taps; });
  tapped.OnNext();
  tapped.OnNext(Unit{});
  d.Dispose();
  tapped.OnNext();
  // The call without an argument and the one with an explicit Unit count alike; the third came
  // after Dispose.
  EXPECT_EQ(taps, 2);
  EXPECT_FALSE(tapped.HasObservers());
}

}  // namespace
}  // namespace af
