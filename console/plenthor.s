; Plenthor's console routines: unpack the listings that plenthor-cli encode writes.
; GNU as (z80-unknown-coff-as); bring them into a program with .include "plenthor.s".
;
; PlenthorLoadTiles   HL = first byte after LABEL_XTileData:, DE = video memory address
;                     ($0000-$3FFF). Unpacks the four planes into video memory as the video chip
;                     reads tiles: plane k's byte n goes to DE + 4n + k.
;                     Changes AF, BC, DE, HL; HL ends on the byte after the stream.
; PlenthorLoadGroups  HL = first byte after LABEL_XMapData:, DE = RAM address. Writes 32 bytes a
;                     unique group: 16 entries, low byte first, row by row.
;                     Changes AF, B, DE, HL; HL ends on the byte after the stream.
; PlenthorDrawMap     HL = index byte of the first group row to draw (LABEL_Map_N: or any row of
;                     the .cmp listing), DE = RAM address given to PlenthorLoadGroups,
;                     B = group rows to draw (1-7). Writes B x 4 rows of the name table at $3800,
;                     from its top row.
;                     Changes AF, BC, HL; HL ends on the index of the group row after the last drawn.
;
; LoadTiles and DrawMap talk to the video chip through ports $BF and $BE: interrupts must be off
; (di) while they run, since a handler that reads the status port or sets an address would break
; the two-byte address the routines are writing. Their writes to the data port lie at least 28
; cycles apart, so the display may stay on.

        .equ    PlenthorVdpData, 0xBE
        .equ    PlenthorVdpControl, 0xBF

; A stream is a row of blocks for each plane, each plane closed by $00:
; $01-$7F n, then one byte: n copies of it; $81-$FF, then n - $80 bytes: those bytes.

PlenthorLoadTiles:
        ld      b, 4
PlenthorLoadTiles_plane:
        push    bc
        push    de
        call    PlenthorTilePlane
        pop     de
        inc     de              ; the next plane's first byte sits one byte further on
        pop     bc
        djnz    PlenthorLoadTiles_plane
        ret

; One plane from HL into video memory at DE, DE + 4, DE + 8, ...
PlenthorTilePlane:
        ld      a, (hl)
        inc     hl
        or      a
        ret     z
        ld      b, a
        jp      p, PlenthorTilePlane_run
        res     7, b
PlenthorTilePlane_literal:
        ld      c, (hl)
        inc     hl
        call    PlenthorTileByte
        djnz    PlenthorTilePlane_literal
        jr      PlenthorTilePlane
PlenthorTilePlane_run:
        ld      c, (hl)
        inc     hl
PlenthorTilePlane_copy:
        call    PlenthorTileByte
        djnz    PlenthorTilePlane_copy
        jr      PlenthorTilePlane

; C to video memory at DE, then DE + 4. The address is set for every byte: the planes are
; interleaved in video memory, so no two bytes of a plane are neighbours there.
PlenthorTileByte:
        ld      a, e
        out     (PlenthorVdpControl), a
        ld      a, d
        and     0x3F
        or      0x40            ; a write address
        out     (PlenthorVdpControl), a
        ld      a, c
        out     (PlenthorVdpData), a
        inc     de
        inc     de
        inc     de
        inc     de
        ret

PlenthorLoadGroups:
        push    de
        call    PlenthorGroupPlane      ; the low bytes
        pop     de
        inc     de                      ; then the high bytes, by falling through
; One plane from HL into RAM at DE, DE + 2, DE + 4, ...
PlenthorGroupPlane:
        ld      a, (hl)
        inc     hl
        or      a
        ret     z
        ld      b, a
        jp      p, PlenthorGroupPlane_run
        res     7, b
PlenthorGroupPlane_literal:
        ld      a, (hl)
        inc     hl
        ld      (de), a
        inc     de
        inc     de
        djnz    PlenthorGroupPlane_literal
        jr      PlenthorGroupPlane
PlenthorGroupPlane_run:
        ld      a, (hl)
        inc     hl
PlenthorGroupPlane_copy:
        ld      (de), a
        inc     de
        inc     de
        djnz    PlenthorGroupPlane_copy
        jr      PlenthorGroupPlane

PlenthorDrawMap:
        xor     a
        out     (PlenthorVdpControl), a
        ld      a, 0x78                 ; $3800, a write address
        out     (PlenthorVdpControl), a
PlenthorDrawMap_groupRow:
        push    bc
        ld      c, 0                    ; the line's offset in a group: 0, 8, 16, 24
PlenthorDrawMap_line:
        push    hl
        ld      b, 8                    ; groups across the screen
PlenthorDrawMap_group:
        push    bc
        push    hl
        ld      l, (hl)
        ld      h, 0
        add     hl, hl
        add     hl, hl
        add     hl, hl
        add     hl, hl
        add     hl, hl                  ; 32 bytes a group
        ld      b, 0
        add     hl, bc
        add     hl, de
        ld      bc, 0x0800 + PlenthorVdpData    ; 4 entries of 2 bytes
PlenthorDrawMap_byte:
        outi                            ; with the jump, 28 cycles a byte
        jr      nz, PlenthorDrawMap_byte
        pop     hl
        inc     hl
        pop     bc
        djnz    PlenthorDrawMap_group
        pop     hl
        ld      a, c
        add     a, 8
        ld      c, a
        cp      32
        jr      c, PlenthorDrawMap_line
        ld      bc, 8
        add     hl, bc                  ; the next group row's indices
        pop     bc
        djnz    PlenthorDrawMap_groupRow
        ret
