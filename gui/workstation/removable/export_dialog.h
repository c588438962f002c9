#pragma once

#include <QDialog>
#include <vector>

#include "core/platform/removable_drives.h"
#include "core/workstation/removable/portable_copy.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;

namespace ostrel {

// "Export to Removable Media": writes the portable copy to a removable drive, or the files of a
// key CD into a folder; the floppy has no export behind it.
class ExportDialog : public QDialog {
    Q_OBJECT

public:
    // `drives`: the removable drives mounted now; `cdFolder` ends with "/".
    ExportDialog(PortableCopy& copy, const std::vector<RemovableDrive>& drives,
                 const std::string& cdFolder, QWidget* parent = nullptr);

    ExportChoices Choices() const;

private:
    void OkClick();

    PortableCopy& copy_;
    const std::vector<RemovableDrive> drives_;
    QListWidget* media_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QComboBox* driveList_ = nullptr;
    QLineEdit* cdFolder_ = nullptr;
    QCheckBox* autoLock_ = nullptr;
    QCheckBox* autoUnlock_ = nullptr;
    QCheckBox* copyProgram_ = nullptr;
    QCheckBox* autoRun_ = nullptr;
    QCheckBox* noPassword_ = nullptr;
    QCheckBox* currentLayoutOnly_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace ostrel
