#include "app/window_system_query.h"

#include "app/x11_reading.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef LUMARINE_READS_X11
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

template <class Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply> ReplyPointer<Reply> owned(Reply* reply) { return {reply, &std::free}; }

// Only X11's own platform: another (offscreen) may hold a connection of its own.
xcb_connection_t* connection() {
  if (QGuiApplication::platformName() != QStringLiteral("xcb"))
    return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

} // namespace
#endif

namespace WindowSystemQuery {

std::optional<bool> ButtonHeld() {
#ifdef LUMARINE_READS_X11
  xcb_connection_t* x = connection();
  if (!x)
    return std::nullopt;
  const auto reply = owned(xcb_query_pointer_reply(x, xcb_query_pointer(x, rootOf(x)), nullptr));
  if (!reply)
    return std::nullopt;
  // The wheel's buttons are clicks, never held.
  return (reply->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3)) != 0;
#else
  return std::nullopt;
#endif
}

std::optional<QRect> Inside(const QWindow& window) {
#ifdef LUMARINE_READS_X11
  xcb_connection_t* x = connection();
  // The toolkit's coordinates are the window system's only at a ratio of 1.
  if (!x || !window.handle() || window.devicePixelRatio() != 1)
    return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window.winId());
  // Asked together, one right after the other; an answer caught between two
  // steps of the window manager's is one the next quiet moment asks again.
  const xcb_get_geometry_cookie_t size = xcb_get_geometry(x, id);
  const xcb_translate_coordinates_cookie_t place = xcb_translate_coordinates(x, id, rootOf(x), 0, 0);
  const auto sizeReply = owned(xcb_get_geometry_reply(x, size, nullptr));
  const auto placeReply = owned(xcb_translate_coordinates_reply(x, place, nullptr));
  // A window on another X screen than the first has no place on its root.
  if (!sizeReply || !placeReply || !placeReply->same_screen)
    return std::nullopt;
  return QRect(placeReply->dst_x, placeReply->dst_y, sizeReply->width, sizeReply->height);
#else
  Q_UNUSED(window);
  return std::nullopt;
#endif
}

} // namespace WindowSystemQuery
