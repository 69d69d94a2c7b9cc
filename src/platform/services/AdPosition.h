#pragma once

namespace Engine {

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom };

} // namespace Engine
