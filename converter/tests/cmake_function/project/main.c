#include <stdio.h>

#include <string.h>
#include <strixel_rle.h>

#include "bands.h"
#include "coded.h"
#include "picture.h"
#include "rows.h"
/* u8g2 keeps its pictures in flash under this macro; here it is empty. */
#define U8X8_PROGMEM
#include "xbm.h"

int main(void) {
  /* The coded array decodes to the plain one's bytes. */
  static unsigned char decoded[picture_coded_SIZE];
  if (strixel_rle_decode(picture_coded, sizeof picture_coded, decoded, sizeof decoded) != sizeof picture ||
      memcmp(decoded, picture, sizeof picture) != 0) {
    printf("the coded array decodes to other bytes\n");
    return 1;
  }
  printf("%zu bytes, %zu bands of %zu, first 0x%02X, last 0x%02X; rows %dx%d in %zu bytes", sizeof picture,
         sizeof picture_bands / sizeof picture_bands[0], sizeof picture_bands[0], (unsigned char)picture[0],
         (unsigned char)picture[sizeof picture - 1], picture_rows_WIDTH, picture_rows_HEIGHT, sizeof picture_rows);
  printf("; xbm %dx%d in %zu bytes of %zu, first 0x%02X\n", picture_xbm_WIDTH, picture_xbm_HEIGHT, sizeof picture_xbm,
         sizeof picture_xbm[0], picture_xbm[0]);
  return 0;
}
