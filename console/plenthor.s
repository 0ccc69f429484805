; Plenthor's console routines: unpack the listings that plenthor-cli encode writes.
; GNU as (z80-unknown-coff-as); bring them into a program with .include "plenthor.s".
;
; PlenthorLoadTiles   HL = first byte after LABEL_XTileData:, DE = video memory address
;                     ($0000-$3FFF). Unpacks the four planes into video memory as the video chip
;                     reads tiles: plane k's byte n goes to DE + 4n + k. Its writes to the data
;                     port lie at least 29 cycles apart, so the display may stay on.
;                     About 50 cycles a byte; changes AF, BC, DE, HL; HL ends after the stream.
; PlenthorLoadGroups  HL = first byte after LABEL_XMapData:, DE = RAM address. Writes 32 bytes a
;                     unique group: 16 entries, low byte first, row by row. Does not touch the
;                     video chip. Changes AF, BC, DE, HL; HL ends on the byte after the stream.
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

        .equ    PlenthorVdpData, 0xBE
        .equ    PlenthorVdpControl, 0xBF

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
        and     0x3F
        or      0x40                    ; a write address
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
        ld      ix, PlenthorLoadTiles_23
        call    PlenthorTileStart
        exx
        pop     de
        pop     hl
        push    ix
        ld      ix, PlenthorLoadTiles_01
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
        and     0x7F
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
        and     0x7F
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
        and     0x7F
        ld      b, a
        ld      iy, PlenthorLoadTiles_01lr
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
        and     0x7F
        ld      c, a
        ld      iy, PlenthorLoadTiles_01rl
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
        and     0x7F
        ld      b, a
        ld      iy, PlenthorLoadTiles_01ll
        jp      PlenthorLoadTiles_01ll_second
PlenthorLoadTiles_01rl_next:
        ld      a, (de)
        inc     de
        or      a
        jp      m, PlenthorLoadTiles_01rl_nextLiteral
        ld      c, a
        ld      iy, PlenthorLoadTiles_01rr
        exx
        jp      (ix)
PlenthorLoadTiles_01rl_nextLiteral:
        and     0x7F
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
        ld      iy, PlenthorLoadTiles_01rr
        jp      PlenthorLoadTiles_01rr_second
PlenthorLoadTiles_01lr_firstLiteral:
        and     0x7F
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
        and     0x7F
        ld      c, a
        ld      iy, PlenthorLoadTiles_01ll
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
        ld      iy, PlenthorLoadTiles_01rl
        jp      PlenthorLoadTiles_01rl_second
PlenthorLoadTiles_01ll_firstLiteral:
        and     0x7F
        ld      b, a
        jr      PlenthorLoadTiles_01ll_second
PlenthorLoadTiles_01ll_next:
        ld      a, (de)
        inc     de
        or      a
        jp      m, PlenthorLoadTiles_01ll_nextLiteral
        ld      c, a
        ld      iy, PlenthorLoadTiles_01lr
        exx
        jp      (ix)
PlenthorLoadTiles_01ll_nextLiteral:
        and     0x7F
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
        and     0x7F
        ld      b, a
        ld      ix, PlenthorLoadTiles_23lr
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
        and     0x7F
        ld      c, a
        ld      ix, PlenthorLoadTiles_23rl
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
        and     0x7F
        ld      b, a
        ld      ix, PlenthorLoadTiles_23ll
        jp      PlenthorLoadTiles_23ll_second
PlenthorLoadTiles_23rl_next:
        ld      a, (de)
        inc     de
        or      a
        jp      m, PlenthorLoadTiles_23rl_nextLiteral
        jp      z, PlenthorLoadTiles_end
        ld      c, a
        ld      ix, PlenthorLoadTiles_23rr
        exx
        jp      (iy)
PlenthorLoadTiles_23rl_nextLiteral:
        and     0x7F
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
        ld      ix, PlenthorLoadTiles_23rr
        jp      PlenthorLoadTiles_23rr_second
PlenthorLoadTiles_23lr_firstLiteral:
        and     0x7F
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
        and     0x7F
        ld      c, a
        ld      ix, PlenthorLoadTiles_23ll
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
        ld      ix, PlenthorLoadTiles_23rl
        jp      PlenthorLoadTiles_23rl_second
PlenthorLoadTiles_23ll_firstLiteral:
        and     0x7F
        ld      b, a
        jr      PlenthorLoadTiles_23ll_second
PlenthorLoadTiles_23ll_next:
        ld      a, (de)
        inc     de
        or      a
        jp      m, PlenthorLoadTiles_23ll_nextLiteral
        jp      z, PlenthorLoadTiles_end
        ld      c, a
        ld      ix, PlenthorLoadTiles_23lr
        exx
        jp      (iy)
PlenthorLoadTiles_23ll_nextLiteral:
        and     0x7F
        ld      c, a
        exx
        jp      (iy)
