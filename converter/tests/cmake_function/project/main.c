#include <stdio.h>

#include "bands.h"
#include "picture.h"
#include "rows.h"
/* u8g2 keeps its pictures in flash under this macro; here it is empty. */
#define U8X8_PROGMEM
#include "xbm.h"

int main(void) {
  printf("%zu bytes, %zu bands of %zu, first 0x%02X, last 0x%02X; rows %dx%d in %zu bytes", sizeof picture,
         sizeof picture_bands / sizeof picture_bands[0], sizeof picture_bands[0], (unsigned char)picture[0],
         (unsigned char)picture[sizeof picture - 1], picture_rows_WIDTH, picture_rows_HEIGHT, sizeof picture_rows);
  printf("; xbm %dx%d in %zu bytes of %zu, first 0x%02X\n", picture_xbm_WIDTH, picture_xbm_HEIGHT, sizeof picture_xbm,
         sizeof picture_xbm[0], picture_xbm[0]);
  return 0;
}
