/* The single translation unit that holds the implementations of the header-only image libraries. */
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_ZLIB_COMPRESS corvane_png_deflate
#define STB_TRUETYPE_IMPLEMENTATION
#include <stdlib.h>
#include <zlib.h>

/* PNG data is deflated by the system zlib: faster than the writer's own compressor and a smaller file. The
   writer's compression level (stbi_write_png_compression_level, 8 unless a program lowers it) is zlib's,
   at most 6. The buffer is released by the writer with free(). */
static unsigned char* corvane_png_deflate(unsigned char* data, int data_len, int* out_len, int quality) {
    const int level = quality < 0 ? 0 : quality > 6 ? 6 : quality;
    if (data_len < 0) return NULL;
    uLongf bound = compressBound((uLong)data_len);
    unsigned char* out = (unsigned char*)malloc(bound);
    if (!out) return NULL;
    if (compress2(out, &bound, data, (uLong)data_len, level) != Z_OK || bound > 0x7fffffff) {
        free(out);
        return NULL;
    }
    *out_len = (int)bound;
    return out;
}

#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
