// The drop sites themselves: the shell's drop target, and the ones the list carries out
// with the shell's file operation.
#include "shelllist/drop_target_sites.h"

#include <vector>

#include "shelllist/data_object.h"
#include "shelllist/drop_target_effect.h"
#include "shelllist/drop_target_files.h"
#include "shelllist/drop_target_menu.h"
#include "winbase/file_paths.h"

namespace bw {

namespace {

class ShellSite : public DropSite {
public:
    explicit ShellSite(ComPtr<IDropTarget> target) : target_(std::move(target)) {}
    ~ShellSite() override { Leave(); }

    void Enter(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override {
        entered_ = SUCCEEDED(target_->DragEnter(data, keys, at, effect));
        if (!entered_) *effect = DROPEFFECT_NONE;
    }
    void Over(DWORD keys, POINTL at, DWORD* effect) override {
        if (!entered_ || FAILED(target_->DragOver(keys, at, effect))) *effect = DROPEFFECT_NONE;
    }
    void Leave() override {
        if (entered_) target_->DragLeave();
        entered_ = false;
    }
    void Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override {
        if (!entered_) {
            *effect = DROPEFFECT_NONE;
            return;
        }
        entered_ = false;  // a drop ends the target's drag, whatever it answers
        if (FAILED(target_->Drop(data, keys, at, effect))) *effect = DROPEFFECT_NONE;
    }

private:
    ComPtr<IDropTarget> target_;
    bool entered_ = false;
};

// A site that reads the dropped file list and does the work itself.
class OwnSite : public DropSite {
public:
    explicit OwnSite(HWND owner) : owner_(owner) {}

    void Enter(IDataObject* data, DWORD keys, POINTL, DWORD* effect) override {
        files_ = DroppedFiles(data);
        allowed_ = *effect;
        rightButton_ = (keys & MK_RBUTTON) != 0;
        *effect = Pick(keys);
    }
    void Over(DWORD keys, POINTL, DWORD* effect) override {
        if (keys & MK_RBUTTON) rightButton_ = true;
        *effect = Pick(keys);
    }
    void Leave() override { files_.clear(); }
    void Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override {
        files_ = DroppedFiles(data);
        DWORD chosen = Pick(keys);
        if (rightButton_ && UsesMenu() && chosen != DROPEFFECT_NONE)
            chosen = ChooseDropByMenu(owner_, POINT{at.x, at.y}, Offered(), chosen);
        *effect = DROPEFFECT_NONE;
        if (chosen == DROPEFFECT_NONE || !Perform(chosen)) return;
        if (chosen == DROPEFFECT_MOVE) {
            // The files are moved already: the source is told so, and must not delete.
            SetPerformedEffect(data, DROPEFFECT_MOVE);
            return;
        }
        *effect = chosen;
    }

protected:
    // The effect a drop with these keys would have.
    virtual DWORD Pick(DWORD keys) const = 0;
    // The effects a right-button drop offers in its menu.
    virtual DWORD Offered() const = 0;
    virtual bool UsesMenu() const { return true; }
    virtual bool Perform(DWORD effect) = 0;

    HWND owner_;
    std::vector<std::wstring> files_;
    DWORD allowed_ = DROPEFFECT_NONE;
    bool rightButton_ = false;
};

class FileOperationSite : public OwnSite {
public:
    FileOperationSite(HWND owner, std::wstring directory)
        : OwnSite(owner), directory_(std::move(directory)) {}

protected:
    DWORD Pick(DWORD keys) const override {
        if (files_.empty()) return DROPEFFECT_NONE;
        const DWORD possible = Offered();
        // Files already here only make copies, and only when asked for one: by Ctrl, or
        // by the right button's menu.
        if (AllHere() && !(keys & MK_CONTROL) && !rightButton_) return DROPEFFECT_NONE;
        return ShellDropEffect(keys, possible, SameDrive(files_.front(), directory_));
    }
    DWORD Offered() const override {
        DWORD possible = allowed_ & (DROPEFFECT_COPY | DROPEFFECT_MOVE);
        if (AllHere()) possible &= ~DROPEFFECT_MOVE;
        return possible;
    }
    bool Perform(DWORD effect) override {
        return CopyOrMoveFiles(owner_, files_, directory_, effect == DROPEFFECT_MOVE);
    }

private:
    bool AllHere() const {
        for (const auto& file : files_)
            if (!SameDirectory(ParentDirectory(file), directory_)) return false;
        return true;
    }
    std::wstring directory_;
};

class RecycleSite : public OwnSite {
public:
    using OwnSite::OwnSite;

protected:
    DWORD Pick(DWORD) const override { return files_.empty() ? DROPEFFECT_NONE : Offered(); }
    DWORD Offered() const override { return allowed_ & DROPEFFECT_MOVE; }
    bool Perform(DWORD) override { return RecycleFiles(owner_, files_); }
};

class ProgramSite : public OwnSite {
public:
    ProgramSite(HWND owner, std::wstring program) : OwnSite(owner), program_(std::move(program)) {}

protected:
    DWORD Pick(DWORD) const override { return files_.empty() ? DROPEFFECT_NONE : Offered(); }
    // Starting a program with the files leaves them where they are.
    DWORD Offered() const override { return allowed_ & DROPEFFECT_COPY; }
    bool UsesMenu() const override { return false; }
    bool Perform(DWORD) override { return RunProgramWith(owner_, program_, files_); }

private:
    std::wstring program_;
};

}  // namespace

std::unique_ptr<DropSite> ShellDropSite(ComPtr<IDropTarget> target) {
    return std::make_unique<ShellSite>(std::move(target));
}

std::unique_ptr<DropSite> FileOperationDropSite(HWND owner, std::wstring directory) {
    return std::make_unique<FileOperationSite>(owner, std::move(directory));
}

std::unique_ptr<DropSite> RecycleDropSite(HWND owner) {
    return std::make_unique<RecycleSite>(owner);
}

std::unique_ptr<DropSite> ProgramDropSite(HWND owner, std::wstring program) {
    return std::make_unique<ProgramSite>(owner, std::move(program));
}

}  // namespace bw
