#include "ui/ChestManager.h"

namespace Varnet::UserInterface {

void ChestManager::ShowDMChest(const std::string& /*powerUp*/) {}

void ChestManager::ShowLBChest() {}

} // namespace Varnet::UserInterface
