/* The logo of a made-up board's display, converted at build time. */
#include "logo.h"

_Static_assert(logo_WIDTH == 128 && logo_HEIGHT == 64, "the logo fills the 128x64 display");
_Static_assert(sizeof logo == 1024, "a 128x64 display holds 1024 column bytes");

const uint8_t *display_logo(void) { return logo; }
