// The skeleton update of one frame (animation state, pose, world transforms) for 200 skeletons of
// 30 bones playing two blended tracks, against a deliberately naive reference (names looked up,
// recursion, doubles) and against the floor (the bare parent-ordered 2x3 products), in one run.
// Also: loading one skeleton file 100 times through a cache of shared data.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AtlasAttachmentLoader.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

// ---- allocation counting ----

static std::atomic<long> g_allocations{0};

// The count only goes up: it tells how many allocations were made, not how many are live. The
// array form forwards here, so it is counted once. A zero size becomes 1 because malloc(0) may
// return null, which would be taken for a failure.
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// All the delete forms use std::free, because the replaced operator new takes its memory from
// std::malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine::skeleton;

constexpr int kSkeletons = 200;
constexpr int kBones = 30;
constexpr float kFrame = 1 / 60.0f;
constexpr double kTrackAlpha = 0.5;  // track 1 blends half over track 0

// ---- the skeleton file ----

int parentOf(int bone) { return bone == 0 ? -1 : (bone % 5 == 0 ? bone / 3 : bone - 1); }

// A linear congruential step in 32-bit wrapping arithmetic. The upper 24 bits divided by 2^24 lie
// in 0..1 and are stretched to -1 (included) .. 1 (excluded): seed >> 8 of 8388608 gives 0. The
// seed advances with each call, so the order of the calls decides the file's contents.
double pseudoRandom(unsigned& seed) {
  seed = seed * 1664525u + 1013904223u;
  return static_cast<double>(seed >> 8) / 16777216.0 * 2 - 1;  // -1..1
}

std::string boneName(int i) { return "b" + std::to_string(i); }

// The last key repeats the first angle, so a looping animation closes without a jump. Even keys
// carry a curve, which shapes the segment up to the next key: with times 0, 0.25, 0.5, 0.75, 1 the
// first and third segments are eased, the second and fourth linear.
std::string rotateKeys(unsigned& seed, const std::vector<double>& times) {
  std::string keys;
  const double first = 30 * pseudoRandom(seed);
  for (std::size_t k = 0; k < times.size(); ++k) {
    // At k = 0 this draw is thrown away and first is written instead, but it still advances the
    // seed; leaving it out would change every number after it.
    const double angle = k + 1 == times.size() ? first : 30 * pseudoRandom(seed);
    const char* curve = k % 2 == 0 ? R"(, "curve": [0.25, 0, 0.75, 1])" : "";
    keys += (k ? "," : "") + std::string(R"({"time": )") + std::to_string(times[k]) +
            R"(, "angle": )" + std::to_string(k == 0 ? first : angle) + curve + "}";
  }
  return "[" + keys + "]";
}

