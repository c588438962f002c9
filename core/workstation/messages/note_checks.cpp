/*
 * Validates a note before it is left and returns the first failed check, with its error text and
 * the field to focus.
 */
#include "core/workstation/messages/note_checks.h"

#include "core/workstation/messages/email_syntax.h"

namespace ostrel {

std::optional<NoteProblem> CheckNote(const TOstrelSettings& settings, const NoteEntry& note) {
    if (settings.reqName && note.from.empty()) {
        return NoteProblem{"You must enter in your name into the From field.", NoteField::kFrom};
    }
    if (settings.reqSubject && note.subject.empty()) {
        return NoteProblem{"You must enter in a subject.", NoteField::kSubject};
    }
    // The address is checked only when reqEmail is set; otherwise any text passes, empty included.
    if (settings.reqEmail && !IsValidEmail(note.email)) {
        return NoteProblem{"You must enter in a valid email address.", NoteField::kEmail};
    }
    // The message is required whatever the settings say.
    if (note.message.empty()) return NoteProblem{"You must enter a message!", std::nullopt};
    return std::nullopt;
}

}  // namespace ostrel
