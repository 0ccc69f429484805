; Plenthor's console routines for sdasz80 and C programs built with SDCC 4.2 (plenthor.h). Link
; this file's .rel with the program: the C entry points take SDCC's calling convention 1 for the
; Z80 (the first argument in HL, a second 16-bit one in DE, the rest on the stack, which the
; called function clears), which plenthor.h declares on each function (__sdcccall(1)), so a
; program built with --sdcccall 0 calls them the same way; the routines below them are the same
; as in plenthor.s.
; Each function may be called with interrupts on, as plenthor.s explains.

        .module plenthor
        .area   _CODE

; void plenthor_load_tiles(const void *stream, unsigned int vram_address);
_plenthor_load_tiles::
        jp      PlenthorLoadTiles

; void plenthor_load_groups(const void *stream, void *ram);
_plenthor_load_groups::
        jp      PlenthorLoadGroups

; void plenthor_draw_map(const void *index, const void *groups, unsigned char group_rows);
; The row count is the one byte on the stack above the return address.
_plenthor_draw_map::
        pop     bc              ; the return address
        dec     sp
        pop     af              ; A = the row count, and the byte leaves the stack
        push    bc
        ld      b, a
        jp      PlenthorDrawMap

; void plenthor_draw_row(const void *index, const void *groups, unsigned char row_in_group,
;                        unsigned char name_row);
; The two bytes on the stack above the return address: row_in_group, then name_row.
_plenthor_draw_row::
        pop     af              ; the return address, held in AF
        pop     bc              ; C = row_in_group, B = name_row, and both leave the stack
        push    af
        jp      PlenthorDrawRow

; ---- The routines, made from plenthor.s by cmake/SdccRoutines.cmake; not to be edited below. ----
; Plenthor's console routines: unpack the listings that plenthor-cli encode writes.
; GNU as (z80-unknown-coff-as); bring them into a program with .include "plenthor.s".
;
; PlenthorLoadTiles   HL = first byte after LABEL_XTileData:, DE = video memory address
;                     ($0000-$3FFF). Unpacks the four planes into video memory as the video chip
;                     reads tiles: plane k's byte n goes to DE + 4n + k. Its writes to the data
;                     port lie at least 29 cycles apart, so the display may stay on.
;                     About 50 cycles a byte; changes AF, BC, DE, HL; HL ends after the stream.
; PlenthorLoadGroups  HL = first byte after LABEL_XMapData:, DE = RAM address (any). Writes 32
;                     bytes a unique group: 16 entries, low byte first, row by row. Does not touch
;                     the video chip. About 27.5 cycles a byte (35 for the short blocks of the
;                     example set); changes AF, BC, DE, HL; HL ends on the byte after the stream.
; PlenthorDrawMap     HL = index byte of the first group row to draw (LABEL_Map_N: or any row of
;                     the .cmp listing), DE = RAM address given to PlenthorLoadGroups,
;                     B = group rows to draw (1-7). Writes B x 4 rows of the name table at $3800,
;                     from its top row. Changes AF, BC, HL; HL ends on the index of the group row
;                     after the last drawn.
; PlenthorDrawRow     HL = index byte of a group row, DE = RAM address given to PlenthorLoadGroups,
;                     B = the name table's row to write (0-27), C = the tile row within the group
;                     row (0-3). Writes that one row of 32 entries: a map taller than the name
;                     table scrolls by drawing each row as it comes into view. Changes AF, BC.
;
; DrawMap and DrawRow send a byte every 16 cycles: the display must be off, or the call made in
; the blanking interval (a row takes about 2,000 cycles). IX, IY and the second
; register set are kept by every routine.
; Each routine that talks to the video chip keeps interrupts off while it runs, since a handler
; that reads the status port or sets an address would break the two-byte address being written,
; and then leaves them as it found them: it may be called with interrupts on.

        PlenthorVdpData = 0xBE
        PlenthorVdpControl = 0xBF

; A stream is a row of blocks for each plane, each plane closed by $00:
; $01-$7F n, then one byte: n copies of it; $81-$FF, then n - $80 bytes: those bytes.

