#pragma once
// The counted reference to a font of the shared font cache. The resource manager holds its
// fonts through it; only the font side (which knows the font class) gets or releases one.
#include "media/CountedCache.h"

namespace Ember {

class EmberFont;
using FontRef = CountedRef<EmberFont>;

} // namespace Ember
