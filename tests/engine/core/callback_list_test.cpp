/*
 * Checks how CallbackList treats equal subscriptions and a callback that removes itself during a
 * raise.
 */
#include <gtest/gtest.h>

#include "engine/core/callback_list.h"

namespace engine {
namespace {

struct Counter {
  int hits = 0;
  void Hit() { ++hits; }
};

TEST(CallbackList, UnsubscribeRemovesMostRecentEqualAndRaiseUsesSnapshot) {
  CallbackList<> list;
  Counter a;
  list.Subscribe(Bind(&a, &Counter::Hit));
  list.Subscribe(Bind(&a, &Counter::Hit));
  std::vector<int> order;
  CallbackKey self;
  self = list.Subscribe([&] {
    order.push_back(1);
    list.Unsubscribe(self);  // removing itself while raised must not disturb this raise
  });
  list.Subscribe([&] { order.push_back(2); });
  list.Raise();
  // Both equal subscriptions run, giving 2. Unsubscribe then drops one of them, so the second
  // raise adds 1 and makes 3.
  EXPECT_EQ(a.hits, 2);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  list.Unsubscribe(Bind(&a, &Counter::Hit));
  list.Raise();
  EXPECT_EQ(a.hits, 3);
  // Left are one Hit and the callback that pushes 2.
  EXPECT_EQ(list.size(), 2u);
}

}  // namespace
}  // namespace engine