; The four planes go out in lockstep, row by row: plane 0's byte n, plane 1's, plane 2's, plane
; 3's, then byte n + 1 of each, which is the order video memory holds them in, so the address is
; set once. A first pass over the block counts finds where planes 1-3 start. Planes 0 and 1 are
; kept in one register set (HL and DE point at a run's byte or a literal's next one, B and C count
; what is left of the blocks), planes 2 and 3 in the other. Each pair has four loops, one for each run/literal combination of
; its two blocks; IY holds the loop of planes 0 and 1, IX that of planes 2 and 3, and each half
; hands over to the other with exx. A block that ends reads the next one's count and, if its kind
; differs, changes its pair's loop. Writes lie at least 29 cycles apart.
PlenthorLoadTiles:
        ld      a, i                    ; the interrupt state, in the parity flag
        jp      pe, PlenthorLoadTiles_on
        ld      a, i                    ; see PlenthorRestoreInterrupts
PlenthorLoadTiles_on:
        di
        push    af
        ld      a, e
        out     (PlenthorVdpControl), a
        ld      a, d
        and     #0x3F
        or      #0x40                    ; a write address
        out     (PlenthorVdpControl), a
        push    ix
        push    iy
        exx
        push    bc                      ; the caller's second set
        push    de
        push    hl
        exx
        push    hl                      ; plane 0's first block
        call    PlenthorSkipPlane
        push    hl                      ; plane 1's
        call    PlenthorSkipPlane
        push    hl                      ; plane 2's
        call    PlenthorSkipPlane
        push    hl                      ; plane 3's
        exx
        pop     de
        pop     hl
        ld      ix, #PlenthorLoadTiles_23
        call    PlenthorTileStart
        exx
        pop     de
        pop     hl
        push    ix
        ld      ix, #PlenthorLoadTiles_01
        call    PlenthorTileStart
        push    ix
        pop     iy
        pop     ix
        inc     b
        dec     b
        jr      z, PlenthorLoadTiles_empty
        jp      (iy)
PlenthorLoadTiles_empty:               ; every plane is its $00 alone
        exx
; DE of the second set is on the byte after the stream.
PlenthorLoadTiles_end:
        push    de
        exx
        pop     hl
        exx
        pop     hl
        pop     de
        pop     bc
        exx
        pop     iy
        pop     ix
; Interrupts back on if they were on when the routine was called. On the NMOS Z80 an interrupt
; taken just as "ld a, i" ends leaves the parity flag clear though interrupts are on, so a clear
; flag is read a second time: that interrupt has been served by then.
PlenthorRestoreInterrupts:
        pop     af
        ret     po
        ei
        ret

; HL from a plane's first block to the byte after its $00.
PlenthorSkipPlane:
        ld      a, (hl)
        inc     hl
        or      a
        ret     z
        jp      m, PlenthorSkipPlane_literal
        inc     hl                      ; a run's byte
        jr      PlenthorSkipPlane
PlenthorSkipPlane_literal:
        and     #0x7F
        add     a, l
        ld      l, a
        jr      nc, PlenthorSkipPlane
        inc     h
        jr      PlenthorSkipPlane

; Reads the first block counts of a pair of planes: HL's into B, DE's into C, each pointer left on
; the block's first byte; IX from the pair's table of four loops to the one for the two kinds.
PlenthorTileStart:
        call    PlenthorTileCount
        ld      b, a
        jr      nc, PlenthorTileStart_firstRun
        inc     ix                      ; the first plane's literal: the table's second half
        inc     ix
        inc     ix
        inc     ix
PlenthorTileStart_firstRun:
        ex      de, hl
        call    PlenthorTileCount
        ex      de, hl
        ld      c, a
        jr      nc, PlenthorTileStart_secondRun
        inc     ix
        inc     ix
PlenthorTileStart_secondRun:
        push    hl
        push    ix
        pop     hl
        ld      a, (hl)
        inc     hl
        ld      h, (hl)
        ld      l, a
        ex      (sp), hl
        pop     ix
        ret

; A = the count of the block at HL, the carry set for a literal; HL moves on by one.
PlenthorTileCount:
        ld      a, (hl)
        inc     hl
        or      a
        ret     p
        and     #0x7F
        scf
        ret

; The loops, each followed by what it does when a block of its pair ends.
PlenthorLoadTiles_01rr:
        ld      a, (hl)
        out     (PlenthorVdpData), a
        dec     b
        jr      z, PlenthorLoadTiles_01rr_first
PlenthorLoadTiles_01rr_second:
        ld      a, (de)
        out     (PlenthorVdpData), a
        dec     c
        jr      z, PlenthorLoadTiles_01rr_next
        exx
        jp      (ix)
