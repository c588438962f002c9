#pragma once

#include "core/platform/document_editor.h"

namespace ostrel {

// Opens files in the editor VISUAL or EDITOR names, in a terminal (x-terminal-emulator, else
// xterm), or else with xdg-open.
class LinuxDocumentEditor : public DocumentEditor {
public:
    bool Edit(const std::string& path) override;
};

}  // namespace ostrel
