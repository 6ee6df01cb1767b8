/*
 * A minimal C program that prints one line and returns 0.
 */
#include <stdio.h>

int main(void) {
  puts("Hi");
  return 0;
}
