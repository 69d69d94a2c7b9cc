#include "platform/backends/sdl/SdlAudio.h"
#include "audio/WavWriter.h"
#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/audio/AudioClip.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;

namespace {

// SDL_mixer on SDL's dummy driver: a real mixer with no sound card, as on CI.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio = Sdl::SdlAudio::Open(2);
        if (!Audio) GTEST_SKIP() << "SDL could not open even the dummy audio driver";
        AudioTests::WriteWav(Folder.Path() + "/Pop.wav", 0.5, 44100, 2);
    }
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
    EXPECT_FALSE(Audio->IsPlaying(12345));
}

TEST_F(SdlAudioTest, ABadFileIsAnErrorNotACrash) {
    std::string error;
    EXPECT_EQ(Audio->LoadClip(Folder.Path() + "/none.wav", error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Audio->Play(nullptr, 1, false), 0);
}

} // namespace
