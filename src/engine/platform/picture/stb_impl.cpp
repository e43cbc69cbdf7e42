// The one translation unit that compiles the stb PNG writer; files are never opened by stb itself:
// bytes go to our own file layer.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
