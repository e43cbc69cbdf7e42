// The one translation unit that compiles stb_truetype for the preview tool.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
