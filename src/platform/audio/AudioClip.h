#pragma once

#include <memory>
#include <string>

namespace Engine {

// A sound loaded by a backend from a WAV file: its name (the file's stem, "Click" for
// "Sounds/Click"), its length, and whatever the backend keeps to play it. Immutable and shared by
// every source that plays it. Load it with Resources::Load<AudioClip>("Sounds/Click").
class AudioClip {
public:
    AudioClip(std::string name, double length, int frequency, int channels,
              std::shared_ptr<const void> backendData = {});

    const std::string& name() const { return _name; }
    double length() const { return _length; } // seconds
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    const std::shared_ptr<const void>& backendData() const { return _backendData; }

    // Makes Resources::Load<AudioClip> read WAV files through the current backend. The backend
    // does it when set; call again after Resources::ResetForTesting.
    static void RegisterLoader();

private:
    std::string _name;
    double _length;
    int _frequency;
    int _channels;
    std::shared_ptr<const void> _backendData;
};

} // namespace Engine
