// The player record's JSON text: a record that loads must save and load back unchanged, and the
// fast writer used for every save must write exactly what the JSON document would.

#include "FuzzSupport.h"
#include "save/ClassObject.h"
#include "save/PlayerData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using Varnet::Save::ClassObject;
using Varnet::Save::PlayerData;

namespace {
constexpr std::string_view Target = "SaveRecordFuzz";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlayerData first;
    std::string error;
    if (!PlayerData::FromJsonText(text, first, error)) {
        Fuzz::Check(!error.empty(), Target, "a refused record gave no reason");
        return 0;
    }

    const std::string written = first.ToJsonText();
    Fuzz::Check(written == ClassObject::JsonText(first.ToJson()), Target,
                "the save text differs from the record's JSON document");

    PlayerData second;
    if (!PlayerData::FromJsonText(written, second, error))
        Fuzz::Fail(Target, "a record that loaded does not load back after saving: " + error);
    Fuzz::Check(second == first, Target, "the record changed across save and reload");
    Fuzz::Check(second.ToJsonText() == written, Target, "saving the reloaded record wrote other text");
    return 0;
}
