/*
 * Feeds touches to a TouchDispatcher and compares, as one ordered list of strings, which delegates
 * heard what. The recorders of a test share the fixture's journal, so the order across delegates
 * is checked along with the calls. Targeted delegates are asked by priority, and one that returns
 * true from ccTouchBegan claims that touch and hears its later events. Standard delegates get
 * touches in vectors, unless a claimant swallowed them. Two special delegates replace the
 * recorders where a test looks at the Touch itself or at reference counts.
 */
#include "engine/scene/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/TouchDelegate.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes "name.began", "name.moved", ... into a shared journal; claims touches when told to.
class Recorder : public TouchDelegate {
 public:
  Recorder(std::string name, Journal* journal, bool claims = true)
      : name_(std::move(name)), journal_(journal), claims_(claims) {}

  std::function<void()> onBegan;  // runs inside ccTouchBegan / ccTouchesBegan

  bool ccTouchBegan(Touch*) override { note("began"); return claims_; }
  void ccTouchMoved(Touch*) override { note("moved"); }
  void ccTouchEnded(Touch*) override { note("ended"); }
  void ccTouchCancelled(Touch*) override { note("cancelled"); }
  void ccTouchesBegan(const std::vector<Touch*>& t) override { note("all-began", t.size()); }
  void ccTouchesMoved(const std::vector<Touch*>& t) override { note("all-moved", t.size()); }
  void ccTouchesEnded(const std::vector<Touch*>& t) override { note("all-ended", t.size()); }
  void ccTouchesCancelled(const std::vector<Touch*>& t) override { note("all-cancelled", t.size()); }

 private:
  void note(const char* what, std::size_t count = 1) {
    // The count is written only above 1: two touches in one call give "all-moved2", a single one
    // gives "all-moved". A plain entry therefore also proves that just one touch arrived.
    journal_->push_back(name_ + "." + what + (count > 1 ? std::to_string(count) : ""));
    // The search matches "began" and "all-began" alike. The entry is written before the callback
    // runs, so whatever the callback sets off appears after it in the journal.
    if (onBegan && std::string(what).find("began") != std::string::npos) onBegan();
  }
  std::string name_;
  Journal* journal_;
  bool claims_;
};

class TouchDispatcherTest : public testing::Test {
 protected:
  // A destructor's body runs before the members are destroyed, so the dispatcher still exists
  // while the pool drains.
  ~TouchDispatcherTest() override { AutoreleasePool::current().drain(); }  // the touches
  void begin(int id = 0) { dispatcher.touchesBegan({{id, {10, 10}}}); }
  void moveTo(int id = 0) { dispatcher.touchesMoved({{id, {20, 10}}}); }
  void end(int id = 0) { dispatcher.touchesEnded({{id, {20, 10}}}); }

  TouchDispatcher dispatcher;
  Journal journal;
};

TEST_F(TouchDispatcherTest, LowerPriorityFirstEqualPrioritiesInRegistrationOrder) {
  Recorder late("late", &journal, false), early("early", &journal, false), first("first", &journal, false);
  // All four refuse the touch, so none can hide it from the next one and the journal shows the
  // full order. "early" and "second" share priority 0 and keep the order in which they were added.
  dispatcher.addTargetedDelegate(&late, 5, false);
  dispatcher.addTargetedDelegate(&early, 0, false);
  dispatcher.addTargetedDelegate(&first, -10, false);
  Recorder second("second", &journal, false);
  dispatcher.addTargetedDelegate(&second, 0, false);
  begin();
  EXPECT_EQ(journal, (Journal{"first.began", "early.began", "second.began", "late.began"}));
  // The recorders are locals and die before the fixture's dispatcher, so they are unregistered
  // while their pointers are still valid.
  dispatcher.removeAllDelegates();
}

TEST_F(TouchDispatcherTest, ASwallowingClaimHidesTheTouchFromEveryoneBehind) {
  Recorder front("front", &journal), back("back", &journal), all("all", &journal);
  // The claim with swallowing holds for the whole touch: neither "back" nor the standard delegate
  // hears its begin, its move or its end.
  dispatcher.addTargetedDelegate(&front, -1, true);
  dispatcher.addTargetedDelegate(&back, 0, true);
  dispatcher.addStandardDelegate(&all, 0);
  begin();
  moveTo();
  end();
  EXPECT_EQ(journal, (Journal{"front.began", "front.moved", "front.ended"}));
  dispatcher.removeAllDelegates();
}

