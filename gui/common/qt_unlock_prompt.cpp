/*
 * Runs each unlock question as a blocking exec() of a dialog on the stack, which is destroyed on
 * return; AskAccount reads the account level before that happens.
 */
#include "gui/common/qt_unlock_prompt.h"

#include "gui/common/unlock_form.h"
#include "gui/common/user_unlock_form.h"

namespace ostrel {

int QtUnlockPrompt::AskMasterPassword(const std::string& action) {
    UnlockForm dialog(checks_);
    dialog.SetAction(action);
    return dialog.exec();
}

AccountAnswer QtUnlockPrompt::AskAccount(const std::string& action) {
    UserUnlockForm dialog(checks_);
    dialog.SetAction(action);
    const int result = dialog.exec();
    return {result, dialog.Level()};
}

}  // namespace ostrel
