/* Plenthor's console routines for C programs built with SDCC 4.2 for the Z80: link plenthor_sdcc.rel,
   assembled with sdasz80 from plenthor_sdcc.s. Interrupts must be off (__asm di __endasm;) while
   plenthor_load_tiles and plenthor_draw_map run: they talk to the video chip through ports $BF and $BE. */
#ifndef PLENTHOR_H
#define PLENTHOR_H

/* Unpacks a tile stream (the bytes after LABEL_XTileData:) into video memory at vram_address
   ($0000-$3FFF), the four planes interleaved as the video chip reads tiles. */
void plenthor_load_tiles(const void *stream, unsigned int vram_address);

/* Unpacks a group stream (the bytes after LABEL_XMapData:) into RAM: 32 bytes a unique group, its
   16 entries row by row, low byte first. */
void plenthor_load_groups(const void *stream, void *ram);

/* Writes group_rows x 4 rows (group_rows 1-7) of the name table at $3800, from its top row: index
   points at the index byte of the first group row to draw (LABEL_Map_0 and on), groups at the RAM
   given to plenthor_load_groups. */
void plenthor_draw_map(const void *index, const void *groups, unsigned char group_rows);

#endif
