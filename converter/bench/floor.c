/* The floor for a converter: one process that reads the picture and writes
 * as many bytes as the converter's text holds, doing nothing else.
 *
 *   floor SOURCE DEST BYTES [whole|pieces] [fsync]
 *
 * "whole" reads and writes with one call each; "pieces" reads 1 MiB and
 * writes 256 KiB at a time from buffers used again and again, which on some
 * machines is much the faster. The benchmark takes whichever is faster as
 * the floor, so that no ratio looks better than it is. */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kReadPiece = 1 << 20, kWritePiece = 1 << 18 };

static int WriteWhole(int out, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(out, data, size);
    if (written <= 0) return 0;
    data += written;
    size -= (size_t)written;
  }
  return 1;
}

static int Whole(int in, int out, size_t bytes) {
  struct stat status;
  if (fstat(in, &status) != 0) return 0;
  char* source = malloc((size_t)status.st_size + 1);
  char* text = malloc(bytes + 1);
  if (source == NULL || text == NULL) return 0;
  if (read(in, source, (size_t)status.st_size) != status.st_size) return 0;
  memset(text, 'x', bytes);
  return WriteWhole(out, text, bytes);
}

static int Pieces(int in, int out, size_t bytes) {
  static char source[kReadPiece];
  static char text[kWritePiece];
  while (read(in, source, sizeof source) > 0) {
  }
  memset(text, 'x', sizeof text);
  for (size_t done = 0; done < bytes; done += kWritePiece) {
    if (!WriteWhole(out, text, bytes - done < kWritePiece ? bytes - done : kWritePiece)) return 0;
  }
  return 1;
}

int main(int argc, char** argv) {
  if (argc < 4) return 64;
  const int in = open(argv[1], O_RDONLY);
  const int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0) return 1;
  const size_t bytes = strtoull(argv[3], NULL, 10);
  const int pieces = argc > 4 && strcmp(argv[4], "pieces") == 0;
  if (!(pieces ? Pieces(in, out, bytes) : Whole(in, out, bytes))) return 2;
  if (argc > 5 && strcmp(argv[5], "fsync") == 0 && fsync(out) != 0) return 3;
  return close(out) == 0 ? 0 : 4;
}
