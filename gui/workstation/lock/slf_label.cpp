/*
 * Implements SlfLabel. Every change to the caption, the auto-size flag or wrapping goes through
 * Fit. Fit resizes the label only while auto-size is on: with word wrap the width stays and the
 * height becomes heightForWidth, and otherwise the whole size becomes sizeHint. ShowMoment and
 * ShowDuration format a time with the shared date helpers and set it as the caption, so they
 * resize the label the same way.
 */
#include "gui/workstation/lock/slf_label.h"

#include <QMouseEvent>

#include "core/common/date_format.h"
#include "core/common/number_helpers.h"
#include "gui/workstation/lock/qt_font_colour.h"

namespace ostrel {

SlfLabel::SlfLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void SlfLabel::SetCaption(const QString& caption) {
    setText(caption);
    Fit();
}

void SlfLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    Fit();
}

void SlfLabel::SetWrapping(bool wrap) {
    setWordWrap(wrap);
    Fit();
}

void SlfLabel::ShowMoment(const LocalDateTime& moment) {
    SetCaption(ToQString(FormatDateTime(format_, moment)));
}

void SlfLabel::ShowDuration(std::int64_t seconds) {
    SetCaption(ToQString(FormatDuration(seconds)));
}

void SlfLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click counts only when the left button is released inside the label, so pressing on it and
    // dragging off emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void SlfLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

void SlfLabel::Fit() {
    if (!autoSize_) return;
    if (wordWrap()) {
        resize(width(), heightForWidth(width()));
    } else {
        resize(sizeHint());
    }
}

}  // namespace ostrel
