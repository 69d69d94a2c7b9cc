#include "services/SoundPreference.h"

#include "platform/core/Debug.h"
#include "platform/core/LogText.h"
#include "platform/resources/PlayerPrefs.h"
#include "save/PrefConsts.h"

#include <limits>

namespace Varnet::Services {

namespace {
constexpr const char* Key = Save::PrefConsts::IS_SOUND;

// What the key holds, for the warning: the number, the text quoted, or what kind it is not.
std::string Describe(int number) {
    if (number != std::numeric_limits<int>::min()) return std::to_string(number);
    const std::string none = "\x01";
    const std::string text = Engine::PlayerPrefs::GetString(Key, none);
    if (text == none) return "a value that is no whole number";
    return "'" + Engine::LogText::Excerpt(text) + "'";
}
} // namespace

bool SoundPreference::Read() {
    if (!Engine::PlayerPrefs::HasKey(Key)) return true;
    // A key of another type reads as the sentinel; so does the one number nobody writes.
    const int value = Engine::PlayerPrefs::GetInt(Key, std::numeric_limits<int>::min());
    if (value == 0) return false;
    if (value == 1) return true;
    const std::string seen = Describe(value);
    if (_Reported.Get() != seen) {
        _Reported = seen;
        Engine::Debug::LogWarning(std::string("<Varnet.Services.SoundPreference>: '") + Key + "' holds " +
                                  seen + ", which is neither 0 nor 1; the sound stays on");
    }
    return true;
}

void SoundPreference::Write(bool on) {
    Engine::PlayerPrefs::SetInt(Key, on ? 1 : 0);
}

void SoundPreference::ResetWarningForTesting() {
    _Reported = std::nullopt;
}

} // namespace Varnet::Services
