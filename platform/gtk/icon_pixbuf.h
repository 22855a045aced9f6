// The program's icons and cursors as GDK pictures.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "platform/resources.h"

// A new RGBA pixbuf with the image's pixels (alpha not premultiplied, as in the image); null
// when the image has no pixels, is larger than kMaxIconSide or its pixel list is too short.
GdkPixbuf* PixbufFromIcon(const IconImage& image);

constexpr int kMaxIconSide = 512;
