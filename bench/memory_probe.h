#pragma once
// The list's memory with a large folder listed, measured in a fresh process of its own
// (this program started again with --memory), so that no earlier listing has grown the
// heap beforehand.
#include <windows.h>

#include <string>

#include "shelllist/shell_list.h"

namespace bench {

struct MemorySample {
    int items = 0;
    // The process's private committed bytes with the empty folder listed and with the
    // large one, as GetProcessMemoryInfo gives them and as a walk of the address space
    // counts them (private committed regions).
    double privateEmpty = 0, privateFull = 0;
    double committedEmpty = 0, committedFull = 0;
    // The bytes of the live heap blocks (HeapWalk), without what the heaps hold free.
    double busyEmpty = 0, busyFull = 0;
    double idListAverage = 0;  // ILGetSize of the listed children, on average
    double ItemBytes() const { return items ? (committedFull - committedEmpty) / items : 0; }
    double BeyondIdList() const { return ItemBytes() - idListAverage; }
};

// The style value that measures the raw walk keeping the identifier lists instead of the
// list: what the shell's own enumeration leaves behind per item.
inline constexpr int kRawWalkStyle = -1;

// In the child: lists `empty`, then `folder`, in `style`, and writes the sample to `out`.
int RunMemoryChild(const std::wstring& folder, const std::wstring& empty, bw::TViewStyle style,
                   const std::wstring& out);
// In the parent: starts the child and reads its sample; false when it failed.
bool MeasureMemory(const std::wstring& folder, const std::wstring& empty, bw::TViewStyle style,
                   MemorySample& sample);

// Private committed bytes of this process: GetProcessMemoryInfo's PrivateUsage, and the sum
// of the private committed regions of the address space.
double PrivateUsage();
double CommittedPrivate();
// The bytes in use in the process's heaps, block overheads included.
double HeapBusy();

}  // namespace bench
