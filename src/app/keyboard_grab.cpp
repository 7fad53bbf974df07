/*
 * Tracks from X11 focus events whether a grab has taken the keyboard from the window. Without X11
 * reading, read returns false and held returns nothing.
 */
#include "app/keyboard_grab.h"

#include "app/x11_reading.h"

#include <QGuiApplication>

#ifdef LUMARINE_READS_X11
#include <xcb/xcb.h>
#endif

bool KeyboardGrab::read(const QByteArray& eventType, const void* message) {
#ifdef LUMARINE_READS_X11
  if (eventType != "xcb_generic_event_t")
    return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit only marks an event sent by another client, so it is masked off before the type is
  // compared.
  const auto type = event->response_type & ~0x80;
  if (type != XCB_FOCUS_IN && type != XCB_FOCUS_OUT)
    return false;
  // Focus-in and focus-out events share one layout.
  const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
  // Told to the window under the pointer, whatever window has the focus.
  if (focus->detail == XCB_NOTIFY_DETAIL_POINTER)
    return false;
  const bool wasHeld = m_held;
  m_held = type == XCB_FOCUS_OUT && focus->mode == XCB_NOTIFY_MODE_GRAB;
  // True only on the step from held to not held.
  return wasHeld && !m_held;
#else
  Q_UNUSED(eventType);
  Q_UNUSED(message);
  return false;
#endif
}

std::optional<bool> KeyboardGrab::held() const {
#ifdef LUMARINE_READS_X11
  if (QGuiApplication::platformName() == QStringLiteral("xcb"))
    return m_held;
#endif
  return std::nullopt;
}
