/*
 * Tests the audio layer without a sound device. The fixture writes silent WAV files under a
 * temporary resource root and installs a recording backend. Tests then drive one AudioSource and
 * read back from the backend which clip was played, when, and how loud. Time passes by stepping
 * frames of 1/60 s, so clip ends fall on predictable frames. The resource root, the backend and
 * the listener volume are global, which is why they are set up and put back around each test.
 */
#include "audio/WavWriter.h"
#include "platform/TempFolder.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavFile.h"
#include "platform/backends/null/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

// Clips under a temporary resource root, played through a fresh recording backend.
class AudioTest : public Testing::EngineFixture {
protected:
    // The base fixture comes first, then the resource root, which must be in place before a clip
    // is loaded. Click is 0.25 s in mono and Chest is 1 s in stereo, lengths that the frame counts
    // in the tests depend on.
    void SetUp() override {
        EngineFixture::SetUp();
        Resources::ResetForTesting();
        Resources::SetRoot(Folder.Path());
        std::filesystem::create_directories(Folder.Path() + "/Sounds");
        AudioTests::WriteWav(Folder.Path() + "/Sounds/Click.wav", 0.25);
        AudioTests::WriteWav(Folder.Path() + "/Sounds/Chest.wav", 1.0, 44100, 2);
        Backend = std::make_shared<NullAudioBackend>();
        AudioBackend::Set(Backend);
        AudioListener::SetVolume(1.0f);
        Source = GameObject::Create("Sound")->AddComponent<AudioSource>();
    }
    // Undoes the global settings before the base fixture is torn down, so that a lowered volume or
    // this test's backend does not carry over to the next one.
    void TearDown() override {
        AudioListener::SetVolume(1.0f);
        AudioBackend::Set(nullptr);
        Resources::ResetForTesting();
        EngineFixture::TearDown();
    }
    // Takes the bare name, without the extension: "Click" loads "Sounds/Click". A clip that is not
    // there comes back as null.
    std::shared_ptr<const AudioClip> Clip(const std::string& name) {
        return Resources::Load<AudioClip>("Sounds/" + name);
    }

    EngineTests::TempFolder Folder{"audio"};
    std::shared_ptr<NullAudioBackend> Backend;
    // Created anew in SetUp; the fixture does not delete it.
    AudioSource* Source = nullptr;
};

TEST_F(AudioTest, ClipsLoadByResourcePathWithTheirLength) {
    auto click = Clip("Click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->name(), "Click");
    // The tolerance is needed because 0.25 s at 22050 Hz is 5512.5 frames, which the writer cuts
    // to 5512, about 0.00002 s short.
    EXPECT_NEAR(click->length(), 0.25, 1e-4);
    auto chest = Clip("Chest");
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->channels(), 2);
    EXPECT_NEAR(chest->length(), 1.0, 1e-4);
    EXPECT_EQ(Clip("Missing"), nullptr);
    EXPECT_TRUE(Logged("Missing"));
}

TEST_F(AudioTest, EveryPlayIsRecordedInOrderWithTheVolumeHeard) {
    Source->SetVolume(0.8f);
    Frames(3);
    Source->PlayOneShot(Clip("Click"));
    // Lowered after the first play, whose record must still show the 0.8 heard when it started.
    AudioListener::SetVolume(0.5f);
    Frames(2);
    Source->PlayOneShot(Clip("Chest"), 0.5f);
    Source->SetClip(Clip("Click"));
    Source->Play();
    const auto& plays = Backend->plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].clip, "Click");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.8f);
    EXPECT_NEAR(plays[0].time, 3.0 / 60.0, 1e-9);
    EXPECT_EQ(plays[1].clip, "Chest");
    // Source volume times listener volume times the scale passed to PlayOneShot: 0.2.
    EXPECT_FLOAT_EQ(plays[1].volume, 0.8f * 0.5f * 0.5f);
    EXPECT_NEAR(plays[1].time, 5.0 / 60.0, 1e-9);
    EXPECT_EQ(plays[2].clip, "Click");
    // Play takes no scale, so 0.8 times the listener's 0.5 remains.
    EXPECT_FLOAT_EQ(plays[2].volume, 0.4f);
}

