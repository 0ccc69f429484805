; Plenthor's console routines: unpack the listings that plenthor-cli encode writes.
; GNU as (z80-unknown-coff-as); bring them into a program with .include "plenthor.s".
;
; PlenthorLoadTiles   HL = first byte after LABEL_XTileData:, DE = video memory address
;                     ($0000-$3FFF). Unpacks the four planes into video memory as the video chip
;                     reads tiles: plane k's byte n goes to DE + 4n + k. Its writes to the data
;                     port lie more than 70 cycles apart, so the display may stay on.
;                     About 80 cycles a byte; changes AF, BC, DE, HL; HL ends after the stream.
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
; the blanking interval (a row takes about 2,000 cycles). IX is kept by every routine.
; Each routine that talks to the video chip keeps interrupts off while it runs, since a handler
; that reads the status port or sets an address would break the two-byte address being written,
; and then leaves them as it found them: it may be called with interrupts on.

        .equ    PlenthorVdpData, 0xBE
        .equ    PlenthorVdpControl, 0xBF

; A stream is a row of blocks for each plane, each plane closed by $00:
; $01-$7F n, then one byte: n copies of it; $81-$FF, then n - $80 bytes: those bytes.

PlenthorLoadTiles:
        ld      a, i                    ; the interrupt state, in the parity flag
        jp      pe, PlenthorLoadTiles_on
        ld      a, i                    ; see PlenthorRestoreInterrupts
PlenthorLoadTiles_on:
        di
        push    af
        ld      a, d
        and     0x3F
        or      0x40                    ; a write address
        ld      d, a
        ld      c, PlenthorVdpData
        push    de
        call    PlenthorTilePlane
        pop     de
        inc     de                      ; the next plane's first byte sits one byte further on
        push    de
        call    PlenthorTilePlane
        pop     de
        inc     de
        push    de
        call    PlenthorTilePlane
        pop     de
        inc     de
        call    PlenthorTilePlane
; Interrupts back on if they were on when the routine was called. On the NMOS Z80 an interrupt
; taken just as "ld a, i" ends leaves the parity flag clear though interrupts are on, so a clear
; flag is read a second time: that interrupt has been served by then.
PlenthorRestoreInterrupts:
        pop     af
        ret     po
        ei
        ret

; One plane from HL into video memory at DE, DE + 4, DE + 8, ...; C = the data port. The address
; is set for every byte: the planes are interleaved in video memory, so no two bytes of a plane
; are neighbours there. The address's low byte goes out and moves on by 4 at once; the carry,
; rare, is added to the high byte after that has gone out too. Each block reads the next one's
; count itself, so no jump back to a common head is spent on it.
PlenthorTilePlane_literal:
        and     0x7F
        ld      b, a
PlenthorTilePlane_literalByte:         ; two bytes a turn
        ld      a, e
        out     (PlenthorVdpControl), a
        add     a, 4
        ld      e, a
        ld      a, d
        out     (PlenthorVdpControl), a
        jr      c, PlenthorTilePlane_literalCarry
PlenthorTilePlane_literalOut:
        outi                            ; the byte, and B counts down
        jr      z, PlenthorTilePlane
        ld      a, e
        out     (PlenthorVdpControl), a
        add     a, 4
        ld      e, a
        ld      a, d
        out     (PlenthorVdpControl), a
        jr      c, PlenthorTilePlane_literalCarry2
PlenthorTilePlane_literalOut2:
        outi
        jr      nz, PlenthorTilePlane_literalByte
PlenthorTilePlane:
        ld      a, (hl)
        inc     hl
        or      a
        jp      m, PlenthorTilePlane_literal
        ret     z
PlenthorTilePlane_run:
        ld      b, a
        push    hl
        ld      h, (hl)                 ; the run's byte
PlenthorTilePlane_runByte:             ; two bytes a turn
        ld      a, e
        out     (PlenthorVdpControl), a
        add     a, 4
        ld      e, a
        ld      a, d
        out     (PlenthorVdpControl), a
        jr      c, PlenthorTilePlane_runCarry
PlenthorTilePlane_runOut:
        out     (c), h
        dec     b
        jr      z, PlenthorTilePlane_runEnd
        ld      a, e
        out     (PlenthorVdpControl), a
        add     a, 4
        ld      e, a
        ld      a, d
        out     (PlenthorVdpControl), a
        jr      c, PlenthorTilePlane_runCarry2
PlenthorTilePlane_runOut2:
        out     (c), h
        djnz    PlenthorTilePlane_runByte
PlenthorTilePlane_runEnd:
        pop     hl
        inc     hl
        ld      a, (hl)
        inc     hl
        or      a
        jp      m, PlenthorTilePlane_literal
        jr      nz, PlenthorTilePlane_run
        ret
PlenthorTilePlane_runCarry:
        inc     d
        jr      PlenthorTilePlane_runOut
PlenthorTilePlane_runCarry2:
        inc     d
        jr      PlenthorTilePlane_runOut2
PlenthorTilePlane_literalCarry:
        inc     d
        jr      PlenthorTilePlane_literalOut
PlenthorTilePlane_literalCarry2:
        inc     d
        jr      PlenthorTilePlane_literalOut2

PlenthorLoadGroups:
        push    de
        call    PlenthorGroupPlane      ; the low bytes
        pop     de
        inc     de                      ; then the high bytes
        jr      PlenthorGroupPlane
; One plane from HL into RAM at DE, DE + 2, DE + 4, ...; two bytes a turn of each loop, and each
; block reads the next one's count itself.
PlenthorGroupPlane_literal:
        and     0x7F
        ld      c, a
        ld      b, 0                    ; ldi counts BC down and tells when it is 0
        rrca
        jr      nc, PlenthorGroupPlane_literalPairs
        ldi                             ; an odd count: one first
        inc     de
        jp      po, PlenthorGroupPlane
PlenthorGroupPlane_literalPairs:
        ldi
        inc     de
        ldi
        inc     de
        jp      pe, PlenthorGroupPlane_literalPairs
PlenthorGroupPlane:
        ld      a, (hl)
        inc     hl
        or      a
        jp      m, PlenthorGroupPlane_literal
        ret     z
PlenthorGroupPlane_run:
        ld      b, a
        ld      a, (hl)
        inc     hl
        srl     b                       ; pairs, and the carry says one more
        jr      c, PlenthorGroupPlane_runOdd
PlenthorGroupPlane_runPairs:
        ld      (de), a
        inc     de
        inc     de
PlenthorGroupPlane_runSecond:
        ld      (de), a
        inc     de
        inc     de
        djnz    PlenthorGroupPlane_runPairs
        ld      a, (hl)
        inc     hl
        or      a
        jp      m, PlenthorGroupPlane_literal
        jr      nz, PlenthorGroupPlane_run
        ret
PlenthorGroupPlane_runOdd:
        inc     b                       ; an odd count starts on a pair's second byte
        jr      PlenthorGroupPlane_runSecond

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
