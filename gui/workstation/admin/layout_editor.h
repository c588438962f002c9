#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "core/common/event_log.h"
#include "core/platform/clock.h"
#include "core/platform/dialogs.h"
#include "core/platform/file_system.h"

class QAction;
class QLabel;
class QPlainTextEdit;

namespace ostrel {

// What the layout editor works with. `askFind` asks for the text to find (nothing on Cancel);
// without one the editor asks with an input box.
struct LayoutEditorServices {
    FileSystem& files;
    Dialogs& dialogs;
    EventLog& log;
    const Clock& clock;
    std::function<std::optional<std::string>(const std::string& current)> askFind = {};
};

// The layout code editor: one file's text, saved on request (or a second after typing while
// Live Edit is on), reverted to the text it was loaded with, searched, deleted after a question.
// Closing discards unsaved changes.
class LayoutEditor : public QDialog {
    Q_OBJECT

public:
    explicit LayoutEditor(LayoutEditorServices services, QWidget* parent = nullptr);

    // Reads the file into the text box and remembers its text for reverting.
    void Load(const std::string& path);
    // Writes the text box to the file; false, after saying why, when it could not.
    bool Save();
    // Asks, puts the loaded text back on OK, and saves in either case.
    void Revert();
    // Asks, and on OK deletes the file.
    void DeleteFile();
    // Selects the first occurrence of the text (exact letter case); nothing when none.
    void Find(const std::string& text);
    void FindNext() { Find(findText_); }
    void SetWordWrap(bool wrap);

    QPlainTextEdit* TextBox() const { return text_; }
    QLabel* StatusLine() const { return status_; }
    QAction* LiveEditItem() const { return liveEdit_; }
    QAction* WordWrapItem() const { return wordWrap_; }

protected:
    void done(int result) override;

private:
    void BuildMenus();
    void AskFind();
    void InsertTimeDate();
    void TextChanged();
    std::string TextToStore() const;

    LayoutEditorServices services_;
    QLabel* path_;
    QPlainTextEdit* text_;
    QLabel* status_;
    QAction* liveEdit_ = nullptr;
    QAction* wordWrap_ = nullptr;
    QTimer liveTimer_;
    std::string file_;
    std::string loaded_;
    bool crLf_ = false;
    bool utf8_ = true;
    std::string findText_;
};

}  // namespace ostrel
