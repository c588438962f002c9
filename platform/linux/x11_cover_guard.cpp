/*
 * Keeps the lock's cover windows and the backdrop mapped, at their rectangles, unshaped, children
 * of the root and unobscured, using Qt's X connection. Guard takes the list, paints each window
 * black, selects shape events and shows the backdrop, which is appended to the list. An empty list
 * stops the timers and the event filter. The event filter repairs what a single event shows and
 * schedules Check. Check, also run every kCheckMs, examines each window with Look, derives faults
 * with CoverFaultsOf, repairs them and updates the loss log. It hands destroyed windows to the
 * recreate handler and calls restack after any repair.
 */
#include "platform/linux/x11_cover_guard.h"

#include <xcb/shape.h>

#include <QCoreApplication>
#include <algorithm>

#include "platform/linux/x11_connection.h"
#include "platform/linux/xcb_reply.h"

namespace ostrel {

X11CoverGuard::X11CoverGuard(Handlers handlers) : handlers_(std::move(handlers)) {
    timer_.setInterval(kCheckMs);
    connect(&timer_, &QTimer::timeout, this, &X11CoverGuard::Check);
    // The zero-interval single-shot timer runs Check once the event loop is free; each event
    // restarts it, so a burst ends in one check.
    checkSoon_.setSingleShot(true);
    checkSoon_.setInterval(0);
    connect(&checkSoon_, &QTimer::timeout, this, &X11CoverGuard::Check);
    clock_.start();
}

X11CoverGuard::~X11CoverGuard() {
    // Guarding an empty list stops the timers, removes the filter and hides the backdrop.
    Guard({});
}

void X11CoverGuard::Guard(const std::vector<CoverWindow>& windows) {
    // The connection, root and shape event code are looked up on the first call that finds a
    // connection, then kept; without an X connection every call does nothing.
    if (connection_ == nullptr) {
        connection_ = QtX11Connection();
        if (connection_ == nullptr) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t* shape =
            xcb_get_extension_data(connection_, &xcb_shape_id);
        // Shape events arrive with a code offset by the extension's first event; shapeEvent_ stays
        // 0 when the extension is absent, which turns off all shape handling.
        if (shape != nullptr && shape->present) shapeEvent_ = shape->first_event + XCB_SHAPE_NOTIFY;
    }
    const bool wasGuarding = !windows_.empty();
    windows_ = windows;
    if (windows_.empty()) {
        backdrop_.Hide();
        if (wasGuarding) {
            timer_.stop();
            checkSoon_.stop();
            QCoreApplication::instance()->removeNativeEventFilter(this);
        }
        return;
    }
    for (const CoverWindow& window : windows_) {
        const auto id = static_cast<xcb_window_t>(window.id);
        PaintBlackBackground(connection_, id);
        if (shapeEvent_ != 0) xcb_shape_select_input(connection_, id, 1);
    }
    ShowBackdrop();
    // The filter and the timer are installed only when the list goes from empty to non-empty, so
    // repeated Guard calls do not install them twice.
    if (!wasGuarding) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        timer_.start();
    }
    Check();
}

void X11CoverGuard::ShowBackdrop() {
    // The first window in the list is taken as the lowest of the lock's windows, and the backdrop
    // goes right below it.
    const auto lowest = static_cast<xcb_window_t>(windows_.front().id);
    if (backdrop_.Id() == XCB_NONE) {
        backdrop_.Show(lowest);
    } else {
        backdrop_.StackBelow(lowest);
    }
    // The entry under the previous backdrop id is removed before the current one is added, so a
    // backdrop rebuilt with a new id leaves no stale entry behind.
    std::erase_if(windows_, [this](const CoverWindow& w) { return w.id == backdropId_; });
    backdropId_ = backdrop_.Id();
    if (backdropId_ == XCB_NONE) return;
    windows_.push_back({backdropId_, backdrop_.Rect()});
    if (shapeEvent_ != 0) xcb_shape_select_input(connection_, backdropId_, 1);
}

void X11CoverGuard::StackBackdrop() {
    if (windows_.empty()) return;
    backdrop_.StackBelow(static_cast<xcb_window_t>(windows_.front().id));
    xcb_flush(connection_);
}

const CoverWindow* X11CoverGuard::Guarded(xcb_window_t window) const {
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [window](const CoverWindow& w) { return w.id == window; });
    return found != windows_.end() ? &*found : nullptr;
}

