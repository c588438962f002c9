#pragma once

#include <QWidget>
#include <string>

#include "core/console/manager_log.h"

class QPlainTextEdit;
class QToolButton;

namespace ostrel {

// The status panel: the console log and its two buttons. The size button switches between the
// expanded height and a strip as high as the button; "X" hides the panel; a double click on the
// log clears it, and so does a text grown past kMostCharacters.
class ConsoleLogPanel : public QWidget, public ManagerLog {
    Q_OBJECT

public:
    static constexpr int kExpandedHeight = 80;
    static constexpr int kScanHeight = 160;
    static constexpr int kMostCharacters = 31000;

    explicit ConsoleLogPanel(QWidget* parent = nullptr);

    QPlainTextEdit* Memo() const { return memo_; }
    QToolButton* SizeButton() const { return sizeButton_; }
    QToolButton* CloseButton() const { return closeButton_; }
    QString Text() const;
    // One click on the size button.
    void ToggleSize();
    void SetPanelHeight(int height);

protected:
    void AddLine(const std::string& line) override;
    void AppendToLastLine(const std::string& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AfterChange();

    QPlainTextEdit* memo_;
    QToolButton* sizeButton_;
    QToolButton* closeButton_;
};

}  // namespace ostrel
