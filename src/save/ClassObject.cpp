/*
 * Turns a record's JSON into text and wraps that text for storage.
 */
#include "save/ClassObject.h"

#include "save/RecordStream.h"

namespace Varnet::Save {

std::string ClassObject::JsonText(const nlohmann::json& json) {
    // The indent of -1 selects the compact form without line breaks.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<std::uint8_t> ClassObject::WrapJson(const nlohmann::json& json) {
    return RecordStream::Wrap(JsonText(json));
}

} // namespace Varnet::Save
