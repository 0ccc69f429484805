// The one definition of the stb_image_write functions; every other file includes the header for its declarations.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
