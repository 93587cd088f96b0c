/*
 * Tests a patient model: eyes that follow the finger, the cycle of idle and special animations,
 * gestures with their voices, and reactions to touches. Most tests open a model for a story
 * number, trigger something by finger or by a direct call, move the stage on and read the
 * animation names from the skeleton's tracks. Track 0 carries idles and gestures, while touch
 * reactions run on a track of their own above it. Random choices are pinned by seeding srand48, so
 * each run sees the same sequence.
 */
#include "characters/PeopleModel.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Bone.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "scenes/SceneStage.h"

namespace {

using engine::Vec2;
using engine::skeleton::Bone;

class PeopleModelTest : public mibbo::testing::SceneStage {
 protected:
  // The model of the story (GameManager's) on a scene of its own, entered and one frame on.
  PeopleModel* open(const std::string& name, int story = 1) {
    // The story is set before the model is created, so it is already in place for whatever the
    // model takes from it.
    game()->setStoryId(story);
    engine::Scene* scene = engine::Scene::create();
    PeopleModel* model = PeopleModel::create(name);
    if (!model) return nullptr;
    model->setPosition({300, 100});
    scene->addChild(model);
    stage.run(scene);
    stage.frame();
    return model;
  }
  // An empty name means that track 0 has no entry, which is the normal state of a skeleton without
  // an idle.
  static std::string trackZero(PeopleModel* model) {
    const engine::skeleton::TrackEntry* entry = model->getSkeleton()->getCurrent(0);
    return entry ? entry->animation->name() : "";
  }
  // The animation on the reaction track; "" when none plays.
  static std::string reactionOf(PeopleModel* model) {
    const engine::skeleton::TrackEntry* entry =
        model->getSkeleton()->getCurrent(PeopleModel::kReactionTrack);
    return entry ? entry->animation->name() : "";
  }
  // A point of the skeleton on screen: a bone's place plus an offset in skeleton units.
  static Vec2 onScreen(PeopleModel* model, const char* bone, Vec2 offset) {
    // The bone has to exist, as the result is used unchecked; tests with a table of bones assert
    // it first.
    Bone* found = model->getSkeleton()->findBone(bone);
    return model->getSkeleton()->convertToWorldSpace(found->worldPosition() + offset);
  }
  static Vec2 eyeWorld(PeopleModel* model, Bone* bone) {
    // Tests write scale and rotation straight into bones, so the world places are recomputed
    // before reading; otherwise the old place would come back.
    model->getSkeleton()->updateWorldTransform();
    return model->getSkeleton()->convertToWorldSpace(bone->worldPosition());
  }
  // Writes a skeleton without an idle, only "aniSpecial01" (1 s), under game/skeleton/plain/.
  void writePlainSkeleton() {
    std::string folder = settings.folder().path() + "/game/skeleton/plain/";
    std::system(("mkdir -p " + folder).c_str());
    std::ofstream(folder + "plain.json")
        << R"({"skeleton":{},"bones":[{"name":"root"},{"name":"eyez","parent":"root","x":5}],)"
           R"("slots":[],"animations":{"aniSpecial01":{"bones":{"root":{"rotate":[)"
           R"({"time":0,"angle":0},{"time":1,"angle":10}]}}}}})";
    std::ofstream(folder + "plain.atlas") << "";
    // Lets create("plain") find the files, which lie in the test's own settings folder.
    engine::FileUtils::getInstance()->addSearchPath(settings.folder().path() + "/");
  }
};

struct LookCase {
  const char* rig;   // how the head is turned before the finger comes
  Vec2 finger;       // from the eye, on screen
  float travel;      // expected distance the eye moves towards the finger
};

TEST_F(PeopleModelTest, EyesMoveTowardsTheFingerWhateverTheRig) {
  // The eye travels 10 units at most, reached when the finger is 150 away, and proportionally less
  // nearer by: 75 gives 5, and (-40, 30) is 50 away and gives 10 * 50 / 150 = 3.33. (-90, -120) is
  // exactly 150 away and gets the full 10.
  const LookCase cases[] = {
      {"plain", {300, 0}, 10}, {"plain", {75, 0}, 5},    {"plain", {0, 75}, 5},
      {"plain", {0, 0}, 0},    {"plain", {-90, -120}, 10}, {"mirrored", {300, 0}, 10},
      {"turned", {0, 75}, 5},  {"mirrored", {-40, 30}, 10.0f * 50 / 150},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(std::string(c.rig) + " " + std::to_string(c.finger.x) + "," + std::to_string(c.finger.y));
    PeopleModel* model = open("vampire");
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->getEyeBones().size(), 2u);
    Bone* head = model->getSkeleton()->findBone("head");
    // Stops the animation first, since a running one could overwrite the scale and rotation set on
    // the head below.
    model->stopAni();
    // Mirroring or turning the head changes where the eye's own x and y axes point on screen. The
    // eye must still move towards the finger on screen, so the model has to convert the direction
    // into the bone's space.
    if (std::string(c.rig) == "mirrored") head->scaleX = -1;
    if (std::string(c.rig) == "turned") head->rotation = 90;
    Bone* eye = model->getEyeBones()[0];
    Vec2 before = eyeWorld(model, eye);
    stage.press({before.x + c.finger.x, before.y + c.finger.y});
    Vec2 after = eyeWorld(model, eye);
    Vec2 moved{after.x - before.x, after.y - before.y};
    float length = std::hypot(c.finger.x, c.finger.y);
    EXPECT_NEAR(std::hypot(moved.x, moved.y), c.travel, 0.01);
    // With the finger right on the eye there is no direction, and dividing by the length would be
    // a division by zero. The NaN check below asks the same care of the model.
    if (length > 0) {
      EXPECT_NEAR(moved.x, c.finger.x / length * c.travel, 0.01);
      EXPECT_NEAR(moved.y, c.finger.y / length * c.travel, 0.01);
    }
    EXPECT_FALSE(std::isnan(eye->x) || std::isnan(eye->y));
    stage.release();
  }
}