// The fixed seed makes each call return the same text, which lets the runtime and the naive
// reference be built from separate calls. Bones are written in index order and a parent's index is
// always lower than its child's (bone 5 hangs on 1, bone 10 on 3, bone 7 on 6), so parents come
// first.
std::string skeletonJson() {
  unsigned seed = 7;
  std::string bones, slots, skin, walk, wave;
  for (int i = 0; i < kBones; ++i) {
    const std::string name = boneName(i);
    const double x = i ? 18 + 4 * pseudoRandom(seed) : 0;
    const double rotation = 40 * pseudoRandom(seed);
    const double scaleX = 1 + 0.1 * pseudoRandom(seed);
    bones += (i ? "," : "") + std::string(R"({"name": ")") + name + "\"" +
             (i ? R"(, "parent": ")" + boneName(parentOf(i)) + "\"" : "") +
             R"(, "length": 20, "x": )" + std::to_string(x) + R"(, "rotation": )" +
             std::to_string(rotation) + R"(, "scaleX": )" + std::to_string(scaleX) + "}";
    slots += (i ? "," : "") + std::string(R"({"name": "s)") + std::to_string(i) +
             R"(", "bone": ")" + name + R"(", "attachment": "r"})";
    skin += (i ? "," : "") + std::string(R"("s)") + std::to_string(i) +
            R"(": {"r": {"width": 10, "height": 30}})";
    std::string timelines = R"("rotate": )" + rotateKeys(seed, {0, 0.25, 0.5, 0.75, 1});
    // Bones 0, 6, 12, 18 and 24 also move, in walk only. Their offset returns to zero at time 1,
    // so the loop closes.
    if (i % 6 == 0) {
      timelines += R"(, "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 3, "y": -2},
                       {"time": 1, "x": 0, "y": 0}])";
    }
    walk += (i ? "," : "") + ("\"" + name + "\": {" + timelines + "}");
    // Only odd bones are in wave, so the even ones show walk alone. Wave lasts 0.8 s against
    // walk's 1 s; the two line up again only every 4 s, which gives the blend many different
    // phases.
    if (i % 2 == 1) {
      wave += (wave.empty() ? "" : ",") + ("\"" + name + "\": {\"rotate\": " +
                                           rotateKeys(seed, {0, 0.4, 0.8}) + "}");
    }
  }
  return R"({"bones": [)" + bones + R"(], "slots": [)" + slots + R"(], "skins": {"default": {)" +
         skin + R"(}}, "animations": {"walk": {"bones": {)" + walk + R"(}}, "wave": {"bones": {)" +
         wave + "}}}}";
}

const char* kAtlas = "page.png\nsize: 64, 64\nr\n  xy: 0, 0\n  size: 10, 30\n";

// The loader refers to the atlas and is needed only while reading. The atlas is then attached to
// the data, since the local handle ends on return.
engine::RefPtr<SkeletonData> readData() {
  engine::RefPtr<Atlas> atlas = Atlas::read(kAtlas, "", nullptr);
  AtlasAttachmentLoader loader(*atlas);
  engine::RefPtr<SkeletonData> data = SkeletonJson(loader).readSkeletonData(skeletonJson());
  data->atlas = atlas;
  return data;
}

// ---- our runtime ----

struct Character {
  std::unique_ptr<Skeleton> skeleton;
  std::unique_ptr<AnimationState> state;
};

// Skeleton and state are separate for each character, while the data is shared. The start offsets
// run from 0 to 1.99 s; makeNaive() uses the same offsets, tracks and blend factor, and a change
// here must be made there too or largestError() compares different poses.
std::vector<Character> makeCharacters(SkeletonData& data) {
  std::vector<Character> characters(kSkeletons);
  for (int k = 0; k < kSkeletons; ++k) {
    characters[k].skeleton = std::make_unique<Skeleton>(data);
    characters[k].state = std::make_unique<AnimationState>(data);
    characters[k].state->setAnimation(0, "walk", true);
    characters[k].state->setAnimation(1, "wave", true)->alpha = static_cast<float>(kTrackAlpha);
    characters[k].state->update(0.01f * static_cast<float>(k));  // not all in step
  }
  return characters;
}

// Each step feeds the next: the time advances, the animations at that time set the local pose, and
// the world transforms are computed from that pose.
void updateAll(std::vector<Character>& characters) {
  for (Character& c : characters) {
    c.state->update(kFrame);
    c.state->apply(*c.skeleton);
    c.skeleton->updateWorldTransform();
  }
}

// ---- the naive reference ----

struct NaiveKey {
  // For a rotate key x holds the angle and y is 0; for a translate key they are the offset. bezier
  // applies to the segment from this key to the next.
  double time, x, y;
  bool bezier;
};
struct NaiveTimeline {
  std::string bone;
  bool rotate;
  std::vector<NaiveKey> keys;
};
struct NaiveAnimation {
  double duration = 0;
  std::vector<NaiveTimeline> timelines;
};
// An empty parent marks the root. setup keeps the file's values, while apply() changes pose; index
// 2 is the rotation in degrees, and no timeline touches the scales.
struct NaiveBone {
  std::string name, parent;
  double setup[5];  // x, y, rotation, scaleX, scaleY
  double pose[5];
};

