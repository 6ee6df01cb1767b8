#include "icons.h"

#include <stdio.h>

/* Every array of the header through its table, in the order of SOURCES. */
int main(void) {
  unsigned long i;
  printf("%d arrays:", icons_TABLE_COUNT);
  for (i = 0; i < icons_TABLE_COUNT; ++i) {
    printf(" %lux%lu in %lu, first 0x%02X", icons_table[i].width, icons_table[i].height, icons_table[i].size,
           icons_table[i].bytes[0]);
  }
  printf("\n");
  return 0;
}
