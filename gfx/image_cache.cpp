/*
 * Keeps loaded pictures by path: DrawImage loads and stores a picture on a miss, while FindImage
 * only looks one up.
 */
#include "gfx/image_cache.h"

#include <string_view>

#include "gfx/picture_draw.h"
#include "gfx/picture_loader.h"

void CImageCache::DrawImage(CDC* pDC, const char* path, int x, int y) {
    // A null path uses the empty key, which LoadPictureFile refuses, so DrawImage never stores
    // anything under it.
    std::string_view key = path ? path : "";
    auto it = m_images.find(key);
    if (it == m_images.end()) {
        std::optional<CPicture> pic = LoadPictureFile(path);
        if (!pic) return;
        it = m_images.emplace(std::string(key), std::move(*pic)).first;
    }
    if (pDC) DrawPicture(*pDC, it->second, x, y);
}

const CPicture* CImageCache::FindImage(const char* path) const {
    auto it = m_images.find(std::string_view(path ? path : ""));
    return it == m_images.end() ? nullptr : &it->second;
}

void CImageCache::DeleteAll() { m_images.clear(); }
