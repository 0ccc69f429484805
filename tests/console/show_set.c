/* The C twin of show_set.s: shows an encoded set (label "set") with plenthor.h's functions, built
   with SDCC from the listings encode writes with --syntax sdas and --palette-listing, each assembled
   and linked as they are. From the command line: FIRST_GROUP_ROW and GROUP_ROWS; BY_ROWS draws with
   plenthor_draw_row instead of plenthor_draw_map; FRAME_INTERRUPT runs the functions with the frame
   interrupt on, which plenthor_crt0.s's handler acknowledges by reading the status port, as SMSlib's
   does; BANK maps that ROM bank at $8000 first, as SMSlib's SMS_mapROMBank does, for listings placed
   in a bank with --section. */
#include "plenthor.h"

__sfr __at 0xBE vdp_data;
__sfr __at 0xBF vdp_control;
volatile __at 0xFFFF unsigned char rom_bank_at_8000; /* the mapper's register for slot 2 */

extern const unsigned char set_XTileData[], set_XMapData[], set_Map_0[], set_Palette[];

/* Mode 4, display off, name table at $3800, sprites at $3F00, no scroll; register 1 gets the frame
   interrupt too when FRAME_INTERRUPT is set. */
static const unsigned char registers[] = {0x04, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB, 0x00, 0x00, 0x00, 0xFF};

static void set_address(unsigned int address) {
  vdp_control = address & 0xFF;
  vdp_control = address >> 8;
}

void main(void) {
  unsigned int i;
  for (i = 0; i < sizeof registers; ++i) {
    vdp_control = i == 1 && FRAME_INTERRUPT ? 0xA0 : registers[i];
    vdp_control = 0x80 | i;
  }
  set_address(0x4000);
  for (i = 0; i < 0x4000; ++i) vdp_data = 0;
  set_address(0x7F00); /* no sprites */
  vdp_data = 0xD0;
#if BANK
  rom_bank_at_8000 = BANK;
#endif
  set_address(0xC000);
  for (i = 0; i < 32; ++i) vdp_data = set_Palette[i];
#if FRAME_INTERRUPT
  __asm__("ei");
#endif

  plenthor_load_tiles(set_XTileData, 0x0000);
  plenthor_load_groups(set_XMapData, (void *)0xC400);
#if BY_ROWS
  /* A row at a time, from the bottom up, so each must land in the name-table row it is given. */
  for (i = GROUP_ROWS * 4; i-- > 0;) {
    plenthor_draw_row(set_Map_0 + 8 * (FIRST_GROUP_ROW + i / 4), (const void *)0xC400, (unsigned char)(i % 4),
                      (unsigned char)i);
  }
#else
  plenthor_draw_map(set_Map_0 + 8 * FIRST_GROUP_ROW, (const void *)0xC400, GROUP_ROWS);
#endif
#if FRAME_INTERRUPT
  /* Only an interrupt ends halt: functions that left interrupts off leave the display off. */
  __asm__("halt");
  vdp_control = 0xE0;
#else
  vdp_control = 0xC0;
#endif
  vdp_control = 0x81;
}
