/*
 * Decodes arbitrary bytes as a TGA, then through the picture-file loader. The size + 1 moves the
 * second drawing position.
 */
#include "fuzz/gfx/picture_fuzz_util.h"
#include "gfx/picture_loader.h"
#include "gfx/tga_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ExercisePicture(gfx::DecodeTga({data, size}), size);
    // The cache's order: TGA, then BMP.
    ExercisePicture(DecodePictureFile({data, size}), size + 1);
    return 0;
}
