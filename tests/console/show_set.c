/* The C twin of show_set.s: shows an encoded set (label "set") with plenthor.h's functions, built
   with SDCC. set_data.s brings in the listings and colours; FIRST_GROUP_ROW, GROUP_ROWS and BY_ROWS
   (draw with plenthor_draw_row instead of plenthor_draw_map) come from the command line. A function that stops anywhere but at its stream's end leaves the display off. */
#include "plenthor.h"

__sfr __at 0xBE vdp_data;
__sfr __at 0xBF vdp_control;

extern const unsigned char set_tiles[], set_tiles_end[];
extern const unsigned char set_groups[], set_groups_end[];
extern const unsigned char set_index[];
extern const unsigned char set_colours[];

static const unsigned char registers[] = {0x04, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB, 0x00, 0x00, 0x00, 0xFF};

static void set_address(unsigned int address) {
  vdp_control = address & 0xFF;
  vdp_control = address >> 8;
}

void main(void) {
  unsigned int i;
  for (i = 0; i < sizeof registers; ++i) {
    vdp_control = registers[i];
    vdp_control = 0x80 | i;
  }
  set_address(0x4000);
  for (i = 0; i < 0x4000; ++i) vdp_data = 0;
  set_address(0x7F00); /* no sprites */
  vdp_data = 0xD0;
  set_address(0xC000);
  for (i = 0; i < 32; ++i) vdp_data = set_colours[i];

  plenthor_load_tiles(set_tiles, 0x0000);
  plenthor_load_groups(set_groups, (void *)0xC400);
#if BY_ROWS
  /* A row at a time, from the bottom up, so each must land in the name-table row it is given. */
  for (i = GROUP_ROWS * 4; i-- > 0;) {
    plenthor_draw_row(set_index + 8 * (FIRST_GROUP_ROW + i / 4), (const void *)0xC400, (unsigned char)(i % 4),
                      (unsigned char)i);
  }
#else
  plenthor_draw_map(set_index + 8 * FIRST_GROUP_ROW, (const void *)0xC400, GROUP_ROWS);
#endif
  vdp_control = 0xC0;
  vdp_control = 0x81;
}
