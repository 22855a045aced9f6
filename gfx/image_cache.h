// The image cache: every picture the launcher shows is drawn through DrawImage, which reads
// and decodes a file on the first draw of its path and keeps the picture until DeleteAll.
#pragma once

#include <map>
#include <string>

#include "gfx/picture.h"
#include "platform/dc.h"

class CImageCache {
public:
    CImageCache() = default;
    CImageCache(const CImageCache&) = delete;
    CImageCache& operator=(const CImageCache&) = delete;

    // Draws the picture file at path with its top-left pixel at (x, y). A path drawn before is
    // not read again; a file that does not load draws nothing, is not kept, and is tried again
    // at the next draw.
    void DrawImage(CDC* pDC, const char* path, int x, int y);
    // The picture stored under exactly this path, or null.
    const CPicture* FindImage(const char* path) const;
    void DeleteAll();

    // Keyed by the path's exact bytes: std::string orders them as unsigned bytes, a prefix
    // first, so letter case and '/' against '\' make different keys. Only loaded pictures.
    std::map<std::string, CPicture, std::less<>> m_images;
};