PlenthorLoadTiles_01rr_first:
        inc     hl
        ld      a, (hl)
        inc     hl
        or      a
        jp      m, PlenthorLoadTiles_01rr_firstLiteral
        ld      b, a
        jr      PlenthorLoadTiles_01rr_second
PlenthorLoadTiles_01rr_firstLiteral:
        and     #0x7F
        ld      b, a
        ld      iy, #PlenthorLoadTiles_01lr
        jp      PlenthorLoadTiles_01lr_second
PlenthorLoadTiles_01rr_next:
        inc     de
        ld      a, (de)
        inc     de
        or      a
        jp      m, PlenthorLoadTiles_01rr_nextLiteral
        ld      c, a
        exx
        jp      (ix)
PlenthorLoadTiles_01rr_nextLiteral:
        and     #0x7F
        ld      c, a
        ld      iy, #PlenthorLoadTiles_01rl
        exx
        jp      (ix)
PlenthorLoadTiles_01rl:
        ld      a, (hl)
        out     (PlenthorVdpData), a
        dec     b
        jr      z, PlenthorLoadTiles_01rl_first
PlenthorLoadTiles_01rl_second:
        ld      a, (de)
        out     (PlenthorVdpData), a
        inc     de
        dec     c
        jr      z, PlenthorLoadTiles_01rl_next
        exx
        jp      (ix)
PlenthorLoadTiles_01rl_first:
        inc     hl
        ld      a, (hl)
        inc     hl
        or      a
        jp      m, PlenthorLoadTiles_01rl_firstLiteral
        ld      b, a
        jr      PlenthorLoadTiles_01rl_second
PlenthorLoadTiles_01rl_firstLiteral:
        and     #0x7F
        ld      b, a
        ld      iy, #PlenthorLoadTiles_01ll
        jp      PlenthorLoadTiles_01ll_second
PlenthorLoadTiles_01rl_next:
        ld      a, (de)
        inc     de
        or      a
        jp      m, PlenthorLoadTiles_01rl_nextLiteral
        ld      c, a
        ld      iy, #PlenthorLoadTiles_01rr
        exx
        jp      (ix)
PlenthorLoadTiles_01rl_nextLiteral:
        and     #0x7F
        ld      c, a
        exx
        jp      (ix)
PlenthorLoadTiles_01lr:
        ld      a, (hl)
        out     (PlenthorVdpData), a
        inc     hl
        dec     b
        jr      z, PlenthorLoadTiles_01lr_first
PlenthorLoadTiles_01lr_second:
        ld      a, (de)
        out     (PlenthorVdpData), a
        dec     c
        jr      z, PlenthorLoadTiles_01lr_next
        exx
        jp      (ix)
PlenthorLoadTiles_01lr_first:
        ld      a, (hl)
        inc     hl
        or      a
        jp      m, PlenthorLoadTiles_01lr_firstLiteral
        ld      b, a
        ld      iy, #PlenthorLoadTiles_01rr
        jp      PlenthorLoadTiles_01rr_second
PlenthorLoadTiles_01lr_firstLiteral:
        and     #0x7F
        ld      b, a
        jr      PlenthorLoadTiles_01lr_second
PlenthorLoadTiles_01lr_next:
        inc     de
        ld      a, (de)
        inc     de
        or      a
        jp      m, PlenthorLoadTiles_01lr_nextLiteral
        ld      c, a
        exx
        jp      (ix)
PlenthorLoadTiles_01lr_nextLiteral:
        and     #0x7F
        ld      c, a
        ld      iy, #PlenthorLoadTiles_01ll
        exx
        jp      (ix)
PlenthorLoadTiles_01ll:
        ld      a, (hl)
        out     (PlenthorVdpData), a
        inc     hl
        dec     b
        jr      z, PlenthorLoadTiles_01ll_first
PlenthorLoadTiles_01ll_second:
        ld      a, (de)
        out     (PlenthorVdpData), a
        inc     de
        dec     c
        jr      z, PlenthorLoadTiles_01ll_next
        exx
        jp      (ix)
PlenthorLoadTiles_01ll_first:
        ld      a, (hl)
        inc     hl
        or      a
        jp      m, PlenthorLoadTiles_01ll_firstLiteral
        ld      b, a
        ld      iy, #PlenthorLoadTiles_01rl
        jp      PlenthorLoadTiles_01rl_second