TEST_F(TouchDispatcherTest, OnlyClaimantsHearMovesAndEndsAndStandardDelegatesGetTheRest) {
  Recorder refuses("refuses", &journal, false), claims("claims", &journal), all("all", &journal);
  // Swallowing takes effect only together with a claim: this delegate refuses, so the touch passes
  // on. "claims" takes it without swallowing, which leaves it to the standard delegate too.
  dispatcher.addTargetedDelegate(&refuses, 0, true);
  dispatcher.addTargetedDelegate(&claims, 1, false);
  // Standard delegates come after the targeted ones whatever the numbers say: "all" has priority 0
  // and is still called after "claims" with priority 1.
  dispatcher.addStandardDelegate(&all, 0);
  begin();
  moveTo();
  end();
  EXPECT_EQ(journal, (Journal{"refuses.began", "claims.began", "all.all-began", "claims.moved",
                              "all.all-moved", "claims.ended", "all.all-ended"}));
  dispatcher.removeAllDelegates();
}

TEST_F(TouchDispatcherTest, ClaimsAreKeptPerTouch) {
  Recorder picky("picky", &journal);
  dispatcher.addTargetedDelegate(&picky, 0, true);
  Recorder all("all", &journal);
  dispatcher.addStandardDelegate(&all, 0);
  begin(1);
  // Removal drops the claim on touch 1, which stays down without a claimant. When both touches
  // move, "picky" hears only touch 2, and touch 1 alone reaches the standard delegate.
  dispatcher.removeDelegate(&picky);
  dispatcher.addTargetedDelegate(&picky, 0, true);  // registered anew: no claim on touch 1
  begin(2);
  journal.clear();
  dispatcher.touchesMoved({{1, {0, 0}}, {2, {0, 0}}});
  EXPECT_EQ(journal, (Journal{"picky.moved", "all.all-moved"}));
  EXPECT_EQ(dispatcher.activeTouchCount(), 2u);
  dispatcher.cancelAllTouches();
  EXPECT_EQ(dispatcher.activeTouchCount(), 0u);
  dispatcher.removeAllDelegates();
}

TEST_F(TouchDispatcherTest, DelegateRemovedDuringDispatchGetsNoFurtherCall) {
  Recorder remover("remover", &journal, false), removed("removed", &journal);
  remover.onBegan = [&] { dispatcher.removeDelegate(&removed); };
  dispatcher.addTargetedDelegate(&remover, 0, false);
  dispatcher.addTargetedDelegate(&removed, 1, false);
  begin();
  moveTo();
  // "removed" would have claimed the touch, so this also shows that the later move finds no
  // claimant.
  EXPECT_EQ(journal, (Journal{"remover.began"}));
  dispatcher.removeAllDelegates();
}

TEST_F(TouchDispatcherTest, DelegateAddedDuringDispatchStartsWithTheNextTouch) {
  Recorder adder("adder", &journal, false), added("added", &journal, false);
  // Priority -5 puts the newcomer ahead of "adder", yet it is not asked about touch 1, whose
  // dispatch is already under way.
  adder.onBegan = [&] { dispatcher.addTargetedDelegate(&added, -5, false); };
  dispatcher.addTargetedDelegate(&adder, 0, false);
  begin(1);
  EXPECT_EQ(journal, (Journal{"adder.began"}));
  // Without this, the second touch would register "added" again.
  adder.onBegan = nullptr;
  begin(2);
  EXPECT_EQ(journal, (Journal{"adder.began", "added.began", "adder.began"}));
  dispatcher.removeAllDelegates();
}

TEST_F(TouchDispatcherTest, SetPriorityReordersAndKeepsClaims) {
  Recorder a("a", &journal, false), b("b", &journal);
  dispatcher.addTargetedDelegate(&a, 0, false);
  dispatcher.addTargetedDelegate(&b, 1, false);
  begin();
  // The claim on touch 0 survives the change, so "b" still hears its move. For the new touch 7 "b"
  // is asked first, and "a" is asked as well because "b" does not swallow.
  dispatcher.setPriority(-1, &b);
  journal.clear();
  moveTo();
  begin(7);
  EXPECT_EQ(journal, (Journal{"b.moved", "b.began", "a.began"}));
  dispatcher.removeAllDelegates();
}