TEST_F(AudioTest, OneShotsOverlapAndEndWithTheirLength) {
    auto click = Clip("Click");
    Source->PlayOneShot(click);
    Frames(6); // 0.1 s
    Source->PlayOneShot(click);
    EXPECT_EQ(Backend->plays().size(), 2u);
    int first = Backend->plays()[0].voice, second = Backend->plays()[1].voice;
    EXPECT_TRUE(Backend->IsPlaying(first));
    EXPECT_TRUE(Backend->IsPlaying(second));
    // The first voice is now 16 frames old, past its 0.25 s, while the second has had 10 frames,
    // or 0.167 s.
    Frames(10); // 0.267 s: the first has ended
    EXPECT_FALSE(Backend->IsPlaying(first));
    EXPECT_TRUE(Backend->IsPlaying(second));
    EXPECT_TRUE(Source->isPlaying());
    // Brings the second voice to 20 frames, 0.333 s, so no voice is left and the source reports
    // silence.
    Frames(10);
    EXPECT_FALSE(Source->isPlaying());
}

TEST_F(AudioTest, PlayRestartsStopAndDisablingSilence) {
    Source->SetClip(Clip("Chest"));
    Source->SetLoop(true);
    Source->Play();
    Source->Play();
    ASSERT_EQ(Backend->plays().size(), 2u);
    EXPECT_FALSE(Backend->IsPlaying(Backend->plays()[0].voice)) << "Play restarts, it does not stack";
    // Two seconds, twice the length of the clip.
    Frames(120);
    EXPECT_TRUE(Source->isPlaying()) << "a loop outlives its clip";
    Source->Stop();
    EXPECT_FALSE(Source->isPlaying());

    Source->Play();
    Source->PlayOneShot(Clip("Click"));
    Source->gameObject()->SetActive(false);
    // Records 2 and 3 are the Play and the one-shot made after Stop; deactivating the object must
    // end both kinds of voice.
    EXPECT_FALSE(Backend->IsPlaying(Backend->plays()[2].voice));
    EXPECT_FALSE(Backend->IsPlaying(Backend->plays()[3].voice));
    Source->PlayOneShot(Clip("Click"));
    EXPECT_EQ(Backend->plays().size(), 4u) << "an inactive source plays nothing";
}

TEST_F(AudioTest, MuteAndVolumeChangesReachPlayingVoices) {
    Source->SetClip(Clip("Chest"));
    Source->Play();
    int voice = Backend->plays()[0].voice;
    Source->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(Backend->VoiceVolume(voice), 0.25f);
    AudioListener::SetVolume(0.5f);
    // The listener scales the source's volume: 0.25 times 0.5.
    EXPECT_FLOAT_EQ(Backend->VoiceVolume(voice), 0.125f);
    Source->SetMute(true);
    EXPECT_FLOAT_EQ(Backend->VoiceVolume(voice), 0.0f);
    // A volume above the range is clamped to 1, not stored as given.
    AudioListener::SetVolume(3.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST(WavFileTest, ReadsTheFormatAndRejectsWhatIsNotPcmWav) {
    EngineTests::TempFolder folder("wav");
    std::string good = folder.Path() + "/good.wav";
    AudioTests::WriteWav(good, 0.5, 8000, 2);
    WavFile::Info info;
    std::string error;
    ASSERT_TRUE(WavFile::ReadInfo(good, info, error)) << error;
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.frequency, 8000);
    EXPECT_EQ(info.bitsPerSample, 16);
    EXPECT_NEAR(info.length, 0.5, 1e-6);

    // A file that must be refused, with a word its error message has to contain.
    struct Bad {
        const char* name;
        std::string bytes;
        const char* reason;
    } bad[] = {
        {"text.wav", "hello, not audio", "RIFF"},
        {"nodata.wav", std::string("RIFF\x04\0\0\0WAVE", 12), "format"},
    };
    for (const Bad& b : bad) {
        std::string path = folder.Path() + "/" + b.name;
        // The stream is a temporary, so the file is closed before ReadInfo opens it. The second
        // case passes its length of 12 explicitly, because its zero bytes would otherwise end the
        // string early.
        std::ofstream(path, std::ios::binary) << b.bytes;
        EXPECT_FALSE(WavFile::ReadInfo(path, info, error)) << b.name;
        EXPECT_NE(error.find(b.reason), std::string::npos) << error;
    }
    EXPECT_FALSE(WavFile::ReadInfo(folder.Path() + "/missing.wav", info, error));
}

} // namespace
