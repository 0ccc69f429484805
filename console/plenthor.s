; Plenthor's console routines: unpack the listings that plenthor-cli encode writes.
; GNU as (z80-unknown-coff-as); bring them into a program with .include "plenthor.s".
;
; PlenthorLoadTiles   HL = first byte after LABEL_XTileData:, DE = video memory address
;                     ($0000-$3FFF). Unpacks the four planes into video memory as the video chip
;                     reads tiles: plane k's byte n goes to DE + 4n + k. Its writes to the data
;                     port lie at least 29 cycles apart, so the display may stay on.
;                     About 50 cycles a byte; changes AF, BC, DE, HL; HL ends after the stream.
; PlenthorLoadTilesDisplayOn  the same routine, under the name for a load while the picture shows:
;                     one routine is as fast as the video chip allows with the display off and
;                     spaces its writes as it needs with the display on.
; PlenthorLoadGroups  HL = first byte after LABEL_XMapData:, DE = RAM address (any). Writes 32
;                     bytes a unique group: 16 entries, low byte first, row by row. Does not touch
;                     the video chip. About 24.5 cycles a byte (35 for the short blocks of the
;                     example set, 41 for a map whose high bytes are seldom 0); changes AF, BC,
;                     DE, HL; HL ends on the byte after the stream.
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
PlenthorLoadTilesDisplayOn:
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

; The low bytes go first, each with a high byte of 0 beside it (DE, DE + 1, DE + 2, ...); then the
; high bytes to DE + 1, DE + 3, ..., where a run of 0, the commonest block of a map's high bytes
; (tiles below 256, no flags), only steps over the 0s already there. Each step moves DE (or HL) by
; 16 bits, so any RAM address works and no block is cut at a page's end. Runs store two entries a
; turn in the low bytes' pass (their runs are short) and four in the high bytes', counted by djnz;
; literals copy four a turn counted by ldi's BC; what a count leaves over goes first. B is 0
; between blocks (a literal's BC is its count in C alone), and in the low bytes' pass C is too (a
; run's high byte).
PlenthorLoadGroups:
        ld      bc, 0
        push    de
        call    PlenthorGroupLow_next   ; the low bytes
        pop     de
        inc     de
        jp      PlenthorGroupHigh_next  ; then the high bytes, which return to the caller
PlenthorGroupLow_next:                  ; HL the stream, DE the entries
        ld      a, (hl)
        inc     hl
        add     a, a                    ; 2n, the carry says a literal
        jr      c, PlenthorGroupLow_literal
        ret     z                       ; the plane's $00
        rrca
        ld      b, a                    ; n
        ld      a, (hl)                 ; the run's byte
        inc     hl
        ex      de, hl                  ; a run keeps HL on the entries, DE on the stream
PlenthorGroupLow_run:
        srl     b
        jr      nc, PlenthorGroupLow_runTwo
        ld      (hl), a
        inc     hl
        ld      (hl), c                 ; C is 0
        inc     hl
        jr      z, PlenthorGroupLow_afterRun
PlenthorGroupLow_runTwo:
        ld      (hl), a
        inc     hl
        ld      (hl), c
        inc     hl
        ld      (hl), a
        inc     hl
        ld      (hl), c
        inc     hl
        djnz    PlenthorGroupLow_runTwo
PlenthorGroupLow_afterRun:              ; the next block, with the pointers as a run left them
        ld      a, (de)
        inc     de
        add     a, a
        jr      nc, PlenthorGroupLow_runAfterRun
        ex      de, hl
PlenthorGroupLow_literal:               ; A = 2n: n bytes of the stream, each with a 0 after it
        rrca
        ld      c, a                    ; BC = n, counted down by ldi
        rra                             ; carry: n is odd
        ld      a, b                    ; the high bytes' 0
        jr      nc, PlenthorGroupLow_literalEven
        ldi
        ld      (de), a
        inc     de
        jp      po, PlenthorGroupLow_next
PlenthorGroupLow_literalEven:
        bit     1, c
        jr      z, PlenthorGroupLow_literalFour
        ldi
        ld      (de), a
        inc     de
        ldi
        ld      (de), a
        inc     de
        jp      po, PlenthorGroupLow_next
PlenthorGroupLow_literalFour:
        ldi
        ld      (de), a
        inc     de
        ldi
        ld      (de), a
        inc     de
        ldi
        ld      (de), a
        inc     de
        ldi
        ld      (de), a
        inc     de
        jp      pe, PlenthorGroupLow_literalFour
        jp      PlenthorGroupLow_next
PlenthorGroupLow_runAfterRun:
        jr      z, PlenthorGroupLow_endAfterRun
        rrca
        ld      b, a
        ld      a, (de)
        inc     de
        jp      PlenthorGroupLow_run
PlenthorGroupLow_endAfterRun:
        ex      de, hl
        ret

PlenthorGroupHigh_literal:              ; A = 2n
        rrca
        ld      c, a                    ; BC = n, counted down by ldi
        rra
        jr      nc, PlenthorGroupHigh_literalEven
        ldi
        inc     de
        jp      po, PlenthorGroupHigh_next
PlenthorGroupHigh_literalEven:
        bit     1, c
        jr      z, PlenthorGroupHigh_literalFour
        ldi
        inc     de
        ldi
        inc     de
        jp      po, PlenthorGroupHigh_next
PlenthorGroupHigh_literalFour:
        ldi
        inc     de
        ldi
        inc     de
        ldi
        inc     de
        ldi
        inc     de
        jp      pe, PlenthorGroupHigh_literalFour
PlenthorGroupHigh_next:
        ld      a, (hl)
        inc     hl
        add     a, a
        jr      c, PlenthorGroupHigh_literal
        ret     z
        ld      c, (hl)                 ; the run's byte
        inc     hl
        inc     c
        dec     c
        jr      z, PlenthorGroupHigh_skip
        ld      b, a                    ; 2n
        ld      a, c
        srl     b
        srl     b
        jr      nc, PlenthorGroupHigh_runEven
        ld      (de), a
        inc     de
        inc     de
        jr      z, PlenthorGroupHigh_next
PlenthorGroupHigh_runEven:
        srl     b
        jr      nc, PlenthorGroupHigh_runFour
        ld      (de), a
        inc     de
        inc     de
        ld      (de), a
        inc     de
        inc     de
        jr      z, PlenthorGroupHigh_next
PlenthorGroupHigh_runFour:
        ld      (de), a
        inc     de
        inc     de
        ld      (de), a
        inc     de
        inc     de
        ld      (de), a
        inc     de
        inc     de
        ld      (de), a
        inc     de
        inc     de
        djnz    PlenthorGroupHigh_runFour
        jp      PlenthorGroupHigh_next
PlenthorGroupHigh_skip:                 ; a run of 0: the low bytes' pass wrote it
        add     a, e
        ld      e, a
        jr      nc, PlenthorGroupHigh_next
        inc     d
        jp      PlenthorGroupHigh_next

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
        ld      a, (ix+0)                ; the displacement written out, as WLA DX takes it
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