bool X11CoverGuard::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & ~0x80;
    xcb_window_t window = XCB_NONE;
    switch (type) {
        case XCB_UNMAP_NOTIFY:
            window = static_cast<const xcb_unmap_notify_event_t*>(message)->window;
            break;
        case XCB_DESTROY_NOTIFY:
            window = static_cast<const xcb_destroy_notify_event_t*>(message)->window;
            break;
        case XCB_CONFIGURE_NOTIFY:
            window = static_cast<const xcb_configure_notify_event_t*>(message)->window;
            break;
        case XCB_REPARENT_NOTIFY:
            window = static_cast<const xcb_reparent_notify_event_t*>(message)->window;
            break;
        default:
            if (shapeEvent_ != 0 && type == shapeEvent_) {
                window = static_cast<const xcb_shape_notify_event_t*>(message)->affected_window;
            }
            break;
    }
    // Only events about a guarded window lead to a repair or a check.
    if (const CoverWindow* guarded = window != XCB_NONE ? Guarded(window) : nullptr) {
        RepairAfter(event, *guarded);
        // A destroyed window is built again at once; other looks wait for the burst's end.
        if (type == XCB_DESTROY_NOTIFY) {
            Check();
        } else {
            checkSoon_.start();
        }
    }
    return false;
}

// Repairs only what the event itself shows: an unmap, a reparent to anything but the root, a
// configure to another rectangle than the guarded one, or a shape notification that reports a
// shape.
void X11CoverGuard::RepairAfter(const xcb_generic_event_t* event, const CoverWindow& window) {
    const std::uint8_t type = event->response_type & ~0x80;
    const ScreenRect& r = window.rect;
    std::vector<CoverFault> faults;
    if (type == XCB_UNMAP_NOTIFY) faults.push_back(CoverFault::kUnmapped);
    if (type == XCB_REPARENT_NOTIFY &&
        reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->parent != root_) {
        faults.push_back(CoverFault::kReparented);
    }
    if (type == XCB_CONFIGURE_NOTIFY) {
        const auto* c = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        // Example: a window guarded at {0,0,1920,1080} and configured to {0,0,1920,1000} counts as
        // moved; a configure that only restacks it keeps the rectangle and adds no fault.
        if (ScreenRect{c->x, c->y, c->width, c->height} != r) faults.push_back(CoverFault::kMoved);
    }
    if (shapeEvent_ != 0 && type == shapeEvent_ &&
        reinterpret_cast<const xcb_shape_notify_event_t*>(event)->shaped) {
        faults.push_back(CoverFault::kShaped);
    }
    if (faults.empty()) return;
    Repair(window, faults);
    // Flushed at once, so the repair reaches the server without waiting for the event loop.
    xcb_flush(connection_);
}

void X11CoverGuard::Check() {
    // A repair's own events come back while it runs.
    if (checking_ || windows_.empty()) return;
    checking_ = true;
    const auto tree =
        Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    // The stack stays empty when the tree query fails, so Look then finds nothing above any
    // window.
    std::vector<xcb_window_t> stack;
    if (tree != nullptr) {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        stack.assign(children, children + xcb_query_tree_children_length(tree.get()));
    }
    // Refit runs first, so the backdrop's entry is judged against its new rectangle.
    if (backdrop_.Refit()) {
        for (CoverWindow& window : windows_) {
            if (window.id == backdropId_) window.rect = backdrop_.Rect();
        }
    }
    std::vector<CoverFault> all;
    std::vector<std::uint64_t> destroyed;
    bool repaired = false;
    // Loops over a copy, because rebuilding the backdrop erases and appends entries in windows_.
    const std::vector<CoverWindow> windows = windows_;
    for (const CoverWindow& window : windows) {
        const std::vector<CoverFault> faults = CoverFaultsOf(Look(window, stack), window.rect);
        all.insert(all.end(), faults.begin(), faults.end());
        if (faults.empty()) continue;
        // A fault list that begins with kDestroyed skips Repair: the backdrop is rebuilt here, and
        // other windows are left to the recreate handler.
        if (faults.front() == CoverFault::kDestroyed) {
            if (window.id == backdropId_) {
                backdrop_.Hide();
                ShowBackdrop();
            } else {
                destroyed.push_back(window.id);
            }
            continue;
        }
        Repair(window, faults);
        repaired = true;
    }
    xcb_flush(connection_);
    const bool wasLost = lossLog_.Lost();
    if (const auto line = lossLog_.Update(all, clock_.elapsed())) handlers_.log(*line);
    // The standing handler hears only when the lost state flips, and the log only when Update
    // returns a line.
    if (wasLost != lossLog_.Lost()) handlers_.standing(!lossLog_.Lost());
    // Cleared before the handlers run, so a Guard they trigger can check the new set at once.
    checking_ = false;
    // The form builds the windows again and guards the new set.
    for (const std::uint64_t id : destroyed) handlers_.recreate(id);
    // The restack raises repaired and recreated windows again, which is also the only remedy for
    // kCovered.
    if (repaired || !destroyed.empty()) handlers_.restack();
}