// t is the curve's horizontal coordinate, not its parameter. Bisection finds the parameter u whose
// horizontal value is t, which works because that value rises steadily with u; the vertical value
// at u is the result. For t = 0.2265625, u is 0.25 and the result 0.15625.
double naiveBezier(double t) {  // the curve [0.25, 0, 0.75, 1], solved by bisection
  auto cubic = [](double p1, double p2, double u) {
    return 3 * (1 - u) * (1 - u) * u * p1 + 3 * (1 - u) * u * u * p2 + u * u * u;
  };
  double low = 0, high = 1;
  // Sixty halvings shrink the interval to the limit of a double's precision.
  for (int i = 0; i < 60; ++i) {
    const double middle = (low + high) / 2;
    (cubic(0.25, 0.75, middle) < t ? low : high) = middle;
  }
  return cubic(0, 1, (low + high) / 2);
}

// Brings an angle into the range above -180 up to and including 180: 350 becomes -10, -190 becomes
// 170, and both 180 and -180 become 180.
double wrapDegrees(double degrees) { return degrees - 360 * std::ceil(degrees / 360 - 0.5); }

class NaiveSkeleton {
 public:
  explicit NaiveSkeleton(const Json::Value& root) {
    for (const Json::Value& b : root["bones"]) {
      // Defaults stand in for absent fields: an empty parent, position and rotation 0, scale 1.
      // The generated file has no y or scaleY, so they are always 0 and 1 here.
      NaiveBone bone{b["name"].asString(), b.get("parent", "").asString(),
                     {b.get("x", 0).asDouble(), b.get("y", 0).asDouble(),
                      b.get("rotation", 0).asDouble(), b.get("scaleX", 1).asDouble(),
                      b.get("scaleY", 1).asDouble()}, {}};
      std::copy(bone.setup, bone.setup + 5, bone.pose);
      bones_.push_back(bone);
    }
  }

  NaiveBone& find(const std::string& name) {
    for (NaiveBone& bone : bones_) {
      if (bone.name == name) return bone;
    }
    // A reference can't say "not found", so an unknown name ends the program.
    std::abort();
  }

  // Loops the time, finds the key at or before it, interpolates towards the next and blends the
  // result into the pose by alpha. Walk at 1.3 s becomes 0.3 s: key 1 at 0.25 s, fraction 0.05 /
  // 0.25 = 0.2. The duration must not be zero, nor may neighbouring keys share a time, as both are
  // divided by.
  void apply(const NaiveAnimation& animation, double time, double alpha) {
    time = std::fmod(time, animation.duration);
    for (const NaiveTimeline& timeline : animation.timelines) {
      std::size_t k = 0;
      while (k + 1 < timeline.keys.size() && timeline.keys[k + 1].time <= time) ++k;
      const NaiveKey& a = timeline.keys[k];
      double x = a.x, y = a.y;
      if (k + 1 < timeline.keys.size()) {
        const NaiveKey& b = timeline.keys[k + 1];
        double f = (time - a.time) / (b.time - a.time);
        if (a.bezier) f = naiveBezier(f);
        // Rotation takes the shorter way round, so 170 to -170 is +20 rather than -340.
        x += (timeline.rotate ? wrapDegrees(b.x - a.x) : b.x - a.x) * f;
        y += (b.y - a.y) * f;
      }
      NaiveBone& bone = find(timeline.bone);
      if (timeline.rotate) {
        // Keys are offsets from the setup pose. Alpha 1 replaces the old rotation, 0.5 goes
        // halfway: with setup 10, a walk angle of 20 gives 30, then a wave angle of 0 pulls it
        // back to 20. Walk rotates every bone at alpha 1, so the previous frame's blend doesn't
        // build up.
        bone.pose[2] += wrapDegrees(bone.setup[2] + x - bone.pose[2]) * alpha;
      } else {
        bone.pose[0] += (bone.setup[0] + x - bone.pose[0]) * alpha;
        bone.pose[1] += (bone.setup[1] + y - bone.pose[1]) * alpha;
      }
    }
  }

