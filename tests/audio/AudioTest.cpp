/*
 * Follows a sound from JSON recipe to playing voice, one stage per group of tests: rendering a
 * recipe to samples, writing samples as WAV, caching clips by name, mixing voices, and the audio
 * service that puts these on game time. Inputs are built in memory or read from the fixtures and
 * the shipped sounds folder. The service is created without a device, with a driver name SDL does
 * not know, or with SDL's dummy driver, so no sound hardware is needed. The tests hand game time
 * to update() themselves, in rising order, instead of waiting for it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/WavFile.h"
#include "support/LogCapture.h"

namespace rwd {
namespace {

const std::string kFixtures = RWD_TEST_DIR "/fixtures";

// A flat clip gives the same mix at any position, so an expected value is just sample times volume
// for as long as the voice lasts.
std::shared_ptr<const SoundClip> constantClip(std::size_t n, float value) {
  auto c = std::make_shared<SoundClip>();
  c->name = "const";
  c->samples.assign(n, value);
  return c;
}

// Every recipe the game ships renders audible and below full scale: nothing is clipped, so a
// recipe whose layers sum past 0 dBFS is caught here rather than heard as distortion.
TEST(SoundRecipe, GameRecipesRenderAudibleAndBelowFullScale) {
  int recipes = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::string(RWD_TEST_DIR) + "/../../assets/sounds")) {
    if (e.path().extension() != ".json") continue;
    SCOPED_TRACE(e.path().filename().string());
    ++recipes;
    std::string error;
    auto clip = SoundRecipe::load(e.path().string(), error);
    // Must be an ASSERT: the lines below dereference the clip, and a failed load returns null.
    ASSERT_TRUE(clip) << error;
    ASSERT_FALSE(clip->samples.empty());
    const float peak = WavFile::peak(*clip);
    EXPECT_LT(peak, 0.995f);  // about -0.05 dBFS: the recipe's clip to -1..1 never bites
    EXPECT_GT(peak, 0.05f);
  }
  // Without a count, a folder holding no recipes would pass, because the loop would have checked
  // nothing.
  EXPECT_GE(recipes, 7);
}

// A WAV file holds the clip as 16-bit mono PCM behind a 44-byte header.
TEST(WavFile, WritesTheClipAsSixteenBitMonoPcm) {
  SoundClip clip;
  clip.samples = {0.f, 0.5f, -1.f, 2.f};  // out of range is written as full scale
  const std::string path = ::testing::TempDir() + "/rwd-wav-test.wav";
  std::string error;
  ASSERT_TRUE(WavFile::write(path, clip, error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Four samples of two bytes each after the header. Stopping here on a wrong size keeps the fixed
  // offsets below, up to byte 51, inside the buffer.
  ASSERT_EQ(b.size(), 44u + 8u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  // Low byte first. The cast brings the sign back: -32767 is stored as 01 80, which reads as 32769
  // and becomes -32767 in 16 bits.
  auto at16 = [&](std::size_t i) { return static_cast<std::int16_t>(b[i] | (b[i + 1] << 8)); };
  EXPECT_EQ(at16(22), 1);   // channels
  EXPECT_EQ(at16(34), 16);  // bits per sample
  EXPECT_EQ(at16(44), 0);
  EXPECT_EQ(at16(46), 16384);  // 0.5 of 32767, rounded
  EXPECT_EQ(at16(48), -32767);
  EXPECT_EQ(at16(50), 32767);
  // The peak is taken from the clip's own samples, not from the clamped values that went to the
  // file, so it is 2 and not 1.
  EXPECT_FLOAT_EQ(WavFile::peak(clip), 2.f);
  EXPECT_FALSE(WavFile::write(::testing::TempDir() + "/no/such/folder/x.wav", clip, error));
  EXPECT_NE(error.find("cannot be written"), std::string::npos);
  std::remove(path.c_str());
}

// Messages are compared whole, so the path to the field, the wording and the printed range are all
// fixed by these cases.
TEST(SoundRecipe, BadRecipesNameTheField) {
  struct Case {
    const char* json;
    const char* error;
  };
  // The limit on total sound counts a layer without a length from its start to the clip's end: 30
  // + (30 - 10) = 50 s in the first such case, 30 + 10 + 0.5 = 40.5 s in the second.
  const Case cases[] = {
      {R"([1])", "(top level): expected an object"},
      {R"({"layers":[{"wave":"sine"}]})", "duration: missing"},
      {R"({"duration":0,"layers":[{"wave":"sine"}]})", "duration: 0 is outside 0.001..30"},
      {R"({"duration":1e9,"layers":[{"wave":"sine"}]})", "duration: 1e+09 is outside 0.001..30"},
      {R"({"duration":1,"layers":[]})", "layers: expected a non-empty array"},
      {R"({"duration":1,"layers":[{"wave":"sine"}],"gian":1})", "gian: unknown field"},
      {R"({"duration":1,"layers":[{"freq":3}]})", "layers/0/wave: missing"},
      {R"({"duration":1,"layers":[{"wave":"sine"},{"wave":"sinus"}]})",
       "layers/1/wave: expected \"sine\", \"square\", \"saw\", \"triangle\" or \"noise\""},
      {R"({"duration":1,"layers":[{"wave":"sine","freq":"high"}]})", "layers/0/freq: expected a number"},
      {R"({"duration":1,"layers":[{"wave":"sine","freq":30000}]})", "layers/0/freq: 30000 is outside 0..22050"},
      {R"({"duration":1,"layers":[{"wave":"sine","sustain":-1}]})", "layers/0/sustain: -1 is outside 0..1"},
      {R"({"duration":1,"layers":[7]})", "layers/0: expected an object"},
      // Rendering time follows the sound all layers ask for together: 40 s of it at most.
      {R"({"duration":30,"layers":[{"wave":"sine"},{"wave":"noise","start":10}]})",
       "layers: 50 s of sound in all layers together, at most 40"},
      {R"({"duration":30,"loop":true,"layers":[{"wave":"sine"},{"wave":"saw","length":10},{"wave":"noise","length":0.5}]})",
       "layers: 40.5 s of sound in all layers together, at most 40"},
  };
  // These 65 layers of 30 s also break the 40 s limit by far, yet the error names the layer count,
  // so the count has to be checked before the durations.
  nlohmann::json tooMany = nlohmann::json::parse(R"({"duration":30,"layers":[]})");
  for (int i = 0; i < 65; ++i) tooMany["layers"].push_back({{"wave", "noise"}});
  std::string tooManyError;
  EXPECT_FALSE(SoundRecipe::render(tooMany, tooManyError));
  EXPECT_EQ(tooManyError, "layers: 65 layers, at most 64");
  for (auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(SoundRecipe::render(nlohmann::json::parse(c.json), error));
    EXPECT_EQ(error, c.error);
  }
  // At the limit: rendered.
  std::string error;
  // 30 + 10 is exactly 40 s, so the limit itself is still allowed.
  EXPECT_TRUE(SoundRecipe::render(
      nlohmann::json::parse(R"({"duration":30,"loop":true,"layers":[{"wave":"sine"},{"wave":"saw","length":10}]})"), error))
      << error;
}

TEST(SoundRecipe, LayerStartLengthAndEnvelopePlaceTheSound) {
  std::string error;
  auto clip = SoundRecipe::render(nlohmann::json::parse(R"({"duration":1,"layers":[
      {"wave":"square","freq":100,"start":0.5,"length":0.25,"attack":0,"release":0}]})"),
                                  error);
  ASSERT_TRUE(clip) << error;
  // One second at 44100 samples. The layer starts at 0.5 s, sample 22050, and lasts 11025 samples,
  // so 22049 is the last silent one before it and 33076 lies just past its end. With no attack or
  // release the square is at full level in between.
  ASSERT_EQ(clip->samples.size(), 44100u);
  EXPECT_EQ(clip->samples[22049], 0.f);
  EXPECT_EQ(std::abs(clip->samples[22050 + 10]), 1.f);
  EXPECT_EQ(clip->samples[22050 + 11025 + 1], 0.f);
}

TEST(SoundRecipe, LoopRecipeRunsOnAcrossItsSeam) {
  // A filtered saw: rendered plainly its filter starts from rest, which clicks at every wrap.
  auto recipe = nlohmann::json::parse(R"({"duration":0.5,"layers":[
      {"wave":"saw","freq":100,"lowpass":300,"attack":0,"release":0},
      {"wave":"sine","freq":50,"start":0.1,"length":0.2}]})");
  // Returns the step from the last sample back to the first, which is what a loop plays at its
  // wrap, and stores the largest step between neighbours inside the clip in innerMax as the
  // measure of a normal step.
  auto seamJump = [](const SoundClip& c, float& innerMax) {
    innerMax = 0.f;
    for (std::size_t i = 1; i < c.samples.size(); ++i) innerMax = std::max(innerMax, std::abs(c.samples[i] - c.samples[i - 1]));
    return std::abs(c.samples.front() - c.samples.back());
  };
  std::string error;
  float inner = 0.f;
  auto plain = SoundRecipe::render(recipe, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_GT(seamJump(*plain, inner), 3 * inner);
  recipe["loop"] = true;
  auto looped = SoundRecipe::render(recipe, error);
  ASSERT_TRUE(looped) << error;
  ASSERT_EQ(looped->samples.size(), plain->samples.size());
  EXPECT_LE(seamJump(*looped, inner), inner * 1.01f);
  // The partial layer keeps its place inside the loop.
  EXPECT_NEAR(looped->samples[8820], plain->samples[8820], 0.05f);
}

TEST(SoundBank, BrokenOrMissingRecipeLogsOnceWithFileAndFieldAndStaysSilent) {
  struct Case {
    const char* clip;
    const char* line;
  };
  // The name with "../" leads to a fixture that does exist, so it has to be refused for its form,
  // not because a file is absent.
  const Case cases[] = {
      {"typo", "sound recipe " RWD_TEST_DIR "/fixtures/sounds/typo.json: layers/0/frq: unknown field"},
      {"cut", "sound recipe " RWD_TEST_DIR "/fixtures/sounds/cut.json: not valid JSON"},
      {"nothere", "sound recipe " RWD_TEST_DIR "/fixtures/sounds/nothere.json: cannot open the file"},
      {"../sounds/tone", "sound recipe: clip name \"../sounds/tone\" is not a plain file name"},
      {"", "sound recipe: clip name \"\" is not a plain file name"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.clip);
    LogCapture log;
    SoundBank bank(kFixtures);
    EXPECT_FALSE(bank.get(c.clip));
    // Asking again must fail the same way without a second line, so the bank has to remember
    // failures as well as clips.
    EXPECT_FALSE(bank.get(c.clip));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], c.line);
  }
  SoundBank bank(kFixtures);
  auto a = bank.get("tone");
  ASSERT_TRUE(a);
  // Compares pointers: both calls hand out the same clip object.
  EXPECT_EQ(a, bank.get("tone"));  // rendered once, then cached
}

TEST(Mixer, MasterVolumeZeroSilencesTheMixAndOneRestoresIt) {
  Mixer m;
  ASSERT_TRUE(m.add(1, constantClip(1000, 0.5f), true, 1.f));
  ASSERT_TRUE(m.add(2, constantClip(1000, 0.25f), false, 0.5f));
  // Filled with 9 so that a mix which left the buffer alone, or added to it, could not pass as
  // silence.
  std::vector<float> out(64 * 2, 9.f);
  m.setMasterVolume(0.f);
  m.mix(out.data(), 64, 2);
  for (float s : out) ASSERT_EQ(s, 0.f);
  m.setMasterVolume(1.f);
  m.mix(out.data(), 64, 2);
  for (float s : out) ASSERT_FLOAT_EQ(s, 0.5f + 0.125f);
  m.setMasterVolume(std::nanf(""));
  EXPECT_EQ(m.masterVolume(), 0.f);
}

TEST(Mixer, LoopWrapsOneShotEndsStopSilencesAndSumIsClipped) {
  Mixer m;
  auto clip = std::make_shared<SoundClip>();
  clip->samples = {0.1f, 0.2f, 0.3f};
  ASSERT_TRUE(m.add(1, clip, true, 1.f));
  ASSERT_TRUE(m.add(2, clip, false, 1.f));
  std::vector<float> out(7);
  m.mix(out.data(), 7, 1);
  // Both voices sound for three frames, giving doubled samples. Then the one-shot is over and the
  // loop goes on alone from its first sample.
  const float expect[] = {0.2f, 0.4f, 0.6f, 0.1f, 0.2f, 0.3f, 0.1f};
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(out[i], expect[i]) << i;
  EXPECT_TRUE(m.playing(1));
  EXPECT_FALSE(m.playing(2));
  m.stop(1);
  m.mix(out.data(), 7, 1);
  for (float s : out) EXPECT_EQ(s, 0.f);
  // Voice 2 ran out and voice 1 was stopped; reaping leaves neither in the count.
  m.reap();
  EXPECT_EQ(m.activeVoices(), 0);

  ASSERT_TRUE(m.add(3, constantClip(10, 0.8f), false, 1.f));
  ASSERT_TRUE(m.add(4, constantClip(10, 0.8f), false, 1.f));
  m.mix(out.data(), 2, 1);
  // 0.8 + 0.8 = 1.6, held at full scale.
  EXPECT_EQ(out[0], 1.f);
}

// A voice's pitch is its playback rate: between samples the mix interpolates, a faster voice
// ends sooner (also when moved on without a device), and volume and pitch change as it plays.
TEST(Mixer, PitchAndVolumeChangeAPlayingVoice) {
  auto ramp = std::make_shared<SoundClip>();
  // Sample i is 0.1 * i, so an output value tells which position was read.
  for (int i = 0; i < 8; ++i) ramp->samples.push_back(0.1f * i);
  Mixer m;
  ASSERT_TRUE(m.add(1, ramp, false, 1.f));
  // Half volume, half rate: positions 0, 0.5, 1 and 1.5 read 0, 0.05, 0.1 and 0.15, then halved.
  // The voice is left at position 2.
  m.adjust(1, 0.5f, 0.5f);
  std::vector<float> out(4);
  m.mix(out.data(), 4, 1);
  const float slow[] = {0.f, 0.025f, 0.05f, 0.075f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], slow[i], 1e-6f) << i;
  m.adjust(1, 1.f, 2.f);  // from sample 2 on, every other sample
  m.mix(out.data(), 4, 1);
  // Positions 2, 4 and 6 are read; the next, 8, is past the eight samples, so the last frame is
  // silent and the voice has ended.
  const float fast[] = {0.2f, 0.4f, 0.6f, 0.f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], fast[i], 1e-6f) << i;
  EXPECT_FALSE(m.playing(1));

  ASSERT_TRUE(m.add(2, ramp, false, 1.f));
  m.adjust(2, 1.f, std::nanf(""));  // no rate at all is the rendered one
  // At the rendered rate this reaches sample 7, the last one, so the voice still plays.
  m.advance(7);
  EXPECT_TRUE(m.playing(2));
  m.adjust(2, -3.f, 100.f);  // clamped: silent and four times as fast
  m.mix(out.data(), 1, 1);
  EXPECT_EQ(out[0], 0.f);
  m.advance(1);
  EXPECT_FALSE(m.playing(2));

  // A looping voice at an uneven rate wraps without leaving the clip.
  ASSERT_TRUE(m.add(3, ramp, true, 1.f));
  m.adjust(3, 1.f, 3.f);
  std::vector<float> many(50);
  // 50 frames at rate 3 cover 150 samples of an eight-sample clip, so the position wraps many
  // times and rarely lands on the first sample.
  m.mix(many.data(), 50, 1);
  for (float x : many) {
    ASSERT_GE(x, 0.f);
    ASSERT_LE(x, 0.7f + 1e-6f);
  }
  EXPECT_TRUE(m.playing(3));
}

TEST(Mixer, RefusesVoicesBeyondTheLimit) {
  Mixer m;
  auto clip = constantClip(10, 0.f);
  // The voices loop so that none ends by itself and gives up its place.
  for (int i = 1; i <= Mixer::kMaxVoices; ++i) ASSERT_TRUE(m.add(i, clip, true, 1.f));
  EXPECT_FALSE(m.add(99, clip, true, 1.f));
  m.stop(5);
  m.reap();
  EXPECT_TRUE(m.add(99, clip, true, 1.f));
}

TEST(Audio, WithoutDeviceItLogsOneLineAndStillKeepsGameTime) {
  LogCapture log;
  auto audio = createAudio(false, kFixtures);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_FALSE(audio->hasDevice());
  audio->update(0.0);

  // Delayed start counts game time: not yet at 11.99 s, playing at 12 s.
  int h = audio->play("tone", false, 1.f, 12.0);
  // Real handles are above 0, since 0 stands for a sound that could not be played.
  ASSERT_GT(h, 0);
  audio->update(11.99);
  EXPECT_FALSE(audio->isPlaying(h));
  EXPECT_TRUE(audio->isScheduled(h));
  audio->update(12.0);
  EXPECT_TRUE(audio->isPlaying(h));
  EXPECT_FALSE(audio->isScheduled(h));
  // A one-second clip ends after a second of game time.
  audio->update(12.9);
  EXPECT_TRUE(audio->isPlaying(h));
  audio->update(13.01);
  EXPECT_FALSE(audio->isPlaying(h));

  int loop = audio->play("tone", true, 1.f);
  // Nearly seven seconds on, a one-second clip can still be playing because it loops.
  audio->update(20.0);
  EXPECT_TRUE(audio->isPlaying(loop));
  audio->stop(loop);
  EXPECT_FALSE(audio->isPlaying(loop));
  audio->stop(loop);  // stopping twice does nothing

  int waiting = audio->play("tone", false, 1.f, 25.0);
  // Stopped while still waiting, so the handle must not turn into a playing one once the clock
  // passes 25 s.
  audio->stop(waiting);
  audio->update(30.0);
  EXPECT_FALSE(audio->isPlaying(waiting));

  audio->setMasterVolume(0.f);
  EXPECT_EQ(audio->masterVolume(), 0.f);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(Audio, BrokenClipGivesSilentHandle) {
  auto audio = createAudio(false, kFixtures);
  int h = audio->play("typo", true, 1.f);
  EXPECT_EQ(h, 0);
  // Handle 0 can be queried and stopped like any other, so callers need no check for a broken
  // clip.
  EXPECT_FALSE(audio->isPlaying(h));
  audio->stop(h);
}

TEST(Audio, UnavailableDriverFallsBackToSilenceWithOneLine) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  auto audio = createAudio(true, kFixtures);
  ::unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(audio->hasDevice());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("the game plays without sound"), std::string::npos);
  EXPECT_EQ(log.levels[0], rwd::LogLevel::Warning);
  // Without a device the service still tracks the sound, so game code sees the same playing state.
  int h = audio->play("tone", false, 1.f);
  EXPECT_TRUE(audio->isPlaying(h));
}

TEST(Audio, DummyDeviceMixesOnItsThread) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = createAudio(true, kFixtures);
  ::unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(audio->hasDevice());
  int h = audio->play("tone", true, 1.f);
  // The loop passes 3.3 s of game time without waiting for it, and changes the master volume
  // midway while the device is open.
  for (int i = 0; i < 200; ++i) {
    audio->update(i / 60.0);
    if (i == 100) audio->setMasterVolume(0.f);
  }
  EXPECT_TRUE(audio->isPlaying(h));
  audio->stop(h);
  audio->update(4.0);
  EXPECT_FALSE(audio->isPlaying(h));
}

}  // namespace
}  // namespace rwd
