#pragma once

#include <string>
#include <vector>

#include "core/platform/document_editor.h"

namespace ostrel {

// Records the files it is asked to open.
class RecordingDocumentEditor : public DocumentEditor {
public:
    bool Edit(const std::string& path) override {
        edited.push_back(path);
        return starts;
    }

    std::vector<std::string> edited;
    bool starts = true;
};

}  // namespace ostrel