  // m = a, b, c, d, x, y of the bone's world transform, computed from the root down each time.
  void world(const std::string& name, double m[6]) {
    const NaiveBone& bone = find(name);
    const double r = bone.pose[2] * M_PI / 180;
    const double l[6] = {std::cos(r) * bone.pose[3], std::sin(r) * bone.pose[3],
                         -std::sin(r) * bone.pose[4], std::cos(r) * bone.pose[4], bone.pose[0],
                         bone.pose[1]};
    // The root has no parent, so its local transform already is its world transform and the
    // recursion ends here.
    if (bone.parent.empty()) {
      std::copy(l, l + 6, m);
      return;
    }
    double p[6];
    world(bone.parent, p);
    // Parent times local; the local position is turned and scaled by the parent's matrix before
    // the parent's position is added. Under a parent at (5, 5) turned by 90 degrees, a child at
    // (20, 0) lands at (5, 25).
    m[0] = p[0] * l[0] + p[2] * l[1], m[1] = p[1] * l[0] + p[3] * l[1];
    m[2] = p[0] * l[2] + p[2] * l[3], m[3] = p[1] * l[2] + p[3] * l[3];
    m[4] = p[0] * l[4] + p[2] * l[5] + p[4], m[5] = p[1] * l[4] + p[3] * l[5] + p[5];
  }

  std::vector<NaiveBone>& bones() { return bones_; }

 private:
  std::vector<NaiveBone> bones_;
};

// The reference reads the file's numbers with the JSON library directly: it shares nothing with
// the runtime.
std::vector<NaiveKey> naiveKeys(const Json::Value& keys, bool rotate) {
  std::vector<NaiveKey> out;
  for (const Json::Value& key : keys) {
    // Any curve is taken for the one that naiveBezier() solves, which holds because rotateKeys()
    // writes no other.
    out.push_back({key["time"].asDouble(), rotate ? key["angle"].asDouble() : key["x"].asDouble(),
                   rotate ? 0 : key["y"].asDouble(), key.isMember("curve")});
  }
  return out;
}

// The duration comes from the caller, not from the keys, and must equal the time of the last key:
// 1 for walk, 0.8 for wave.
NaiveAnimation naiveAnimation(const Json::Value& root, const char* name, double duration) {
  NaiveAnimation animation{duration, {}};
  const Json::Value& bones = root["animations"][name]["bones"];
  for (const Json::Value& bone : root["bones"]) {  // in bone order, as the runtime reads them
    const std::string boneName = bone["name"].asString();
    if (!bones.isMember(boneName)) continue;
    const Json::Value& timelines = bones[boneName];
    animation.timelines.push_back({boneName, true, naiveKeys(timelines["rotate"], true)});
    if (timelines.isMember("translate")) {
      animation.timelines.push_back({boneName, false, naiveKeys(timelines["translate"], false)});
    }
  }
  return animation;
}

struct NaiveCharacter {
  std::unique_ptr<NaiveSkeleton> skeleton;
  double time0 = 0, time1 = 0;
};

struct NaiveWorld {
  NaiveAnimation walk, wave;
  std::vector<NaiveCharacter> characters;
};

NaiveWorld makeNaive() {
  Json::Value root;
  std::istringstream(skeletonJson()) >> root;
  NaiveWorld world{naiveAnimation(root, "walk", 1), naiveAnimation(root, "wave", 0.8), {}};
  for (int k = 0; k < kSkeletons; ++k) {
    const float start = 0.01f * static_cast<float>(k);
    world.characters.push_back({std::make_unique<NaiveSkeleton>(root), start, start});
  }
  return world;
}

