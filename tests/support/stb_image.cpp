// The one definition of the stb_image functions the tests read pictures back with.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
