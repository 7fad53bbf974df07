/*
 * Asks the X server directly for the pointer's button mask on the root window, so a button held
 * during another client's grab is still seen. No X11 connection, or no reply, gives nothing.
 */
#include "app/pointer_button.h"

#include <QGuiApplication>

#if defined(LUMARINE_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace PointerButton {

std::optional<bool> Held() {
#if defined(LUMARINE_HAVE_XCB) && QT_CONFIG(xcb)
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection)
    return std::nullopt;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  // xcb replies are malloc'd, so `free` releases them.
  const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr), &std::free);
  if (!reply)
    return std::nullopt;
  // The wheel's buttons are clicks, never held.
  return (reply->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3)) != 0;
#else
  return std::nullopt;
#endif
}

} // namespace PointerButton