PlenthorLoadTiles_01ll_firstLiteral:
        and     #0x7F
        ld      b, a
        jr      PlenthorLoadTiles_01ll_second
PlenthorLoadTiles_01ll_next:
        ld      a, (de)
        inc     de
        or      a
        jp      m, PlenthorLoadTiles_01ll_nextLiteral
        ld      c, a
        ld      iy, #PlenthorLoadTiles_01lr
        exx
        jp      (ix)
PlenthorLoadTiles_01ll_nextLiteral:
        and     #0x7F
        ld      c, a
        exx
        jp      (ix)
PlenthorLoadTiles_01:
        .dw     PlenthorLoadTiles_01rr
        .dw     PlenthorLoadTiles_01rl
        .dw     PlenthorLoadTiles_01lr
        .dw     PlenthorLoadTiles_01ll
PlenthorLoadTiles_23rr:
        ld      a, (hl)
        out     (PlenthorVdpData), a
        dec     b
        jr      z, PlenthorLoadTiles_23rr_first
PlenthorLoadTiles_23rr_second:
        ld      a, (de)
        out     (PlenthorVdpData), a
        dec     c
        jr      z, PlenthorLoadTiles_23rr_next
        exx
        jp      (iy)
PlenthorLoadTiles_23rr_first:
        inc     hl
        ld      a, (hl)
        inc     hl
        or      a
        jp      m, PlenthorLoadTiles_23rr_firstLiteral
        ld      b, a
        jr      PlenthorLoadTiles_23rr_second
PlenthorLoadTiles_23rr_firstLiteral:
        and     #0x7F
        ld      b, a
        ld      ix, #PlenthorLoadTiles_23lr
        jp      PlenthorLoadTiles_23lr_second
PlenthorLoadTiles_23rr_next:
        inc     de
        ld      a, (de)
        inc     de
        or      a
        jp      m, PlenthorLoadTiles_23rr_nextLiteral
        jp      z, PlenthorLoadTiles_end
        ld      c, a
        exx
        jp      (iy)
PlenthorLoadTiles_23rr_nextLiteral:
        and     #0x7F
        ld      c, a
        ld      ix, #PlenthorLoadTiles_23rl
        exx
        jp      (iy)
PlenthorLoadTiles_23rl:
        ld      a, (hl)
        out     (PlenthorVdpData), a
        dec     b
        jr      z, PlenthorLoadTiles_23rl_first
PlenthorLoadTiles_23rl_second:
        ld      a, (de)
        out     (PlenthorVdpData), a
        inc     de
        dec     c
        jr      z, PlenthorLoadTiles_23rl_next
        exx
        jp      (iy)
PlenthorLoadTiles_23rl_first:
        inc     hl
        ld      a, (hl)
        inc     hl
        or      a
        jp      m, PlenthorLoadTiles_23rl_firstLiteral
        ld      b, a
        jr      PlenthorLoadTiles_23rl_second
PlenthorLoadTiles_23rl_firstLiteral:
        and     #0x7F
        ld      b, a
        ld      ix, #PlenthorLoadTiles_23ll
        jp      PlenthorLoadTiles_23ll_second
PlenthorLoadTiles_23rl_next:
        ld      a, (de)
        inc     de
        or      a
        jp      m, PlenthorLoadTiles_23rl_nextLiteral
        jp      z, PlenthorLoadTiles_end
        ld      c, a
        ld      ix, #PlenthorLoadTiles_23rr
        exx
        jp      (iy)
PlenthorLoadTiles_23rl_nextLiteral:
        and     #0x7F
        ld      c, a
        exx
        jp      (iy)
PlenthorLoadTiles_23lr:
        ld      a, (hl)
        out     (PlenthorVdpData), a
        inc     hl
        dec     b
        jr      z, PlenthorLoadTiles_23lr_first
PlenthorLoadTiles_23lr_second:
        ld      a, (de)
        out     (PlenthorVdpData), a
        dec     c
        jr      z, PlenthorLoadTiles_23lr_next
        exx
        jp      (iy)
PlenthorLoadTiles_23lr_first:
        ld      a, (hl)
        inc     hl
        or      a
        jp      m, PlenthorLoadTiles_23lr_firstLiteral
        ld      b, a
        ld      ix, #PlenthorLoadTiles_23rr
        jp      PlenthorLoadTiles_23rr_second
