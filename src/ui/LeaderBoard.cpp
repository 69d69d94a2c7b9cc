#include "ui/LeaderBoard.h"

namespace Varnet::UserInterface {

void LeaderBoard::InitializeLB() {}

void LeaderBoard::DisplayLB() {}

void LeaderBoard::SnapToPlayer() {}

} // namespace Varnet::UserInterface