// Walk goes first at full strength, then wave blends half over the result; the other order would
// wipe wave out. world() climbs to the root again for each bone. positions may be null when only
// the work is wanted.
void updateNaive(NaiveWorld& world, std::vector<double>* positions) {
  for (NaiveCharacter& c : world.characters) {
    c.time0 += kFrame, c.time1 += kFrame;
    c.skeleton->apply(world.walk, c.time0, 1);
    c.skeleton->apply(world.wave, c.time1, kTrackAlpha);
    for (NaiveBone& bone : c.skeleton->bones()) {
      double m[6];
      c.skeleton->world(bone.name, m);
      if (positions) positions->push_back(m[4]), positions->push_back(m[5]);
      benchmark::DoNotOptimize(m);
    }
  }
}

// Largest distance between our world positions and the reference's after `frames` frames.
double largestError(SkeletonData& data, int frames) {
  // Both sides start afresh on each call, so the error after 1000 frames doesn't continue from an
  // earlier call.
  auto ours = makeCharacters(data);
  NaiveWorld naive = makeNaive();
  for (int f = 0; f < frames; ++f) updateAll(ours), updateNaive(naive, nullptr);
  std::vector<double> reference;
  for (NaiveCharacter& c : naive.characters) {
    for (NaiveBone& bone : c.skeleton->bones()) {
      double m[6];
      c.skeleton->world(bone.name, m);
      reference.push_back(m[4]), reference.push_back(m[5]);
    }
  }
  double error = 0;
  std::size_t i = 0;
  for (Character& c : ours) {
    // The reference is a flat list of x, y pairs, by character and then by bone. The comparison
    // relies on the runtime keeping its bones in the file's order.
    for (const Bone& bone : c.skeleton->bones()) {
      error = std::max(error, std::hypot(bone.worldX - reference[i], bone.worldY - reference[i + 1]));
      i += 2;
    }
  }
  return error;
}

// ---- the benchmarks ----

void BM_SkeletonUpdate(benchmark::State& state) {
  engine::RefPtr<SkeletonData> data = readData();
  auto characters = makeCharacters(*data);
  updateAll(characters);  // first frames may size the scratch buffers
  // Read after the warm-up, so building the characters and the first frame stay out of the count.
  const long before = g_allocations.load();
  for (auto _ : state) updateAll(characters);
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["bones"] = kSkeletons * kBones;
}
BENCHMARK(BM_SkeletonUpdate)->Unit(benchmark::kMicrosecond);

// World positions of ours against the reference after 150 and after 1000 frames.
void BM_AccuracyAgainstReference(benchmark::State& state) {
  engine::RefPtr<SkeletonData> data = readData();
  double error = 0;
  for (auto _ : state) error = std::max(largestError(*data, 150), largestError(*data, 1000));
  state.counters["max_error"] = error;
}
// One iteration is enough: the result is the error, not the time, and each iteration already
// simulates 1150 frames on both sides.
BENCHMARK(BM_AccuracyAgainstReference)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_NaiveReference(benchmark::State& state) {
  engine::RefPtr<SkeletonData> data = readData();
  NaiveWorld naive = makeNaive();
  for (auto _ : state) updateNaive(naive, nullptr);
}
BENCHMARK(BM_NaiveReference)->Unit(benchmark::kMicrosecond);

