#include "effects/LevelEndButtonsAnimation.h"

namespace Varnet::Effects {

void LevelEndButtonsAnimation::PlayButtonsAnimation(float /*delay*/) {}

} // namespace Varnet::Effects
