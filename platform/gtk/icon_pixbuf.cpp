/*
 * Checks the icon's size, then copies its packed 32-bit ARGB pixels row by row into a new RGBA
 * pixbuf.
 */
#include "platform/gtk/icon_pixbuf.h"

#include <cstddef>

GdkPixbuf* PixbufFromIcon(const IconImage& image) {
    const int width = image.width;
    const int height = image.height;
    if (width <= 0 || height <= 0 || width > kMaxIconSide || height > kMaxIconSide) return nullptr;
    // The pixel list must hold at least width times height entries; the product is taken in size_t
    // so it cannot overflow int.
    if (image.pixels.size() < static_cast<size_t>(width) * height) return nullptr;

    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    if (!pixbuf) return nullptr;
    // A row of the pixbuf may be padded beyond four bytes per pixel, so each row is addressed
    // through the rowstride, not through the width.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* rows = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < height; ++y) {
        guchar* out = rows + static_cast<size_t>(y) * stride;
        const uint32_t* in = &image.pixels[static_cast<size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            const uint32_t argb = in[x];
            // Bytes are taken from the top down: a pixel 0x80FF0000 gives red 0xFF, green 0, blue
            // 0 and alpha 0x80.
            out[4 * x + 0] = static_cast<guchar>(argb >> 16);
            out[4 * x + 1] = static_cast<guchar>(argb >> 8);
            out[4 * x + 2] = static_cast<guchar>(argb);
            out[4 * x + 3] = static_cast<guchar>(argb >> 24);
        }
    }
    return pixbuf;
}
