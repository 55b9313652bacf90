#pragma once
// The places a drop can go, each answering the drag as an IDropTarget does: the shell's own
// drop target, and the sites the list carries out itself with the shell's file operation
// (drop_target_choice.h says which an item gets).
#include <windows.h>

#include <shlobj.h>

#include <memory>
#include <string>

#include "shelllist/com_ptr.h"

namespace bw {

class DropSite {
public:
    virtual ~DropSite() = default;
    // As IDropTarget's calls: `effect` comes in as the effects the source allows and goes
    // out as what a drop here would do (or did).
    virtual void Enter(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) = 0;
    virtual void Over(DWORD keys, POINTL at, DWORD* effect) = 0;
    virtual void Leave() = 0;
    virtual void Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) = 0;
};

std::unique_ptr<DropSite> ShellDropSite(ComPtr<IDropTarget> target);
// Copies or moves dropped files into the directory (a right-button drop asks how).
std::unique_ptr<DropSite> FileOperationDropSite(HWND owner, std::wstring directory);
// Recycles dropped files.
std::unique_ptr<DropSite> RecycleDropSite(HWND owner);
// Starts the program with the dropped files.
std::unique_ptr<DropSite> ProgramDropSite(HWND owner, std::wstring program);

}  // namespace bw
