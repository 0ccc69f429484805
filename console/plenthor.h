/* Plenthor's console routines for C programs built with SDCC 4.2 for the Z80: link plenthor_sdcc.rel,
   assembled with sdasz80 from plenthor_sdcc.s. Each function that talks to the video chip (ports $BF
   and $BE) turns interrupts off while it runs and leaves them as it found them, so it may be called
   with interrupts on.

   The assembly takes its arguments as SDCC's calling convention 1 passes them (the first pointer in
   HL, the second in DE, the bytes after them on the stack, which the function clears), so every
   function is declared __sdcccall(1): a program built with --sdcccall 0, whose own functions take
   everything on the stack, still calls these right. */
#ifndef PLENTHOR_H
#define PLENTHOR_H

/* Unpacks a tile stream (the bytes after LABEL_XTileData:) into video memory at vram_address
   ($0000-$3FFF), the four planes interleaved as the video chip reads tiles. May run while the
   picture shows. */
void plenthor_load_tiles(const void *stream, unsigned int vram_address) __sdcccall(1);

/* Unpacks a group stream (the bytes after LABEL_XMapData:) into RAM: 32 bytes a unique group, its
   16 entries row by row, low byte first. */
void plenthor_load_groups(const void *stream, void *ram) __sdcccall(1);

/* Writes group_rows x 4 rows (group_rows 1-7) of the name table at $3800, from its top row: index
   points at the index byte of the first group row to draw (LABEL_Map_0 and on), groups at the RAM
   given to plenthor_load_groups. The display must be off, or the call made in the blanking
   interval. */
void plenthor_draw_map(const void *index, const void *groups, unsigned char group_rows) __sdcccall(1);

/* Writes one row of the name table, name_row (0-27): tile row row_in_group (0-3) of the group row
   whose index byte index points at. For a map taller than the name table, drawn a row at a time as
   it scrolls into view; the display must be off, or the call made in the blanking interval (a row
   takes about 2,000 cycles). */
void plenthor_draw_row(const void *index, const void *groups, unsigned char row_in_group, unsigned char name_row) __sdcccall(1);

#endif
