/* strixel_rle.h: decodes the arrays that strixel-cli --compress rle writes.
 *
 * The code: a control byte with its top bit set is followed by one byte
 * that stands (control & 0x7F) + 3 times; one with the top bit clear by
 * control + 1 bytes as they are. A NAME_SIZE define beside the array says
 * how many bytes it decodes to.
 *
 * C99 or C++, no allocation and no library calls, so that it fits a small
 * processor. Decode the whole array at once:
 *
 *     unsigned char screen[logo_SIZE];
 *     strixel_rle_decode((const unsigned char *)logo, sizeof logo, screen, sizeof screen);
 *
 * or a few bytes at a time, a band of a page-at-a-time display after another:
 *
 *     strixel_rle_state state;
 *     unsigned char page[128];
 *     strixel_rle_begin(&state, (const unsigned char *)logo, sizeof logo);
 *     while (strixel_rle_next(&state, page, sizeof page) == sizeof page) send_page(page);
 *
 * Arrays of char are read through unsigned char, as above. Define
 * STRIXEL_RLE_READ before including this header to read the code another
 * way, e.g. from an AVR's program memory:
 *
 *     #define STRIXEL_RLE_READ(address) pgm_read_byte(address)
 */
#ifndef STRIXEL_RLE_H
#define STRIXEL_RLE_H

#include <stddef.h>

#ifndef STRIXEL_RLE_READ
#define STRIXEL_RLE_READ(address) (*(address))
#endif

#define STRIXEL_RLE_RUN_FLAG 0x80u
#define STRIXEL_RLE_COUNT_MASK 0x7Fu
#define STRIXEL_RLE_SHORTEST_RUN 3u

/* Where decoding stands: the code still to read, and what is left of the
 * run or the literal bytes begun. */
typedef struct strixel_rle_state {
  const unsigned char *code;
  const unsigned char *end;
  unsigned int left;    /* bytes still to give of the current run or literal */
  unsigned char in_run; /* whether they are copies of run_byte */
  unsigned char run_byte;
} strixel_rle_state;

static inline void strixel_rle_begin(strixel_rle_state *state, const unsigned char *code, size_t size) {
  state->code = code;
  state->end = code + size;
  state->left = 0;
  state->in_run = 0;
  state->run_byte = 0;
}

/* Reads the next control byte (and a run's byte); 0 when the code is over
 * or ends inside a run. */
static inline int strixel_rle_start_part(strixel_rle_state *state) {
  unsigned int control;
  if (state->code == state->end) return 0;
  control = STRIXEL_RLE_READ(state->code);
  ++state->code;
  if ((control & STRIXEL_RLE_RUN_FLAG) == 0) {
    state->in_run = 0;
    state->left = control + 1u;
    return 1;
  }
  if (state->code == state->end) return 0;
  state->in_run = 1;
  state->left = (control & STRIXEL_RLE_COUNT_MASK) + STRIXEL_RLE_SHORTEST_RUN;
  state->run_byte = STRIXEL_RLE_READ(state->code);
  ++state->code;
  return 1;
}

/* Writes the next `count` decoded bytes to `out` and returns how many it
 * wrote: fewer than `count` only where the code ends. */
static inline size_t strixel_rle_next(strixel_rle_state *state, unsigned char *out, size_t count) {
  size_t written = 0;
  while (written < count) {
    if (state->left == 0 && !strixel_rle_start_part(state)) break;
    if (state->in_run) {
      out[written] = state->run_byte;
    } else {
      /* A literal cut short by the end of the code stops there. */
      if (state->code == state->end) {
        state->left = 0;
        break;
      }
      out[written] = STRIXEL_RLE_READ(state->code);
      ++state->code;
    }
    --state->left;
    ++written;
  }
  return written;
}

/* Decodes `size` bytes of code into `out`, at most `capacity` bytes, and
 * returns how many bytes it wrote. */
static inline size_t strixel_rle_decode(const unsigned char *code, size_t size, unsigned char *out, size_t capacity) {
  strixel_rle_state state;
  strixel_rle_begin(&state, code, size);
  return strixel_rle_next(&state, out, capacity);
}

/* Decodes picture `index` of an array of several (strixel-cli --frames or
 * --tiles with --compress rle): each picture is coded on its own, from
 * offsets[index] to offsets[index + 1] of the array NAME_offsets, and
 * decodes to NAME_SIZE bytes.
 *
 *     unsigned char frame[anim_SIZE];
 *     strixel_rle_decode_picture((const unsigned char *)anim, anim_offsets, 2, frame, sizeof frame);
 *
 * It trusts its arguments, as the table strixel-cli wrote for the array
 * makes them: `index` below NAME_FRAME_COUNT or NAME_TILE_COUNT, and
 * offsets that rise from 0 to the size of the code. An index or a table
 * that comes from elsewhere goes to strixel_rle_decode_picture_checked. */
static inline size_t strixel_rle_decode_picture(const unsigned char *code, const unsigned long *offsets, size_t index,
                                                unsigned char *out, size_t capacity) {
  return strixel_rle_decode(code + offsets[index], (size_t)(offsets[index + 1] - offsets[index]), out, capacity);
}

/* The same, checked: picture `index` of `count`, whose code must lie in
 * order within the `size` bytes of the array. Returns 0, writing nothing,
 * for an index past the count or offsets that run backwards or past the
 * array.
 *
 *     strixel_rle_decode_picture_checked((const unsigned char *)anim, sizeof anim, anim_offsets,
 *                                        anim_FRAME_COUNT, i, frame, sizeof frame);
 */
static inline size_t strixel_rle_decode_picture_checked(const unsigned char *code, size_t size,
                                                        const unsigned long *offsets, size_t count, size_t index,
                                                        unsigned char *out, size_t capacity) {
  if (index >= count || offsets[index] > offsets[index + 1] || offsets[index + 1] > size) return 0;
  return strixel_rle_decode_picture(code, offsets, index, out, capacity);
}

#endif /* STRIXEL_RLE_H */
