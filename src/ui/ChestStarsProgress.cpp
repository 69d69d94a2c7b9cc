#include "ui/ChestStarsProgress.h"

namespace Varnet::UserInterface {

void ChestStarsProgress::CheckChestStarsProgress() {}

} // namespace Varnet::UserInterface
