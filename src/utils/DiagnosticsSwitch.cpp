/*
 * Compares the wanted state with the labels' current one and writes only on a difference.
 */
#include "utils/DiagnosticsSwitch.h"

namespace Varnet::Utils {

void DiagnosticsSwitch::LateUpdate() {
    if (!Labels) return;
    const bool on = Testing && Testing();
    if (Labels->activeSelf() != on) Labels->SetActive(on);
}

} // namespace Varnet::Utils