PlenthorLoadTiles_23lr_firstLiteral:
        and     #0x7F
        ld      b, a
        jr      PlenthorLoadTiles_23lr_second
PlenthorLoadTiles_23lr_next:
        inc     de
        ld      a, (de)
        inc     de
        or      a
        jp      m, PlenthorLoadTiles_23lr_nextLiteral
        jp      z, PlenthorLoadTiles_end
        ld      c, a
        exx
        jp      (iy)
PlenthorLoadTiles_23lr_nextLiteral:
        and     #0x7F
        ld      c, a
        ld      ix, #PlenthorLoadTiles_23ll
        exx
        jp      (iy)
PlenthorLoadTiles_23ll:
        ld      a, (hl)
        out     (PlenthorVdpData), a
        inc     hl
        dec     b
        jr      z, PlenthorLoadTiles_23ll_first
PlenthorLoadTiles_23ll_second:
        ld      a, (de)
        out     (PlenthorVdpData), a
        inc     de
        dec     c
        jr      z, PlenthorLoadTiles_23ll_next
        exx
        jp      (iy)
PlenthorLoadTiles_23ll_first:
        ld      a, (hl)
        inc     hl
        or      a
        jp      m, PlenthorLoadTiles_23ll_firstLiteral
        ld      b, a
        ld      ix, #PlenthorLoadTiles_23rl
        jp      PlenthorLoadTiles_23rl_second
PlenthorLoadTiles_23ll_firstLiteral:
        and     #0x7F
        ld      b, a
        jr      PlenthorLoadTiles_23ll_second
PlenthorLoadTiles_23ll_next:
        ld      a, (de)
        inc     de
        or      a
        jp      m, PlenthorLoadTiles_23ll_nextLiteral
        jp      z, PlenthorLoadTiles_end
        ld      c, a
        ld      ix, #PlenthorLoadTiles_23lr
        exx
        jp      (iy)
PlenthorLoadTiles_23ll_nextLiteral:
        and     #0x7F
        ld      c, a
        exx
        jp      (iy)
PlenthorLoadTiles_23:
        .dw     PlenthorLoadTiles_23rr
        .dw     PlenthorLoadTiles_23rl
        .dw     PlenthorLoadTiles_23lr
        .dw     PlenthorLoadTiles_23ll

; The low bytes go to DE, DE + 2, ..., then the high bytes to DE + 1, DE + 3, ...: a plane at a
; time, BC reading the stream. A run of n is the last n steps of an unrolled chain of stores (15
; cycles a byte), entered at the address PlenthorGroupRuns gives for n, whose entry 0 ends the
; plane; a literal copies four bytes a turn with ldi (22.5 cycles a byte), a literal of one byte
; on a path of its own. Within a block only E steps on; a block that would pass its page's end is
; cut there and D moves on. Each block reads the next one's count itself (a run's chain ends on
; it), about 115 cycles a run and 125 a literal of more than one byte besides its bytes.
PlenthorLoadGroups:
        ld      b, h
        ld      c, l                    ; BC reads the stream
        push    de
        call    PlenthorGroupPlane_next ; the low bytes
        pop     de
        inc     de
        call    PlenthorGroupPlane_next ; then the high bytes
        ld      h, b
        ld      l, c
        ret
; A run's byte in A, its first place in DE: 127 steps, the last n for a run of n.
PlenthorGroupPlane_runChain:
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
        ld      (de), a
        inc     e
        inc     e
PlenthorGroupRunsEnd:
PlenthorGroupPlane_next:
        ld      a, (bc)
        inc     bc
        add     a, a                    ; 2n, the carry says a literal
        jr      nc, PlenthorGroupPlane_run
PlenthorGroupPlane_literal:
        cp      #2
        jr      z, PlenthorGroupPlane_literalOne
        add     a, e
        jr      c, PlenthorGroupPlane_literalCross  ; the literal reaches its page's end
        sub     e
        rrca                            ; n
PlenthorGroupPlane_literalFrom:
        ld      h, b
        ld      l, c
        ld      c, a
        ld      b, #0                    ; BC = n, counted down by ldi
        rrca                            ; n mod 4 bytes first, so a turn ends on BC = 0
        jr      nc, PlenthorGroupPlane_literalEven
        rrca
        jr      c, PlenthorGroupPlane_literalThree
        ldi
        jp      po, PlenthorGroupPlane_literalEnd
PlenthorGroupPlane_literalFours:        ; DE is one past a byte's place: inc e is the next one
        inc     e
