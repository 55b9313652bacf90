#include "core/navigation.h"

#include <iterator>

namespace bw {
namespace {

// CSIDL numbers of entries 0 to 12, in the navigation list's order.
constexpr int kSpecialFolders[] = {
    0x1A,  // CSIDL_APPDATA
    0x03,  // CSIDL_CONTROLS
    0x00,  // CSIDL_DESKTOP
    0x11,  // CSIDL_DRIVES
    0x06,  // CSIDL_FAVORITES
    0x14,  // CSIDL_FONTS
    0x05,  // CSIDL_PERSONAL
    0x02,  // CSIDL_PROGRAMS
    0x08,  // CSIDL_RECENT
    0x0A,  // CSIDL_BITBUCKET
    0x09,  // CSIDL_SENDTO
    0x0B,  // CSIDL_STARTMENU
    0x15,  // CSIDL_TEMPLATES
};
constexpr int kSpecialFolderCount = static_cast<int>(std::size(kSpecialFolders));
static_assert(kSpecialFolderCount + 2 == kNavigationEntries.size());

}  // namespace

std::optional<NavTarget> NavigationTarget(int index) {
    if (index >= 0 && index < kSpecialFolderCount)
        return NavTarget{NavTarget::SpecialFolder, kSpecialFolders[index]};
    if (index == kSpecialFolderCount) return NavTarget{NavTarget::WindowsDirectory, -1};
    if (index == kSpecialFolderCount + 1) return NavTarget{NavTarget::SystemDirectory, -1};
    return std::nullopt;
}

}  // namespace bw