TEST_F(PeopleModelTest, DraggingKeepsTheModelInPlaceAndTheEyesOnTheFinger) {
  PeopleModel* model = open("vampire");
  ASSERT_NE(model, nullptr);
  Bone* eye = model->getEyeBones()[1];
  Vec2 origin = model->getEyeOrigins()[1];
  Vec2 start = eyeWorld(model, eye);
  // The drag ends 300 above the eye, beyond the 150 at which travel is full. The eye therefore
  // ends 10 above its origin with nothing left of the first sideways pull.
  stage.drag({start.x + 300, start.y}, {start.x, start.y + 300}, 0.2, 4);
  EXPECT_EQ(model->getPosition(), Vec2(300, 100));
  EXPECT_NEAR(eye->x, origin.x, 0.1);  // the idle sways the head a little meanwhile
  EXPECT_NEAR(eye->y, origin.y + 10, 0.1);
}

TEST_F(PeopleModelTest, EyesStepBackOneUnitPerTickAfterTheFingerLifts) {
  PeopleModel* model = open("monsterHead", 3);
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->getEyeBones().size(), 3u);  // the middle eye too
  model->stopAni();  // no idle keys the eyes meanwhile
  Bone* eye = model->getEyeBones()[2];
  Vec2 origin = model->getEyeOrigins()[2];
  // A press and release start the way back. The eyes are then put at known distances by hand, so
  // the steps can be counted.
  stage.press({10, 700});
  stage.release();
  eye->x = origin.x - 10;
  eye->y = origin.y + 0.5f;
  for (int i : {0, 1}) {
    // The other two eyes are left within one unit of their origin, where they need no step and
    // cannot keep the schedule alive.
    model->getEyeBones()[i]->x = model->getEyeOrigins()[i].x + 0.25f;
    model->getEyeBones()[i]->y = model->getEyeOrigins()[i].y;
  }
  // Nine ticks take 9 of the 10 units, so 1 is left. The tenth brings x home, and the eleventh
  // finds nothing to move and ends the schedule.
  stage.frames(9);
  EXPECT_NEAR(eye->x, origin.x - 1, 1e-4);
  stage.frame();
  EXPECT_NEAR(eye->x, origin.x, 1e-4);
  EXPECT_NEAR(eye->y, origin.y + 0.5f, 1e-4);  // below one unit: stays
  stage.frame();
  EXPECT_FALSE(model->isScheduled("eyeMoveBack"));
}