PlenthorGroupPlane_literalFour:
        ldi
        inc     e
PlenthorGroupPlane_literalThree:
        ldi
        inc     e
PlenthorGroupPlane_literalTwo:
        ldi
        inc     e
        ldi
        jp      pe, PlenthorGroupPlane_literalFours
PlenthorGroupPlane_literalEnd:
        inc     e
        ld      b, h
        ld      c, l                    ; the next block's count
        ld      a, (bc)
        inc     bc
        add     a, a
        jr      c, PlenthorGroupPlane_literal
PlenthorGroupPlane_run:
        add     a, e
        jr      c, PlenthorGroupPlane_runCross  ; the run reaches its page's end
        sub     e
PlenthorGroupPlane_runAt:                       ; A = 2n, BC on the run's byte
        ld      hl, #PlenthorGroupRuns
        add     a, l
        ld      l, a
        adc     a, h
        sub     l
        ld      h, a
        ld      a, (hl)
        inc     hl
        ld      h, (hl)
        ld      l, a
        ld      a, (bc)
        inc     bc
        jp      (hl)
PlenthorGroupPlane_end:                         ; the plane's $00: BC back on the byte after it
        dec     bc
        ret
PlenthorGroupPlane_literalEven:
        rrca
        jr      nc, PlenthorGroupPlane_literalFour
        jr      PlenthorGroupPlane_literalTwo
PlenthorGroupPlane_literalOne:
        ld      a, (bc)                 ; one byte: inc de steps over any page's end
        inc     bc
        ld      (de), a
        inc     de
        inc     de
        ld      a, (bc)
        inc     bc
        add     a, a
        jr      c, PlenthorGroupPlane_literal
        jp      PlenthorGroupPlane_run
; A = E + 2n - 256. On odd places ldi itself carries DE to the next page; on even ones the bytes
; to the page's end are copied first, D moved on by inc de, and the rest copied as a literal.
PlenthorGroupPlane_literalCross:
        bit     0, e
        jr      nz, PlenthorGroupPlane_literalOdd
        ld      l, a
        srl     l                       ; the bytes on the next page
        sub     e
        rrca
        sub     l                       ; the bytes to the page's end
        push    hl
        ld      h, b
        ld      l, c
        ld      c, a
        ld      b, #0
        rrca
        jr      nc, PlenthorGroupPlane_literalToPageEnd
        ldi
        inc     de
        jp      po, PlenthorGroupPlane_literalAtPageEnd
PlenthorGroupPlane_literalToPageEnd:
        ldi
        inc     de
        ldi
        inc     de
        jp      pe, PlenthorGroupPlane_literalToPageEnd
PlenthorGroupPlane_literalAtPageEnd:
        ld      b, h
        ld      c, l
        pop     hl
        ld      a, l
        or      a
        jp      z, PlenthorGroupPlane_next
        jr      PlenthorGroupPlane_literalFrom
PlenthorGroupPlane_literalOdd:
        sub     e                       ; odd bytes: ldi carries into D itself
        rrca
        jr      PlenthorGroupPlane_literalFrom
; A = E + 2n - 256: the bytes to the page's end are stored first, then D moved on, and the rest
; is a run of its own.
PlenthorGroupPlane_runCross:
        ld      l, a
        srl     l                       ; the bytes on the next page
        sub     e
        rrca
        sub     l                       ; the bytes to the page's end
        inc     a
        rra                             ; pairs, and the carry says their count is even
        ld      h, a
        ld      a, (bc)
        push    bc
        ld      b, h
        jr      nc, PlenthorGroupPlane_runPageSecond
PlenthorGroupPlane_runToPageEnd:
        ld      (de), a
        inc     e
        inc     e
PlenthorGroupPlane_runPageSecond:
        ld      (de), a
        inc     e
        inc     e
        djnz    PlenthorGroupPlane_runToPageEnd
        inc     d
        pop     bc
        ld      a, l
        add     a, a
        jp      nz, PlenthorGroupPlane_runAt
        inc     bc
        jp      PlenthorGroupPlane_next
