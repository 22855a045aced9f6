/*
 * Decodes arbitrary bytes as a BMP and exercises the resulting picture.
 */
#include "fuzz/gfx/picture_fuzz_util.h"
#include "gfx/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ExercisePicture(gfx::DecodeBmp({data, size}), size);
    return 0;
}
