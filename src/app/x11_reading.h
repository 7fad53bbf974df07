#pragma once

#include <QtGui/qtguiglobal.h>

// Defines LUMARINE_READS_X11 where this build asks X11 itself, beside the
// toolkit: libxcb was found and Qt has its X11 platform.
#if defined(LUMARINE_HAVE_XCB) && QT_CONFIG(xcb)
#define LUMARINE_READS_X11 1
#endif
