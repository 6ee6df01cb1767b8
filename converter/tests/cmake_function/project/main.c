#include <stdio.h>

#include "bands.h"
#include "picture.h"

int main(void) {
  printf("%zu bytes, %zu bands of %zu, first 0x%02X, last 0x%02X\n", sizeof picture,
         sizeof picture_bands / sizeof picture_bands[0], sizeof picture_bands[0], (unsigned char)picture[0],
         (unsigned char)picture[sizeof picture - 1]);
  return 0;
}