// Idle passes are counted from what track 0 shows, frame by frame.
TEST_F(PeopleModelTest, SpecialGestureComesAfterTheSeventhToTenthIdlePass) {
  int earliest = 100, latest = 0;
  for (long seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    PeopleModel* model = open("vampire");
    ASSERT_NE(model, nullptr);
    // Seeded for each model, so that the twelve runs differ from each other but come out the same
    // every time.
    srand48(seed);
    int idlePasses = 0;
    std::string lastName = trackZero(model);
    double lastTime = 0;
    std::string special;
    // The limit of 7200 frames is two minutes at 60 a second; without a special by then the
    // assertion after the loop fails.
    for (int frame = 0; frame < 60 * 120 && special.empty(); ++frame) {
      stage.frame();
      const engine::skeleton::TrackEntry* entry = model->getSkeleton()->getCurrent(0);
      std::string now = trackZero(model);
      // A pass is over when the name changes or when the time jumps back, which is how a repeat of
      // the same animation shows itself.
      bool newPass = now != lastName || (entry && entry->time < lastTime);
      // Counts passes of "aniIdle01" that have ended, so the pass in which the special would come
      // is not counted early.
      if (newPass && lastName == "aniIdle01") ++idlePasses;
      // Searching backwards from position 0 can match at the very start alone, so this asks
      // whether the name begins with "aniSpecial".
      if (now.rfind("aniSpecial", 0) == 0) special = now;
      lastName = now;
      lastTime = entry ? entry->time : 0;
    }
    ASSERT_FALSE(special.empty());
    earliest = std::min(earliest, idlePasses);
    latest = std::max(latest, idlePasses);
    EXPECT_GE(idlePasses, 7);
    EXPECT_LE(idlePasses, 10);
    stage.advance(2);
    EXPECT_TRUE(trackZero(model) == "aniIdle01" || trackZero(model) == "aniIdle03");
  }
  EXPECT_LT(earliest, latest);  // the chance really varies the pass
}

TEST_F(PeopleModelTest, WithoutAnIdleSpecialsAlternateWithWaitsOfThreeToFiveSeconds) {
  writePlainSkeleton();
  PeopleModel* model = open("plain");
  ASSERT_NE(model, nullptr);
  for (int round = 0; round < 3; ++round) {
    int waited = 0;
    // The cap of 400 frames lies above the longest wait of 300, so a special that never comes
    // fails the check below instead of hanging the loop.
    while (trackZero(model) != "aniSpecial01" && waited < 400) {
      stage.frame();
      ++waited;
    }
    // Three seconds are 180 frames. Five are allowed off because part of a wait has passed before
    // counting starts: the 1.05 s advance below overshoots the 1 s special by about three frames.
    EXPECT_GE(waited, 3 * 60 - 5);
    EXPECT_LE(waited, 5 * 60 + 1);
    stage.advance(1.05);  // the special is over; the next wait began with its end
  }
  model->playIdleWithoutSpecial();
  // Six seconds are longer than the longest wait of five, so a special that was still pending
  // would have started by now.
  stage.advance(6);
  EXPECT_EQ(trackZero(model), "");
}

struct ModeCase {
  const char* name;
  void (*gesture)(PeopleModel*);
  const char* after;  // track 0 two seconds later
  // What getMode() has to return at that same moment.
  int mode;
};

TEST_F(PeopleModelTest, GesturesEitherReturnToTheIdleOrHoldTheirPose) {
  // The gestures capture nothing, which is what lets the lambdas be stored as plain function
  // pointers. Note that "aniPain" and "aniOpen" also stay on track 0 but keep mode 1, while the
  // held mouth reports mode 2 and the stopped model mode 4.
  const ModeCase cases[] = {
      {"close held", [](PeopleModel* m) { m->playCloseMouthAni(false); }, "aniClose", 2},
      {"close back", [](PeopleModel* m) { m->playCloseMouthAni(true); }, "aniIdle01", 1},
      {"blink", [](PeopleModel* m) { m->playBlinkAni(); }, "aniIdle01", 1},
      {"pain", [](PeopleModel* m) { m->playPainAni(); }, "aniPain", 1},
      {"open", [](PeopleModel* m) { m->playOpenMouthAni(); }, "aniOpen", 1},
      {"happy", [](PeopleModel* m) { m->playHappyAni(); }, "aniIdle01", 1},
      {"fart", [](PeopleModel* m) { m->playBartAni(); }, "aniIdle01", 1},
      {"stopped", [](PeopleModel* m) {
         m->stopAni();
         m->getSkeleton()->playAnimation("aniDrink", false);
       }, "aniDrink", 4},
      {"no eye move", [](PeopleModel* m) { m->playIdleWithoutEyeMove(); }, "aniIdle01", 5},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    PeopleModel* model = open("vampire");
    ASSERT_NE(model, nullptr);
    srand48(7);
    c.gesture(model);
    stage.advance(1.9);
    EXPECT_EQ(trackZero(model), c.after);
    EXPECT_EQ(model->getMode(), c.mode);
    // In these two modes the clip has to be finished and still be shown three seconds later, so no
    // idle may be queued behind it.
    if (c.mode == 2 || c.mode == 4) {
      EXPECT_TRUE(model->getSkeleton()->isSkeletonAniCompleted(0));
      stage.advance(3);
      EXPECT_EQ(trackZero(model), c.after);  // nothing followed
    }
  }
}

