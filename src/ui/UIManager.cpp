#include "ui/UIManager.h"

namespace Varnet::UserInterface {

std::string UIManager::TypeName() const {
    return "UIManager";
}

} // namespace Varnet::UserInterface