PlenthorLoadTiles_23:
        .dw     PlenthorLoadTiles_23rr
        .dw     PlenthorLoadTiles_23rl
        .dw     PlenthorLoadTiles_23lr
        .dw     PlenthorLoadTiles_23ll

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
; A run of n bytes is the last n steps of this chain, entered through PlenthorGroupRuns.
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
PlenthorGroupPlane_next:
        ld      a, (bc)
        inc     bc
        add     a, a                    ; 2n, the carry says a literal
        jr      c, PlenthorGroupPlane_literal
PlenthorGroupPlane_run:
        add     a, e
        jr      c, PlenthorGroupPlane_runCross
        sub     e
PlenthorGroupPlane_runAt:
        ld      hl, PlenthorGroupRuns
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
PlenthorGroupPlane_end:
        dec     bc
        ret
PlenthorGroupPlane_literal:
        cp      2
        jr      z, PlenthorGroupPlane_literalOne
        add     a, e
        jr      c, PlenthorGroupPlane_literalCross
        sub     e
        rrca                            ; n
PlenthorGroupPlane_literalFrom:
        ld      h, b
        ld      l, c
        ld      c, a
        ld      b, 0                    ; BC = n, counted down by ldi
        rrca
        jr      nc, PlenthorGroupPlane_literalEven
        rrca
        jr      c, PlenthorGroupPlane_literalThree
        ldi
        jp      po, PlenthorGroupPlane_literalEnd
PlenthorGroupPlane_literalFours:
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
        ld      c, l
        ld      a, (bc)
        inc     bc
        add     a, a
        jr      c, PlenthorGroupPlane_literal
        jp      PlenthorGroupPlane_run
PlenthorGroupPlane_literalEven:
        rrca
        jr      c, PlenthorGroupPlane_literalTwo
        jr      PlenthorGroupPlane_literalFour
PlenthorGroupPlane_literalOne:
        ld      a, (bc)                 ; one byte: inc de steps over any page's end
        inc     bc
        ld      (de), a
        inc     de
        inc     de
        jp      PlenthorGroupPlane_next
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
        ld      b, 0
PlenthorGroupPlane_literalToPageEnd:
        ldi
        inc     de
        jp      pe, PlenthorGroupPlane_literalToPageEnd
        ld      b, h
        ld      c, l
        pop     hl
        ld      a, l
        or      a
        jr      z, PlenthorGroupPlane_next
        jr      PlenthorGroupPlane_literalFrom
PlenthorGroupPlane_literalOdd:
        sub     e                       ; odd bytes: ldi carries into D itself
        rrca
        jr      PlenthorGroupPlane_literalFrom
PlenthorGroupPlane_runCross:
        ld      l, a
        srl     l                       ; the bytes on the next page
        sub     e
        rrca
        sub     l                       ; the bytes to the page's end
        ld      h, a
        ld      a, (bc)
        push    bc
        ld      b, h