TEST_F(PeopleModelTest, NoSpecialWhileSpecialsAreOffAndAgainOnceAllowed) {
  PeopleModel* model = open("vampire");
  ASSERT_NE(model, nullptr);
  model->playIdleWithoutSpecial();
  // Forty seconds of frames, each checked, so that even a short special could not slip by between
  // two looks.
  for (int i = 0; i < 60 * 40; ++i) {
    stage.frame();
    ASSERT_EQ(trackZero(model).rfind("aniSpecial", 0), std::string::npos);
  }
  // Passes made while specials are off are not counted, so none is already due when they are
  // allowed again.
  EXPECT_EQ(model->getIdleCount(), 0);
  model->allowSpeciel();
  bool special = false;
  for (int i = 0; i < 60 * 60 && !special; ++i) {
    stage.frame();
    special = trackZero(model).rfind("aniSpecial", 0) == 0;
  }
  EXPECT_TRUE(special);
}

struct VoiceCase {
  const char* model;
  int story;
  void (*gesture)(PeopleModel*);
  const char* voice;  // the id asked for; "" = silent
};

TEST_F(PeopleModelTest, VoicesComeFromTheCharacterNotTheSkeletonVariant) {
  // The voice id joins the character and the gesture: "zombieHead" speaks as "zombie" and "boyLeg"
  // as "boy". The legs patient is silent for the special and the fart but does have a win clip.
  const VoiceCase cases[] = {
      {"zombieHead", 7, [](PeopleModel* m) { m->playPainAni(); }, "voice_zombie_pain"},
      {"monster", 4, [](PeopleModel* m) { m->playOpenMouthAni(); }, "voice_monster_open"},
      {"primitiveman", 11, [](PeopleModel* m) { m->playDrinkAni(); }, "voice_primitiveman_drink"},
      {"boyLeg", 14, [](PeopleModel* m) { m->playSpecialAni(); }, ""},
      {"boyLeg", 14, [](PeopleModel* m) { m->playWinAni(); }, "voice_boy_win"},
      {"boyLeg", 14, [](PeopleModel* m) { m->playBartAni(); }, ""},
  };
  for (const VoiceCase& c : cases) {
    SCOPED_TRACE(c.model);
    PeopleModel* model = open(c.model, c.story);
    ASSERT_NE(model, nullptr);
    c.gesture(model);
    EXPECT_EQ(model->getLastVoice(), c.voice);
  }
  PeopleModel* wolf = open("wolf", 10);
  // The seed decides which special is played, and the clip has to carry the same number as the
  // animation on track 0.
  for (long seed = 1; seed < 40; ++seed) {
    srand48(seed);
    wolf->playSpecialAni();
    std::string variant = trackZero(wolf) == "aniSpecial02" ? "02" : "01";
    EXPECT_EQ(wolf->getLastVoice(), "voice_wolf_special" + variant);
  }
}

TEST_F(PeopleModelTest, HappySpeaksThePatientsWinClipOrTheDoctorsTone) {
  PeopleModel* model = open("dragon", 6);
  ASSERT_NE(model, nullptr);
  int win = 0, tone = 0;
  for (long seed = 0; seed < 400; ++seed) {
    srand48(seed);
    model->playHappyAni();
    // The comparisons add 1 or 0, and the sum of 400 below proves that no third voice turned up.
    win += model->getLastVoice() == "voice_dragon_win";
    tone += model->getLastVoice() == "voice_mibbo_tone";
  }
  EXPECT_EQ(win + tone, 400);
  // With 400 draws the share scatters by about 0.025, so the margin of 0.08 is a little over three
  // times that.
  EXPECT_NEAR(win / 400.0, 0.51, 0.08);
}