TEST_F(TouchDispatcherTest, CancelAllTouchesCancelsWhatIsDownAndTouchIdsAreTracked) {
  Recorder r("r", &journal);
  dispatcher.addTargetedDelegate(&r, 0, true);
  begin(3);
  begin(3);  // already down: ignored
  dispatcher.touchesEnded({{9, {0, 0}}});  // unknown: ignored
  dispatcher.cancelAllTouches();
  end(3);  // no longer down
  EXPECT_EQ(journal, (Journal{"r.began", "r.cancelled"}));
  dispatcher.removeAllDelegates();
}

TEST_F(TouchDispatcherTest, DisabledDispatchIgnoresNewTouchesButFinishesOldOnes) {
  Recorder r("r", &journal);
  dispatcher.addTargetedDelegate(&r, 0, true);
  begin(1);
  dispatcher.setDispatchEvents(false);
  begin(2);
  // Touch 1 was claimed before the switch, so its end is still delivered. Touch 2 was never taken
  // up, so its end has no one to go to.
  end(1);
  end(2);
  EXPECT_EQ(journal, (Journal{"r.began", "r.ended"}));
  dispatcher.removeAllDelegates();
}

TEST_F(TouchDispatcherTest, TouchesCarryStartPreviousAndCurrentLocation) {
  struct Probe : TouchDelegate {
    std::vector<Touch*> seen;
    bool ccTouchBegan(Touch* t) override { seen.push_back(t); return true; }
    void ccTouchMoved(Touch*) override {}
  } probe;
  dispatcher.addTargetedDelegate(&probe, 0, true);
  dispatcher.touchesBegan({{4, {1, 2}}});
  dispatcher.touchesMoved({{4, {5, 6}}});
  dispatcher.touchesMoved({{4, {7, 9}}});
  ASSERT_EQ(probe.seen.size(), 1u);
  // One Touch object lives through the whole gesture and is updated in place, so the pointer kept
  // at the beginning shows the latest state.
  Touch* t = probe.seen[0];
  EXPECT_EQ(t->getID(), 4);
  EXPECT_EQ(t->getStartLocation(), Vec2(1, 2));
  EXPECT_EQ(t->getPreviousLocation(), Vec2(5, 6));
  EXPECT_EQ(t->getLocation(), Vec2(7, 9));
  // The delta is the current minus the previous location: (7 - 5, 9 - 6).
  EXPECT_EQ(t->getDelta(), Vec2(2, 3));
  dispatcher.removeAllDelegates();
}

// A reference-counted delegate stays alive while it is registered, even when the last other
// reference goes away during a dispatch that removes it.
class CountedDelegate : public Ref, public TouchDelegate {
 public:
  static CountedDelegate* make(TouchDispatcher* dispatcher, bool* destroyed) {
    auto* d = new CountedDelegate();
    d->dispatcher_ = dispatcher;
    d->destroyed_ = destroyed;
    return d;
  }
  // Writes through a pointer to the test's flag, which must outlive the delegate.
  ~CountedDelegate() override { *destroyed_ = true; }
  bool ccTouchBegan(Touch*) override {
    dispatcher_->removeDelegate(this);
    release();  // drops the creator's reference
    // The registration and the creator's reference are both given up by now, so this access to
    // members relies on the dispatcher holding on until the dispatch ends.
    seenAfterRemoval = !*destroyed_;
    return true;
  }
  bool seenAfterRemoval = false;

 private:
  TouchDispatcher* dispatcher_ = nullptr;
  bool* destroyed_ = nullptr;
};

TEST_F(TouchDispatcherTest, RefDelegatesAreRetainedWhileRegistered) {
  bool destroyed = false;
  CountedDelegate* d = CountedDelegate::make(&dispatcher, &destroyed);
  dispatcher.addTargetedDelegate(d, 0, true);
  // One reference belongs to the creator, the other to the registration.
  EXPECT_EQ(d->referenceCount(), 2u);
  begin();
  // The delegate unregistered itself and dropped the creator's reference, so the test neither
  // releases it nor clears the dispatcher.
  EXPECT_TRUE(destroyed) << "released once the dispatch is over";
}

}  // namespace
}  // namespace engine