CoverWindowFacts X11CoverGuard::Look(const CoverWindow& window,
                                     const std::vector<xcb_window_t>& stack) {
    const auto id = static_cast<xcb_window_t>(window.id);
    auto attributesCookie = xcb_get_window_attributes(connection_, id);
    auto geometryCookie = xcb_get_geometry(connection_, id);
    // All three requests go out before any reply is read, so they share one round trip.
    auto treeCookie = xcb_query_tree(connection_, id);
    const auto attributes =
        Own(xcb_get_window_attributes_reply(connection_, attributesCookie, nullptr));
    const auto geometry = Own(xcb_get_geometry_reply(connection_, geometryCookie, nullptr));
    const auto tree = Own(xcb_query_tree_reply(connection_, treeCookie, nullptr));
    CoverWindowFacts facts;
    // Any failed reply, as for a destroyed window, marks the window as not existing.
    if (attributes == nullptr || geometry == nullptr || tree == nullptr) {
        facts.exists = false;
        return facts;
    }
    facts.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    facts.childOfRoot = tree->parent == root_;
    facts.geometry = {geometry->x, geometry->y, geometry->width, geometry->height};
    facts.shaped = Shaped(id, facts.geometry);
    // Any other program's mapped window above it in the root's stack (bottom first).
    const auto at = std::find(stack.begin(), stack.end(), id);
    // A window missing from the root's children, such as one reparented away, has nothing counted
    // above it.
    for (auto above = at == stack.end() ? at : at + 1; above != stack.end(); ++above) {
        if (IsOwnX11Window(*above) || *above == allowedAbove_) continue;
        const auto other = Own(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, *above), nullptr));
        // While some window is allowed above, any override-redirect window is tolerated too.
        const bool allowedPopup =
            allowedAbove_ != XCB_NONE && other != nullptr && other->override_redirect != 0;
        // Unmapped windows, and ones whose attributes cannot be read, do not cover.
        if (other != nullptr && other->map_state == XCB_MAP_STATE_VIEWABLE && !allowedPopup) {
            facts.onTop = false;
            break;
        }
    }
    return facts;
}

bool X11CoverGuard::Shaped(xcb_window_t window, const ScreenRect& geometry) {
    if (shapeEvent_ == 0) return false;
    auto extentsCookie = xcb_shape_query_extents(connection_, window);
    auto inputCookie = xcb_shape_get_rectangles(connection_, window, XCB_SHAPE_SK_INPUT);
    const auto extents = Own(xcb_shape_query_extents_reply(connection_, extentsCookie, nullptr));
    const auto input = Own(xcb_shape_get_rectangles_reply(connection_, inputCookie, nullptr));
    if (extents != nullptr && (extents->bounding_shaped || extents->clip_shaped)) return true;
    if (input == nullptr) return false;
    // An unshaped window's input region is the window itself.
    const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(input.get());
    // Example: a 1920x1080 window whose input region is the single rectangle 0,0 1920x1080 is
    // unshaped; two rectangles, or one of 1920x1000, make it shaped.
    return xcb_shape_get_rectangles_rectangles_length(input.get()) != 1 || rects[0].x != 0 ||
           rects[0].y != 0 || rects[0].width != geometry.width ||
           rects[0].height != geometry.height;
}

void X11CoverGuard::Repair(const CoverWindow& window, const std::vector<CoverFault>& faults) {
    const auto id = static_cast<xcb_window_t>(window.id);
    const ScreenRect& r = window.rect;
    for (const CoverFault fault : faults) {
        switch (fault) {
            case CoverFault::kReparented:
                xcb_reparent_window(connection_, id, root_, static_cast<std::int16_t>(r.left),
                                    static_cast<std::int16_t>(r.top));
                break;
            case CoverFault::kUnmapped:
                xcb_map_window(connection_, id);
                break;
            case CoverFault::kMoved: {
                // The final 0 sets the border width, so a border another program added is removed
                // along with any move or resize.
                const std::uint32_t values[] = {
                    static_cast<std::uint32_t>(r.left), static_cast<std::uint32_t>(r.top),
                    static_cast<std::uint32_t>(r.width), static_cast<std::uint32_t>(r.height), 0};
                xcb_configure_window(connection_, id,
                                     XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT |
                                         XCB_CONFIG_WINDOW_BORDER_WIDTH,
                                     values);
                break;
            }
            case CoverFault::kShaped:
                for (const xcb_shape_kind_t kind :
                     {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_CLIP, XCB_SHAPE_SK_INPUT}) {
                    // Setting a mask of XCB_NONE removes that kind of shape, so the bounding, clip
                    // and input regions become the plain window again.
                    xcb_shape_mask(connection_, XCB_SHAPE_SO_SET, kind, id, 0, 0, XCB_NONE);
                }
                break;
            case CoverFault::kDestroyed:
            case CoverFault::kCovered:
                break;  // the form builds it again; the restack raises it
        }
    }
}

}  // namespace ostrel