TEST_F(PeopleModelTest, ZombieHeadEntersOnItsHitIdle) {
  PeopleModel* model = open("zombieHead", 7);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(trackZero(model), "aniHitidle");
  // The hit plays on track 1 over the idle on track 0. The entry is checked for null before its
  // name is read.
  ASSERT_NE(model->getSkeleton()->getCurrent(1), nullptr);
  EXPECT_EQ(model->getSkeleton()->getCurrent(1)->animation->name(), "aniHit01");
  stage.advance(3);
  EXPECT_EQ(trackZero(model), "aniHitidle");
}

struct TouchCase {
  const char* model;
  int story;
  const char* bone;      // the finger lands on this bone's place plus the offset
  Vec2 offset;
  const char* reaction;  // on the reaction track; "" = none
  const char* voice;     // the id asked for; "" = silent
};

TEST_F(PeopleModelTest, ATouchOnThePatientStartsAReactionThatFitsThePlace) {
  // The place decides the reaction: a blink is silent, a giggle uses the special clip and a wince
  // the pain clip. The same point on "monsterHead" and on its quilt, or beside the patient, shows
  // where touches count. "boyLeg" still winces but without a voice.
  const TouchCase cases[] = {
      {"vampire", 1, "head", {0, 0}, "aniTouchBlink", ""},
      {"vampire", 1, "eyez", {0, 0}, "aniTouchBlink", ""},
      {"vampire", 1, "body", {0, 85}, "aniTouchGiggle", "voice_vampire_special"},
      {"vampire", 1, "armz", {0, -58}, "aniTouchWince", "voice_vampire_pain"},
      {"vampire", 1, "body", {400, 0}, "", ""},         // beside the patient
      {"monsterHead", 3, "body", {0, -60}, "", ""},      // its quilt
      {"monsterHead", 3, "head", {0, 0}, "aniTouchBlink", ""},
      {"dragonBack", 5, "body", {0, 85}, "aniTouchGiggle", "voice_dragon_special"},
      {"boyLeg", 14, "legl", {0, -120}, "aniTouchWince", ""},  // the legs patient stays silent
  };
  for (const TouchCase& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.bone);
    PeopleModel* model = open(c.model, c.story);
    ASSERT_NE(model, nullptr);
    stage.advance(0.2);
    // onScreen() uses the bone unchecked, so a wrong name in the table has to stop the test here.
    ASSERT_NE(model->getSkeleton()->findBone(c.bone), nullptr);
    stage.tap(onScreen(model, c.bone, c.offset));
    stage.frame();
    EXPECT_EQ(reactionOf(model), c.reaction);
    EXPECT_EQ(model->getLastVoice(), c.voice);
  }
}

TEST_F(PeopleModelTest, AReactionPlaysOverTheGestureAndEndsWithoutDisturbingIt) {
  PeopleModel* model = open("vampire");
  ASSERT_NE(model, nullptr);
  Vec2 tummy = onScreen(model, "body", {0, 85});
  auto reaction = [model] { return reactionOf(model); };
  model->playOpenMouthAni();
  stage.tap(tummy);
  EXPECT_EQ(reaction(), "aniTouchBlink");  // a tool holds the mouth open: no giggle
  // The blink asks for no voice, so the last one is still that of the opened mouth.
  EXPECT_EQ(model->getLastVoice(), "voice_vampire_open");
  stage.advance(1);
  EXPECT_EQ(reaction(), "");
  EXPECT_EQ(trackZero(model), "aniOpen");
  model->playIdleAni();
  stage.frame();
  stage.tap(tummy);
  // The second tap falls while the first reaction is playing and must neither restart nor replace
  // it.
  stage.tap(tummy);  // one reaction at a time
  EXPECT_EQ(reaction(), "aniTouchGiggle");
  // One second is longer than the reaction, whose track is empty again afterwards.
  stage.advance(1);
  EXPECT_EQ(reaction(), "");
  EXPECT_EQ(trackZero(model), "aniIdle01");  // the idle cycle went on under the giggle
  EXPECT_EQ(model->getMode(), PeopleModel::kModelNormal);
}

TEST_F(PeopleModelTest, VoiceNamesByModelNumber) {
  // Numbers 1 to 7 have a name; 0, 8 and -1 lie just outside and give an empty one instead of
  // reading past the table.
  EXPECT_EQ(PeopleModel::voiceNameOf(0), "");
  EXPECT_EQ(PeopleModel::voiceNameOf(1), "vampire");
  EXPECT_EQ(PeopleModel::voiceNameOf(7), "boy");
  EXPECT_EQ(PeopleModel::voiceNameOf(8), "");
  EXPECT_EQ(PeopleModel::voiceNameOf(-1), "");
}

}  // namespace