PlenthorGroupRuns:
        .dw     PlenthorGroupPlane_end, PlenthorGroupRunsEnd - 3, PlenthorGroupRunsEnd - 6
        .dw     PlenthorGroupRunsEnd - 9, PlenthorGroupRunsEnd - 12, PlenthorGroupRunsEnd - 15
        .dw     PlenthorGroupRunsEnd - 18, PlenthorGroupRunsEnd - 21, PlenthorGroupRunsEnd - 24
        .dw     PlenthorGroupRunsEnd - 27, PlenthorGroupRunsEnd - 30, PlenthorGroupRunsEnd - 33
        .dw     PlenthorGroupRunsEnd - 36, PlenthorGroupRunsEnd - 39, PlenthorGroupRunsEnd - 42
        .dw     PlenthorGroupRunsEnd - 45, PlenthorGroupRunsEnd - 48, PlenthorGroupRunsEnd - 51
        .dw     PlenthorGroupRunsEnd - 54, PlenthorGroupRunsEnd - 57, PlenthorGroupRunsEnd - 60
        .dw     PlenthorGroupRunsEnd - 63, PlenthorGroupRunsEnd - 66, PlenthorGroupRunsEnd - 69
        .dw     PlenthorGroupRunsEnd - 72, PlenthorGroupRunsEnd - 75, PlenthorGroupRunsEnd - 78
        .dw     PlenthorGroupRunsEnd - 81, PlenthorGroupRunsEnd - 84, PlenthorGroupRunsEnd - 87
        .dw     PlenthorGroupRunsEnd - 90, PlenthorGroupRunsEnd - 93, PlenthorGroupRunsEnd - 96
        .dw     PlenthorGroupRunsEnd - 99, PlenthorGroupRunsEnd - 102, PlenthorGroupRunsEnd - 105
        .dw     PlenthorGroupRunsEnd - 108, PlenthorGroupRunsEnd - 111, PlenthorGroupRunsEnd - 114
        .dw     PlenthorGroupRunsEnd - 117, PlenthorGroupRunsEnd - 120, PlenthorGroupRunsEnd - 123
        .dw     PlenthorGroupRunsEnd - 126, PlenthorGroupRunsEnd - 129, PlenthorGroupRunsEnd - 132
        .dw     PlenthorGroupRunsEnd - 135, PlenthorGroupRunsEnd - 138, PlenthorGroupRunsEnd - 141
        .dw     PlenthorGroupRunsEnd - 144, PlenthorGroupRunsEnd - 147, PlenthorGroupRunsEnd - 150
        .dw     PlenthorGroupRunsEnd - 153, PlenthorGroupRunsEnd - 156, PlenthorGroupRunsEnd - 159
        .dw     PlenthorGroupRunsEnd - 162, PlenthorGroupRunsEnd - 165, PlenthorGroupRunsEnd - 168
        .dw     PlenthorGroupRunsEnd - 171, PlenthorGroupRunsEnd - 174, PlenthorGroupRunsEnd - 177
        .dw     PlenthorGroupRunsEnd - 180, PlenthorGroupRunsEnd - 183, PlenthorGroupRunsEnd - 186
        .dw     PlenthorGroupRunsEnd - 189, PlenthorGroupRunsEnd - 192, PlenthorGroupRunsEnd - 195
        .dw     PlenthorGroupRunsEnd - 198, PlenthorGroupRunsEnd - 201, PlenthorGroupRunsEnd - 204
        .dw     PlenthorGroupRunsEnd - 207, PlenthorGroupRunsEnd - 210, PlenthorGroupRunsEnd - 213
        .dw     PlenthorGroupRunsEnd - 216, PlenthorGroupRunsEnd - 219, PlenthorGroupRunsEnd - 222
        .dw     PlenthorGroupRunsEnd - 225, PlenthorGroupRunsEnd - 228, PlenthorGroupRunsEnd - 231
        .dw     PlenthorGroupRunsEnd - 234, PlenthorGroupRunsEnd - 237, PlenthorGroupRunsEnd - 240
        .dw     PlenthorGroupRunsEnd - 243, PlenthorGroupRunsEnd - 246, PlenthorGroupRunsEnd - 249
        .dw     PlenthorGroupRunsEnd - 252, PlenthorGroupRunsEnd - 255, PlenthorGroupRunsEnd - 258
        .dw     PlenthorGroupRunsEnd - 261, PlenthorGroupRunsEnd - 264, PlenthorGroupRunsEnd - 267
        .dw     PlenthorGroupRunsEnd - 270, PlenthorGroupRunsEnd - 273, PlenthorGroupRunsEnd - 276
        .dw     PlenthorGroupRunsEnd - 279, PlenthorGroupRunsEnd - 282, PlenthorGroupRunsEnd - 285
        .dw     PlenthorGroupRunsEnd - 288, PlenthorGroupRunsEnd - 291, PlenthorGroupRunsEnd - 294
        .dw     PlenthorGroupRunsEnd - 297, PlenthorGroupRunsEnd - 300, PlenthorGroupRunsEnd - 303
        .dw     PlenthorGroupRunsEnd - 306, PlenthorGroupRunsEnd - 309, PlenthorGroupRunsEnd - 312
        .dw     PlenthorGroupRunsEnd - 315, PlenthorGroupRunsEnd - 318, PlenthorGroupRunsEnd - 321
        .dw     PlenthorGroupRunsEnd - 324, PlenthorGroupRunsEnd - 327, PlenthorGroupRunsEnd - 330
        .dw     PlenthorGroupRunsEnd - 333, PlenthorGroupRunsEnd - 336, PlenthorGroupRunsEnd - 339
        .dw     PlenthorGroupRunsEnd - 342, PlenthorGroupRunsEnd - 345, PlenthorGroupRunsEnd - 348
        .dw     PlenthorGroupRunsEnd - 351, PlenthorGroupRunsEnd - 354, PlenthorGroupRunsEnd - 357
        .dw     PlenthorGroupRunsEnd - 360, PlenthorGroupRunsEnd - 363, PlenthorGroupRunsEnd - 366
        .dw     PlenthorGroupRunsEnd - 369, PlenthorGroupRunsEnd - 372, PlenthorGroupRunsEnd - 375
        .dw     PlenthorGroupRunsEnd - 378, PlenthorGroupRunsEnd - 381