PlenthorGroupPlane_runToPageEnd:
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
        .dw     PlenthorGroupPlane_end, PlenthorGroupPlane_next - 3, PlenthorGroupPlane_next - 6, PlenthorGroupPlane_next - 9
        .dw     PlenthorGroupPlane_next - 12, PlenthorGroupPlane_next - 15, PlenthorGroupPlane_next - 18, PlenthorGroupPlane_next - 21
        .dw     PlenthorGroupPlane_next - 24, PlenthorGroupPlane_next - 27, PlenthorGroupPlane_next - 30, PlenthorGroupPlane_next - 33
        .dw     PlenthorGroupPlane_next - 36, PlenthorGroupPlane_next - 39, PlenthorGroupPlane_next - 42, PlenthorGroupPlane_next - 45
        .dw     PlenthorGroupPlane_next - 48, PlenthorGroupPlane_next - 51, PlenthorGroupPlane_next - 54, PlenthorGroupPlane_next - 57
        .dw     PlenthorGroupPlane_next - 60, PlenthorGroupPlane_next - 63, PlenthorGroupPlane_next - 66, PlenthorGroupPlane_next - 69
        .dw     PlenthorGroupPlane_next - 72, PlenthorGroupPlane_next - 75, PlenthorGroupPlane_next - 78, PlenthorGroupPlane_next - 81
        .dw     PlenthorGroupPlane_next - 84, PlenthorGroupPlane_next - 87, PlenthorGroupPlane_next - 90, PlenthorGroupPlane_next - 93
        .dw     PlenthorGroupPlane_next - 96, PlenthorGroupPlane_next - 99, PlenthorGroupPlane_next - 102, PlenthorGroupPlane_next - 105
        .dw     PlenthorGroupPlane_next - 108, PlenthorGroupPlane_next - 111, PlenthorGroupPlane_next - 114, PlenthorGroupPlane_next - 117
        .dw     PlenthorGroupPlane_next - 120, PlenthorGroupPlane_next - 123, PlenthorGroupPlane_next - 126, PlenthorGroupPlane_next - 129
        .dw     PlenthorGroupPlane_next - 132, PlenthorGroupPlane_next - 135, PlenthorGroupPlane_next - 138, PlenthorGroupPlane_next - 141
        .dw     PlenthorGroupPlane_next - 144, PlenthorGroupPlane_next - 147, PlenthorGroupPlane_next - 150, PlenthorGroupPlane_next - 153
        .dw     PlenthorGroupPlane_next - 156, PlenthorGroupPlane_next - 159, PlenthorGroupPlane_next - 162, PlenthorGroupPlane_next - 165
        .dw     PlenthorGroupPlane_next - 168, PlenthorGroupPlane_next - 171, PlenthorGroupPlane_next - 174, PlenthorGroupPlane_next - 177
        .dw     PlenthorGroupPlane_next - 180, PlenthorGroupPlane_next - 183, PlenthorGroupPlane_next - 186, PlenthorGroupPlane_next - 189
        .dw     PlenthorGroupPlane_next - 192, PlenthorGroupPlane_next - 195, PlenthorGroupPlane_next - 198, PlenthorGroupPlane_next - 201
        .dw     PlenthorGroupPlane_next - 204, PlenthorGroupPlane_next - 207, PlenthorGroupPlane_next - 210, PlenthorGroupPlane_next - 213
        .dw     PlenthorGroupPlane_next - 216, PlenthorGroupPlane_next - 219, PlenthorGroupPlane_next - 222, PlenthorGroupPlane_next - 225
        .dw     PlenthorGroupPlane_next - 228, PlenthorGroupPlane_next - 231, PlenthorGroupPlane_next - 234, PlenthorGroupPlane_next - 237
        .dw     PlenthorGroupPlane_next - 240, PlenthorGroupPlane_next - 243, PlenthorGroupPlane_next - 246, PlenthorGroupPlane_next - 249
        .dw     PlenthorGroupPlane_next - 252, PlenthorGroupPlane_next - 255, PlenthorGroupPlane_next - 258, PlenthorGroupPlane_next - 261
        .dw     PlenthorGroupPlane_next - 264, PlenthorGroupPlane_next - 267, PlenthorGroupPlane_next - 270, PlenthorGroupPlane_next - 273
        .dw     PlenthorGroupPlane_next - 276, PlenthorGroupPlane_next - 279, PlenthorGroupPlane_next - 282, PlenthorGroupPlane_next - 285
        .dw     PlenthorGroupPlane_next - 288, PlenthorGroupPlane_next - 291, PlenthorGroupPlane_next - 294, PlenthorGroupPlane_next - 297
        .dw     PlenthorGroupPlane_next - 300, PlenthorGroupPlane_next - 303, PlenthorGroupPlane_next - 306, PlenthorGroupPlane_next - 309
        .dw     PlenthorGroupPlane_next - 312, PlenthorGroupPlane_next - 315, PlenthorGroupPlane_next - 318, PlenthorGroupPlane_next - 321
        .dw     PlenthorGroupPlane_next - 324, PlenthorGroupPlane_next - 327, PlenthorGroupPlane_next - 330, PlenthorGroupPlane_next - 333
        .dw     PlenthorGroupPlane_next - 336, PlenthorGroupPlane_next - 339, PlenthorGroupPlane_next - 342, PlenthorGroupPlane_next - 345
        .dw     PlenthorGroupPlane_next - 348, PlenthorGroupPlane_next - 351, PlenthorGroupPlane_next - 354, PlenthorGroupPlane_next - 357
        .dw     PlenthorGroupPlane_next - 360, PlenthorGroupPlane_next - 363, PlenthorGroupPlane_next - 366, PlenthorGroupPlane_next - 369
        .dw     PlenthorGroupPlane_next - 372, PlenthorGroupPlane_next - 375, PlenthorGroupPlane_next - 378, PlenthorGroupPlane_next - 381

PlenthorDrawMap:
        ld      a, i
        jp      pe, PlenthorDrawMap_on
        ld      a, i
PlenthorDrawMap_on:
        di
        push    af
        xor     a
        out     (PlenthorVdpControl), a
        ld      a, 0x78                 ; $3800, a write address
        out     (PlenthorVdpControl), a
        push    ix
        push    hl
        pop     ix
PlenthorDrawMap_groupRow:
        push    bc
        push    de
        ld      b, 4                    ; tile rows a group row
PlenthorDrawMap_row:
        push    bc
        call    PlenthorDrawLine
        ld      bc, -8
        add     ix, bc                  ; the same group row's indices again
        ld      a, e
        add     a, 8                    ; and the next row of its groups
        ld      e, a
        adc     a, d
        sub     e
        ld      d, a
        pop     bc
        djnz    PlenthorDrawMap_row
        ld      bc, 8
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
        and     0xC0
        out     (PlenthorVdpControl), a ; $3800 + 64 x the row, a write address
        xor     b
        or      0x78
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
        ld      bc, 64 * 256 + PlenthorVdpData  ; outi counts B down: 8 bytes a group
PlenthorDrawLine_group:
        ld      a, (ix)
        inc     ix
        rrca
        rrca
        rrca
        ld      h, a
        and     0xE0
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
