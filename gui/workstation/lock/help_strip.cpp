/*
 * A bottom-right strip of three help links; each link click emits the matching HelpStrip signal.
 * The strip stays hidden until ShowAt places it above the form's bottom bar.
 */
#include "gui/workstation/lock/help_strip.h"

#include <QHBoxLayout>
#include <QLabel>

namespace ostrel {

namespace {

// Pixels left between the strip and the form's right edge.
constexpr int kRightGap = 17;

}  // namespace

HelpStrip::HelpStrip(QWidget* parent) : QWidget(parent) {
    setObjectName("panExitHelp");
    setAutoFillBackground(true);
    setStyleSheet(
        "#panExitHelp { background: #202838; border: 1px solid #5a6a8a; }"
        "QLabel { color: white; padding: 4px 8px; }"
        "QLabel a { color: #9fd0ff; }");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    const auto addLink = [this, row](const char* name, const QString& text, auto signal) {
        auto* link = new QLabel(QString("<a href=\"#\">%1</a>").arg(text), this);
        link->setObjectName(name);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        // The link's href is not used; the click only emits the given signal.
        connect(link, &QLabel::linkActivated, this, signal);
        row->addWidget(link);
    };
    addLink("lnkHelpBack", "Go Back", &HelpStrip::goBack);
    addLink("lnkHelpContents", "Contents", &HelpStrip::contents);
    addLink("lnkExitHelp", "Exit Help", &HelpStrip::exitHelp);
    // Sizing it here gives the strip a width and height even before the first ShowAt.
    adjustSize();
    hide();
}

void HelpStrip::ShowAt(const QRect& form, int barHeight) {
    adjustSize();
    // For a 1024×768 form, a 40 px bar and a 240×30 strip, x = 1024 − 240 − 17 = 767 and y = 768 −
    // 40 − 30 = 698.
    move(form.width() - width() - kRightGap, form.height() - barHeight - height());
    show();
    // Raised so the strip draws above the layout's own widgets.
    raise();
}

}  // namespace ostrel
