#include "ui/MainMenu.h"

namespace Varnet::UserInterface {} // namespace Varnet::UserInterface
