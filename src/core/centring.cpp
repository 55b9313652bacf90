#include "core/centring.h"

#include <algorithm>

namespace bw {

int CentredOrigin(int screen, int window) { return std::max(0, (screen - window) / 2); }

}  // namespace bw
