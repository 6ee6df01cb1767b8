/* Sample tile sheet: two 8 by 8 tiles stored, placed by the index in a 3 by 2 grid, -1 marking
   blank places. */
#define sheet_WIDTH 8
#define sheet_HEIGHT 8
#define sheet_TILE_COUNT 2
#define sheet_TILE_COLUMNS 3
#define sheet_TILE_ROWS 2
static const char sheet [2][8] = { {0xFF,0xFF,0xFF,0xFF,0x00,0x00,0x00,0x00},
  {0x00,0x00,0x00,0x00,0x10,0x00,0x00,0x00} };
static const short sheet_tile_index[6] = { 0,-1,-1,-1,-1,1 };
typedef char sheet_size_check[sizeof(sheet) == sheet_TILE_COUNT * (sheet_WIDTH * (sheet_HEIGHT / 8)) * sizeof(char) ? 1 : -1];
