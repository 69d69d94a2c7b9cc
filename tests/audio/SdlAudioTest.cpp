/*
 * Runs the SDL audio backend against the real mixer with a driver that makes no sound. The fixture
 * supplies an already opened backend, a short stereo clip and a log capture. Tests of deferred
 * opening drop that backend and build their own with Create, which stays closed until a sound is
 * played. Voices are positive numbers, and 0 means that nothing was started. The last test swaps
 * the library loader, which is global, and has to put it back.
 */
#include "platform/backends/sdl/SdlAudio.h"
#include "audio/WavWriter.h"
#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/audio/AudioClip.h"
#include "platform/backends/sdl/MixerLibrary.h"
#include "platform/core/SharedLibrary.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace Engine;

namespace {

// SDL_mixer on SDL's dummy driver: a real mixer with no sound card, as on CI.
class SdlAudioTest : public ::testing::Test {
protected:
    // The variable must be set before Open, since SDL looks at it when it starts audio. The skip
    // returns from SetUp, so no file is written and the test body does not run; TearDown still
    // does, and resetting an empty pointer is harmless.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio = Sdl::SdlAudio::Open(2);
        if (!Audio) GTEST_SKIP() << "SDL could not open even the dummy audio driver";
        AudioTests::WriteWav(Folder.Path() + "/Pop.wav", 0.5, 44100, 2);
    }
    // Releases the backend while the temporary folder and the log capture still exist.
    void TearDown() override { Audio.reset(); }

    EngineTests::LogCapture Log;
    EngineTests::TempFolder Folder{"sdl-audio"};
    std::shared_ptr<Sdl::SdlAudio> Audio;
};

TEST_F(SdlAudioTest, OneShotsOverlapOnChannelsOfTheirOwn) {
    std::string error;
    auto clip = Audio->LoadClip(Folder.Path() + "/Pop.wav", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->name(), "Pop");
    EXPECT_NEAR(clip->length(), 0.5, 0.01);
    // One more sound than the 2 passed to Open, so the third needs the mixer to grow.
    int voices[3];
    for (int& v : voices)
        v = Audio->Play(clip, 0.5f, false);
    for (int v : voices) {
        EXPECT_GT(v, 0);
        EXPECT_TRUE(Audio->IsPlaying(v));
    }
    EXPECT_GE(Audio->channelCount(), 3) << "a busy mixer grows instead of dropping the sound";
    Audio->Stop(voices[1]);
    EXPECT_FALSE(Audio->IsPlaying(voices[1]));
    EXPECT_TRUE(Audio->IsPlaying(voices[0]));
    // A number that was not handed out counts as not playing.
    EXPECT_FALSE(Audio->IsPlaying(12345));
}

TEST_F(SdlAudioTest, ABadFileIsAnErrorNotACrash) {
    std::string error;
    EXPECT_EQ(Audio->LoadClip(Folder.Path() + "/none.wav", error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Audio->Play(nullptr, 1, false), 0);
}

TEST_F(SdlAudioTest, NothingOpensBeforeTheFirstSound) {
    // Lets go of the fixture's open backend first, so the one under test starts out closed.
    Audio.reset();
    auto audio = Sdl::SdlAudio::Create(2);
    // A volume set before there is a device must be accepted without opening one.
    audio->SetListenerVolume(0.5f);
    std::string error;
    auto clip = audio->LoadClip(Folder.Path() + "/Pop.wav", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_NEAR(clip->length(), 0.5, 0.01) << "the length comes from the header";
    EXPECT_EQ(audio->state(), Sdl::SdlAudio::State::Closed) << "loading a clip opens no device";
    EXPECT_FALSE(audio->IsPlaying(1));
    const int voice = audio->Play(clip, 1.0f, false);
    EXPECT_EQ(audio->state(), Sdl::SdlAudio::State::Open);
    EXPECT_GT(voice, 0);
    EXPECT_TRUE(audio->IsPlaying(voice));
    EXPECT_EQ(Log.Errors(), 0u) << Log.All();
}

TEST_F(SdlAudioTest, ABadFileFoundOnlyAtItsFirstPlayIsSilent) {
    // A header that reads as PCM over samples the mixer refuses: one log line, no voice.
    Audio.reset();
    auto audio = Sdl::SdlAudio::Create(2);
    std::string error;
    auto clip = audio->LoadClip(Folder.Path() + "/Pop.wav", error);
    ASSERT_NE(clip, nullptr) << error;
    // LoadClip has already read the header, so removing the file now moves the failure to the
    // first Play.
    std::filesystem::remove(Folder.Path() + "/Pop.wav");
    EXPECT_EQ(audio->Play(clip, 1.0f, false), 0);
    // The second attempt fails the same way but adds no log line, hence the single error expected
    // below.
    EXPECT_EQ(audio->Play(clip, 1.0f, false), 0);
    EXPECT_EQ(Log.Errors(), 1u) << Log.All();
}

#if !defined(__EMSCRIPTEN__)
// Without SDL_mixer (or without a device) the sounds are silent but still take their time, so
// the game's "is it still playing" answers stay those of a run with sound.
TEST_F(SdlAudioTest, WithoutTheMixerPlaysAreTimedAndSilent) {
    Audio.reset();
    // Makes every library load fail with a fixed reason.
    SharedLibrary::SetLoaderForTesting({[](const char*, std::string& why) {
                                            why = "cannot open shared object file";
                                            return static_cast<void*>(nullptr);
                                        },
                                        nullptr});
    // Drops what the mixer library remembers from SetUp, so the next use goes through the failing
    // loader.
    Sdl::MixerLibrary::ResetForTesting();
    auto audio = Sdl::SdlAudio::Create(2);
    std::string error;
    auto clip = audio->LoadClip(Folder.Path() + "/Pop.wav", error);
    const int voice = audio->Play(clip, 1.0f, false);
    // Restored before the first check. Nothing between installing the stub and this line can leave
    // the test through an assertion.
    SharedLibrary::SetLoaderForTesting({});
    Sdl::MixerLibrary::ResetForTesting();

    EXPECT_EQ(audio->state(), Sdl::SdlAudio::State::Failed);
    EXPECT_GT(voice, 0);
    // The clip lasts half a second, so right after Play it still counts as playing although
    // nothing is heard.
    EXPECT_TRUE(audio->IsPlaying(voice));
    EXPECT_EQ(Log.Errors(), 1u) << Log.All();
    EXPECT_NE(Log.All().find("SDL_mixer could not be loaded"), std::string::npos) << Log.All();
    audio->Stop(voice);
    EXPECT_FALSE(audio->IsPlaying(voice));
    EXPECT_EQ(Sdl::SdlAudio::Open(2)->state(), Sdl::SdlAudio::State::Open) << "the real mixer is back";
}
#endif

} // namespace
