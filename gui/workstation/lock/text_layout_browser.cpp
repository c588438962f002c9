/*
 * Implements TextLayoutBrowser on a QTextBrowser that never follows links by itself. Each clicked
 * anchor goes through FollowLink, which resolves the link against the current page and lets
 * beforeNavigate veto it. FollowLink opens the link only when it is a local file that the address
 * gate admits. Navigate is the only place a page is set, and it reports the new URL to the loaded
 * hook.
 */
#include "gui/workstation/lock/text_layout_browser.h"

#include <utility>

namespace ostrel {

TextLayoutBrowser::TextLayoutBrowser(QWidget* parent, LayoutBrowserHooks hooks, EventLog& log)
    : hooks_(std::move(hooks)), gate_(log, hooks_), view_(new QTextBrowser(parent)) {
    view_->setOpenLinks(false);
    view_->setFrameShape(QFrame::NoFrame);
    // The page's own colours win; these show while it loads or when it is missing.
    view_->setStyleSheet("QTextBrowser { background: #1c2433; color: #d8e2f0; border: none; }");
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view_, &QWidget::customContextMenuRequested, view_, [this] {
        if (hooks_.contextMenu) hooks_.contextMenu();
    });
    QObject::connect(view_, &QTextBrowser::anchorClicked, view_,
                     [this](const QUrl& link) { FollowLink(link); });
}

bool TextLayoutBrowser::Navigate(const QUrl& url) {
    // A URL the gate refuses leaves the current page unchanged and returns false.
    if (!gate_.Admits(url)) return false;
    view_->setSource(url);
    if (hooks_.loaded) hooks_.loaded(url);
    return true;
}

void TextLayoutBrowser::FollowLink(const QUrl& link) {
    const QUrl target = view_->source().resolved(link);
    if (hooks_.beforeNavigate && !hooks_.beforeNavigate(target)) return;
    if (target.isLocalFile() && gate_.Admits(target)) {
        if (hooks_.navigating) hooks_.navigating(target);
        Navigate(target);
    } else if (hooks_.loaded) {
        hooks_.loaded(view_->source());  // not followed: the page stays
    }
}

void TextLayoutBrowser::PageHtml(std::function<void(const QString& html)> done) {
    done(view_->toHtml());
}

// The factory holds a reference to the log, so the log must outlive the factory and every browser
// it makes.
LayoutBrowserFactory TextLayoutBrowsers(EventLog& log) {
    return [&log](QWidget* parent, LayoutBrowserHooks hooks) -> std::unique_ptr<LayoutBrowser> {
        return std::make_unique<TextLayoutBrowser>(parent, std::move(hooks), log);
    };
}

}  // namespace ostrel
