/*
 * Compiles Tweener once for each of its four value types.
 */
#include "platform/tweens/Tweener.h"

namespace Engine {

template class Tweener<float>;
template class Tweener<Vector2>;
template class Tweener<Vector3>;
template class Tweener<Color>;

} // namespace Engine
