#include "shelllist/item_find_data.h"

namespace bw {

bool ItemFindData(IShellFolder* folder, PCUITEMID_CHILD child, WIN32_FIND_DATAW& data) {
    return SUCCEEDED(SHGetDataFromIDListW(folder, child, SHGDFIL_FINDDATA, &data, sizeof data));
}

}  // namespace bw