// Where the time of an update goes: the world transforms alone, with the pose held (no
// trigonometry: each bone keeps the sine and cosine of an unchanged rotation) and with every
// rotation changed each frame.
void BM_WorldTransformsOnly(benchmark::State& state) {
  engine::RefPtr<SkeletonData> data = readData();
  auto characters = makeCharacters(*data);
  updateAll(characters);
  const bool turning = state.range(0) != 0;
  float turn = 0;
  for (auto _ : state) {
    turn += 0.01f;
    for (Character& c : characters) {
      if (turning) {
        // The rotation is set from the setup value plus a growing turn, bypassing the animation
        // state, so that no sine or cosine can be reused from the frame before.
        for (Bone& bone : c.skeleton->bones()) bone.rotation = bone.data().rotation + turn;
      }
      c.skeleton->updateWorldTransform();
    }
  }
}
BENCHMARK(BM_WorldTransformsOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A point (px, py) maps to (a * px + c * py + x, b * px + d * py + y).
struct Matrix {
  float a, b, c, d, x, y;
};

// The sines and cosines are taken once, from the setup pose, before the loop; only the products
// are timed.
void BM_FloorMatrixProducts(benchmark::State& state) {
  engine::RefPtr<SkeletonData> data = readData();
  std::vector<Matrix> local, world(kSkeletons * kBones);
  std::vector<int> parent;
  for (int k = 0; k < kSkeletons; ++k) {
    for (const BoneData& b : data->bones) {
      const float r = b.rotation * 3.14159265f / 180;
      local.push_back({std::cos(r) * b.scaleX, std::sin(r) * b.scaleX, -std::sin(r) * b.scaleY,
                       std::cos(r) * b.scaleY, b.x, b.y});
      // Parent indices are shifted to the shared array: bone 5 of skeleton 2 has parent 1, which
      // is entry 2 * 30 + 1 = 61.
      parent.push_back(b.parentIndex < 0 ? -1 : k * kBones + b.parentIndex);
    }
  }
  const Matrix identity{1, 0, 0, 1, 0, 0};
  for (auto _ : state) {
    for (std::size_t i = 0; i < world.size(); ++i) {
      // A parent stands before its children in the array, so its world matrix is already the one
      // of this pass.
      const Matrix& p = parent[i] < 0 ? identity : world[parent[i]];
      const Matrix& l = local[i];
      world[i] = {p.a * l.a + p.c * l.b, p.b * l.a + p.d * l.b, p.a * l.c + p.c * l.d,
                  p.b * l.c + p.d * l.d, p.a * l.x + p.c * l.y + p.x, p.b * l.x + p.d * l.y + p.y};
    }
    benchmark::DoNotOptimize(world.data());
    // Together with the line above, this makes the stored matrices count as read, so the compiler
    // can't drop the products.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FloorMatrixProducts)->Unit(benchmark::kMicrosecond);

// A cache of shared data by file name, as the game keeps one.
void BM_Load100ThroughCache(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "mibbo_bench_skeleton";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "walker.json") << skeletonJson();
  std::ofstream(folder / "walker.atlas") << kAtlas;
  const std::string json = (folder / "walker.json").string();
  const std::string atlas = (folder / "walker.atlas").string();
  long parses = 0;
  for (auto _ : state) {
    // The cache starts empty in each iteration, so one iteration is one read of the files and 99
    // hits, and parses_per_100_loads comes out as 1.
    std::map<std::string, engine::RefPtr<SkeletonData>> cache;
    for (int i = 0; i < 100; ++i) {
      // The lookup creates an empty entry for a new name; the test below fills it, and the comma
      // keeps the count under the same condition.
      auto& slot = cache[json];
      if (!slot) slot = SkeletonJson::readFiles(json, atlas, 1, nullptr), ++parses;
      std::unique_ptr<Skeleton> instance = std::make_unique<Skeleton>(*slot);
      benchmark::DoNotOptimize(instance.get());
    }
  }
  state.counters["parses_per_100_loads"] =
      static_cast<double>(parses) / static_cast<double>(state.iterations());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Load100ThroughCache)->Unit(benchmark::kMicrosecond);

void BM_ParseOnce(benchmark::State& state) {
  // The text and the atlas are made before the loop, so only reading is timed, along with
  // releasing the data that each iteration drops.
  const std::string text = skeletonJson();
  engine::RefPtr<Atlas> atlas = Atlas::read(kAtlas, "", nullptr);
  AtlasAttachmentLoader loader(*atlas);
  for (auto _ : state) benchmark::DoNotOptimize(SkeletonJson(loader).readSkeletonData(text).get());
}
BENCHMARK(BM_ParseOnce)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
