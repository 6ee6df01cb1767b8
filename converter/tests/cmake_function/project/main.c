#include <stdio.h>

#include "bands.h"
#include "picture.h"
#include "rows.h"

int main(void) {
  printf("%zu bytes, %zu bands of %zu, first 0x%02X, last 0x%02X; rows %dx%d in %zu bytes\n", sizeof picture,
         sizeof picture_bands / sizeof picture_bands[0], sizeof picture_bands[0], (unsigned char)picture[0],
         (unsigned char)picture[sizeof picture - 1], picture_rows_WIDTH, picture_rows_HEIGHT, sizeof picture_rows);
  return 0;
}
