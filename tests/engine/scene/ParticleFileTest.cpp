/*
 * Checks how particle systems are built from plist text, from single keys up to a system with a
 * texture. Small builders assemble the XML, readText() parses it and hands the dictionary to
 * ParticleFile::read(), and the first tests inspect the resulting config. base64() and gzip() then
 * produce the embedded-picture text that ParticleImageData::decode() has to undo. The fixture
 * tests write real files to a temporary folder and go through ParticleSystem::create(), with a GL
 * context open for the textures.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Plist.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ParticleFile.h"
#include "engine/scene/ParticleImageData.h"
#include "engine/scene/ParticleSystem.h"
#include "support/render/HeadlessGL.h"

namespace {

using namespace engine;
using mibbo::testing::TempFolder;

std::string plist(const std::string& entries) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n" + entries +
         "</dict></plist>\n";
}
std::string real(const std::string& key, double value) {
  return "<key>" + key + "</key><real>" + std::to_string(value) + "</real>\n";
}
std::string integer(const std::string& key, long value) {
  return "<key>" + key + "</key><integer>" + std::to_string(value) + "</integer>\n";
}
std::string text(const std::string& key, const std::string& value) {
  return "<key>" + key + "</key><string>" + value + "</string>\n";
}

// A parse failure is recorded but does not stop the test: read() then gets an empty dictionary, so
// the checks that follow see default values instead of touching an empty optional.
ParticleFileContent readText(const std::string& xml) {
  const auto dictionary = Plist::parseDictionary(xml);
  EXPECT_TRUE(dictionary);
  return ParticleFile::read(dictionary.value_or(PlistDictionary{}), "test");
}

TEST(ParticleFileTest, ReadsTheKeysOfADesignerExport) {
  const ParticleFileContent content = readText(plist(
      integer("maxParticles", 120) + real("duration", -1) + integer("emitterType", 0) +
      real("gravityx", 5) + real("gravityy", -80) + real("speed", 150) + real("speedVariance", 20) +
      real("angle", 90) + real("angleVariance", 15) + real("particleLifespan", 1.5) +
      real("particleLifespanVariance", 0.25) + real("startParticleSize", 32) + real("finishParticleSize", -1) +
      real("FinishParticleSizeVariance", 3) + real("startColorRed", 1) + real("startColorAlpha", 0.5) +
      real("startColorVarianceGreen", 0.25) + real("finishColorBlue", 0.75) + real("rotationStart", 10) +
      real("rotationEndVariance", 45) + real("sourcePositionx", 160) + real("sourcePositiony", 240) +
      real("sourcePositionVariancex", 7) + real("radialAcceleration", -30) + real("radialAccelVariance", 4) +
      real("tangentialAcceleration", 12) + real("tangentialAccelVariance", 2) + integer("blendFuncSource", 770) +
      integer("blendFuncDestination", 1) + text("textureFileName", "spark.png") + integer("positionType", 2)));
  const ParticleConfig& c = content.config;
  EXPECT_EQ(c.maxParticles, 120);
  // The file's -1 is a marker, not a length of time. finishParticleSize uses the same number to
  // tie the end size to the start size.
  EXPECT_EQ(c.duration, ParticleConfig::kDurationInfinity);
  EXPECT_EQ(c.mode, ParticleConfig::EmitterMode::Gravity);
  EXPECT_EQ(c.gravity, Vec2(5, -80));
  EXPECT_FLOAT_EQ(c.speedVariance, 20);
  EXPECT_FLOAT_EQ(c.angleVariance, 15);
  EXPECT_FLOAT_EQ(c.emissionRate(), 80);  // 120 particles over 1.5 s lives
  EXPECT_FLOAT_EQ(c.lifeVariance, 0.25f);
  EXPECT_EQ(c.endSize, ParticleConfig::kStartSizeEqualToEndSize);
  EXPECT_FLOAT_EQ(c.endSizeVariance, 3);
  // Each colour channel is a key of its own, and a channel left out reads as 0: only red and alpha
  // were given here.
  EXPECT_EQ(c.startColor, (Color4F{1, 0, 0, 0.5f}));
  EXPECT_EQ(c.startColorVariance, (Color4F{0, 0.25f, 0, 0}));
  EXPECT_EQ(c.endColor, (Color4F{0, 0, 0.75f, 0}));
  EXPECT_FLOAT_EQ(c.startSpin, 10);
  EXPECT_FLOAT_EQ(c.endSpinVariance, 45);
  EXPECT_EQ(c.sourcePositionVariance, Vec2(7, 0));
  EXPECT_FLOAT_EQ(c.radialAccelerationVariance, 4);
  EXPECT_FLOAT_EQ(c.tangentialAccelerationVariance, 2);
  EXPECT_EQ(c.blend, BlendFunc::additive());
  EXPECT_EQ(c.textureFileName, "spark.png");
  // The source position is returned beside the config, not in it; ParticleSystem::create() makes
  // it the node's position, as FindsThePictureBesideTheFile checks.
  EXPECT_EQ(content.sourcePosition, Vec2(160, 240));
  EXPECT_EQ(content.positionType, 2);
}

TEST(ParticleFileTest, RadiusModeKeys) {
  // The names change on the way: maxRadius becomes the start radius and minRadius the end radius,
  // so particles move inwards from 200 to 20.
  const ParticleConfig c = readText(plist(integer("emitterType", 1) + real("maxRadius", 200) +
                                          real("maxRadiusVariance", 10) + real("minRadius", 20) +
                                          real("minRadiusVariance", 5) + real("rotatePerSecond", 180) +
                                          real("rotatePerSecondVariance", 30))).config;
  EXPECT_EQ(c.mode, ParticleConfig::EmitterMode::Radius);
  EXPECT_FLOAT_EQ(c.startRadius, 200);
  EXPECT_FLOAT_EQ(c.startRadiusVariance, 10);
  EXPECT_FLOAT_EQ(c.endRadius, 20);
  EXPECT_FLOAT_EQ(c.endRadiusVariance, 5);
  EXPECT_FLOAT_EQ(c.rotatePerSecond, 180);
  EXPECT_FLOAT_EQ(c.rotatePerSecondVariance, 30);
}

TEST(ParticleFileTest, OutOfRangeValuesAreBroughtIntoRange) {
  struct Case { std::string entries; int maxParticles; float duration; BlendFunc blend; };
  // Particle counts are clamped to 0 .. kMaxParticles, and duration -7 becomes the endless -1.
  // Blend factors are accepted only as a pair: the unknown source 12345 also discards the
  // destination 1. Keys left out give 0 particles, an endless duration and straight alpha, so a
  // row lists only what it tests.
  const Case cases[] = {
      {integer("maxParticles", 5000000), ParticleFile::kMaxParticles, -1, BlendFunc::straightAlpha()},
      {integer("maxParticles", -4) + real("duration", -7), 0, -1, BlendFunc::straightAlpha()},
      {integer("blendFuncSource", 12345) + integer("blendFuncDestination", 1) + real("duration", 2), 0, 2,
       BlendFunc::straightAlpha()},
      {integer("blendFuncSource", 1) + integer("blendFuncDestination", 771), 0, -1, BlendFunc::premultiplied()},
  };
  for (const Case& c : cases) {
    const ParticleConfig config = readText(plist(c.entries)).config;
    EXPECT_EQ(config.maxParticles, c.maxParticles) << c.entries;
    EXPECT_EQ(config.duration, c.duration) << c.entries;
    EXPECT_EQ(config.blend, c.blend) << c.entries;
  }
}

// Packs three bytes into 24 bits and writes them as four six-bit digits. A short last group is
// padded: one leftover byte gives two digits and two equals signs, two bytes give three digits and
// one sign. The 11-byte picture below therefore becomes 16 characters ending in one sign.
std::string base64(const std::vector<std::uint8_t>& bytes) {
  const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = std::uint32_t(bytes[i]) << 16;
    if (n > 1) group |= std::uint32_t(bytes[i + 1]) << 8;
    if (n > 2) group |= bytes[i + 2];
    out += digits[(group >> 18) & 63];
    out += digits[(group >> 12) & 63];
    out += n > 1 ? digits[(group >> 6) & 63] : '=';
    out += n > 2 ? digits[group & 63] : '=';
  }
  return out;
}

std::vector<std::uint8_t> gzip(const std::vector<std::uint8_t>& bytes) {
  z_stream stream{};
  // Window bits of 15 plus 16 ask zlib for a gzip header and trailer instead of its own format.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // The buffer must hold the complete result, because deflate() is called just once with Z_FINISH
  // and no loop drains further output.
  std::vector<std::uint8_t> out(deflateBound(&stream, bytes.size()) + 32);
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

TEST(ParticleImageDataTest, DecodesBase64OfGzipZlibOrPlainBytes) {
  const std::vector<std::uint8_t> picture{0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7};
  const std::vector<std::uint8_t> zipped = gzip(picture);
  EXPECT_EQ(ParticleImageData::decode(base64(zipped)), picture);
  EXPECT_EQ(ParticleImageData::decode(base64(picture)), picture);
  std::string wrapped = base64(zipped);
  wrapped.insert(8, "\n  ");
  EXPECT_EQ(ParticleImageData::decode(wrapped), picture) << "line breaks are skipped";

  // A gzip trailer is 8 bytes, so dropping 12 also removes the last 4 bytes of compressed data and
  // the stream never reaches its end.
  std::vector<std::uint8_t> cut(zipped.begin(), zipped.end() - 12);
  // In turn: a character outside the alphabet, digits after the padding, a lone digit with too few
  // bits for a byte, a truncated stream, and no data.
  for (const std::string& broken : {std::string("ab$c"), std::string("QQ==QQ"), std::string("Q"), base64(cut),
                                    std::string("")}) {
    EXPECT_FALSE(ParticleImageData::decode(broken)) << broken;
  }
}

// SetUp() asserts the context, so a failed open skips the test body. TearDown() empties the
// engine's caches so that textures loaded by one test do not reach the next.
class ParticleFileSystemTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(GLContext::open(), nullptr); }
  void TearDown() override { Runtime::releaseCaches(); }
  std::string write(const std::string& name, const std::string& content) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before its path is used.
    std::ofstream(folder_.file(name)) << content;
    return folder_.file(name);
  }
  static std::vector<std::uint8_t> pngBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  TempFolder folder_;
};

TEST_F(ParticleFileSystemTest, FindsThePictureBesideTheFile) {
  ASSERT_TRUE(mibbo::testing::solidImage(8, 4, {255, 255, 255, 255}).saveToFile(folder_.file("spark.png")));
  ParticleSystem* system = ParticleSystem::create(
      write("fire.plist", plist(integer("maxParticles", 10) + real("particleLifespan", 1) +
                                real("sourcePositionx", 30) + text("textureFileName", "spark.png"))));
  ASSERT_NE(system, nullptr);
  ASSERT_NE(system->getTexture(), nullptr);
  EXPECT_EQ(system->getTexture()->pixelsWide(), 8);
  EXPECT_EQ(system->getPosition(), Vec2(30, 0));
}

TEST_F(ParticleFileSystemTest, ReadsAnEmbeddedPicture) {
  ASSERT_TRUE(mibbo::testing::solidImage(6, 5, {255, 0, 0, 255}).saveToFile(folder_.file("tmp.png")));
  // The named file does not exist, so the 6 x 5 texture can come only from the embedded bytes:
  // PNG, then gzip, then base64.
  const std::string data = base64(gzip(pngBytes(folder_.file("tmp.png"))));
  ParticleSystem* system = ParticleSystem::create(write(
      "embedded.plist", plist(integer("maxParticles", 10) + text("textureFileName", "not-there.png") +
                              text("textureImageData", data))));
  ASSERT_NE(system, nullptr);
  ASSERT_NE(system->getTexture(), nullptr);
  EXPECT_EQ(system->getTexture()->pixelsWide(), 6);
  EXPECT_EQ(system->getTexture()->pixelsHigh(), 5);
}

TEST_F(ParticleFileSystemTest, WithoutAPictureTheSystemStillRuns) {
  // Three ways to have no picture: a missing file, undecodable embedded data with an empty name,
  // and no keys at all.
  for (const std::string& entries : {text("textureFileName", "missing.png"),
                                     text("textureFileName", "") + text("textureImageData", "!!not base64"),
                                     std::string()}) {
    ParticleSystem* system = ParticleSystem::create(
        write("bare.plist", plist(integer("maxParticles", 10) + real("particleLifespan", 1) + entries)));
    ASSERT_NE(system, nullptr) << entries;
    EXPECT_EQ(system->getTexture(), nullptr);
    // 10 particles over 1 s lives are 10 births a second, so half a second gives about 5.
    system->update(0.5f);
    EXPECT_GT(system->getParticleCount(), 0u);
  }
}

TEST_F(ParticleFileSystemTest, MissingOrBrokenFileGivesNoSystem) {
  EXPECT_EQ(ParticleSystem::create(folder_.file("none.plist")), nullptr);
  // The dictionary is not closed and its key has no value, so parsing fails and creation gives
  // null rather than a half-filled system.
  EXPECT_EQ(ParticleSystem::create(write("broken.plist", "<plist><dict><key>a</key>")), nullptr);
}

}  // namespace