PlenthorDrawMap:
        ld      a, i
        jp      pe, PlenthorDrawMap_on
        ld      a, i
PlenthorDrawMap_on:
        di
        push    af
        xor     a
        out     (PlenthorVdpControl), a
        ld      a, #0x78                 ; $3800, a write address
        out     (PlenthorVdpControl), a
        push    ix
        push    hl
        pop     ix
PlenthorDrawMap_groupRow:
        push    bc
        push    de
        ld      b, #4                    ; tile rows a group row
PlenthorDrawMap_row:
        push    bc
        call    PlenthorDrawLine
        ld      bc, #-8
        add     ix, bc                  ; the same group row's indices again
        ld      a, e
        add     a, #8                    ; and the next row of its groups
        ld      e, a
        adc     a, d
        sub     e
        ld      d, a
        pop     bc
        djnz    PlenthorDrawMap_row
        ld      bc, #8
        add     ix, bc                  ; the next group row's indices
        pop     de
        pop     bc
        djnz    PlenthorDrawMap_groupRow
        push    ix
        pop     hl
        pop     ix
        jp      PlenthorRestoreInterrupts

PlenthorDrawRow:
        ld      a, i
        jp      pe, PlenthorDrawRow_on
        ld      a, i
PlenthorDrawRow_on:
        di
        push    af
        ld      a, b
        rrca
        rrca
        ld      b, a
        and     #0xC0
        out     (PlenthorVdpControl), a ; $3800 + 64 x the row, a write address
        xor     b
        or      #0x78
        out     (PlenthorVdpControl), a
        push    de
        push    hl
        push    ix
        push    hl
        pop     ix
        ld      a, c
        add     a, a
        add     a, a
        add     a, a                    ; 8 bytes a row of a group
        add     a, e
        ld      e, a
        adc     a, d
        sub     e
        ld      d, a
        call    PlenthorDrawLine
        pop     ix
        pop     hl
        pop     de
        jp      PlenthorRestoreInterrupts

; One row of the name table from the 8 group indices at IX (IX ends 8 further on); DE = the
; groups' RAM plus 8 x the row within them. Changes AF, BC, HL.
PlenthorDrawLine:
        ld      bc, #64 * 256 + PlenthorVdpData  ; outi counts B down: 8 bytes a group
PlenthorDrawLine_group:
        ld      a, 0 (ix)                ; the displacement written out, as WLA DX takes it
        inc     ix
        rrca
        rrca
        rrca
        ld      h, a
        and     #0xE0
        ld      l, a
        xor     h
        ld      h, a                    ; 32 bytes a group
        add     hl, de
        outi
        outi
        outi
        outi
        outi
        outi
        outi
        outi
        jr      nz, PlenthorDrawLine_group
        ret
