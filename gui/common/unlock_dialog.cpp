/*
 * Base of the unlock dialogs, laid out at fixed coordinates rather than with layouts. The
 * constructor places the picture, prompt and buttons and sets the height from buttonsTop.
 * SetAction rewrites the prompt and resizes it. showEvent then widens the dialog to fit the
 * prompt, fixes that size, moves the buttons to the new right edge and centres the dialog on
 * screen.
 */
#include "gui/common/unlock_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "core/common/authorization.h"
#include "core/common/modal_result.h"
#include "gui/common/form_helpers.h"

namespace ostrel {
namespace {

constexpr int kPictureSize = 48;
constexpr int kPromptLeft = 64;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 28;
constexpr int kBottomMargin = 12;

}  // namespace

UnlockDialog::UnlockDialog(Qt::WindowFlags flags, int buttonsTop)
    : QDialog(nullptr, flags | Qt::WindowStaysOnTopHint),
      prompt_(new QLabel(QStringLiteral("Enter your Ostrel password to continue"), this)),
      okButton_(new QPushButton(this)),
      cancelButton_(new QPushButton(this)) {
    setWindowTitle(QStringLiteral("Unlock Ostrel"));
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kPictureSize));
    picture->setGeometry(8, 8, kPictureSize, kPictureSize);

    QFont bold = prompt_->font();
    bold.setBold(true);
    prompt_->setFont(bold);
    prompt_->setTextFormat(Qt::PlainText);
    prompt_->move(kPromptLeft, 12);
    // adjustSize makes the label's width match its text, and showEvent uses that width for the
    // dialog.
    prompt_->adjustSize();

    okButton_->setDefault(true);
    okButton_->setEnabled(false);
    okButton_->resize(kButtonWidth, kButtonHeight);
    cancelButton_->resize(kButtonWidth, kButtonHeight);
    PlaceButtons(kMinimumWidth, buttonsTop);
    connect(cancelButton_, &QPushButton::clicked, this, &UnlockDialog::reject);
    // The height is buttonsTop plus the button and the margin: a buttonsTop of 76 gives 76 + 28 +
    // 12 = 116.
    resize(kMinimumWidth, buttonsTop + kButtonHeight + kBottomMargin);
}

void UnlockDialog::SetAction(const std::string& action) {
    action_ = action;
    prompt_->setText(PlainCaption(UnlockPromptText(action)));
    prompt_->adjustSize();
}

void UnlockDialog::showEvent(QShowEvent* event) {
    const int promptRight = prompt_->x() + prompt_->width();
    // For example, a prompt at x 64 that is 300 wide ends at 364, and 364 + 25 = 389 exceeds 332,
    // so the dialog is 389 wide.
    const int width = std::max(kMinimumWidth, promptRight + kPromptMargin);
    setFixedSize(width, height());
    PlaceButtons(width, okButton_->y());
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void UnlockDialog::PlaceButtons(int width, int top) {
    // At width 332, OK spans 158 to 238 and Cancel spans 244 to 324, leaving 6 between them and 8
    // at the edge.
    okButton_->move(width - 2 * kButtonWidth - 14, top);
    cancelButton_->move(width - kButtonWidth - 8, top);
}

void UnlockDialog::reject() {
    done(kModalCancel);
}

}  // namespace ostrel
