; Shows an encoded set with the three routines: the harness assembles it beside the set's listings
; (label "set") and colours.inc, with --defsym FirstGroupRow=K and GroupRows=B. A routine that
; stops anywhere but at its stream's end label leaves the display off, so the screen stays black.

        .include "console_start.inc"

ConsoleReady:
        ld      hl, Colours
        call    ConsoleLoadColours
        ld      hl, set_XTileData
        ld      de, 0
        call    PlenthorLoadTiles
        ld      de, set_XTileData_end
        or      a
        sbc     hl, de
        jr      nz, Stop
        ld      hl, set_XMapData
        ld      de, 0xC000
        call    PlenthorLoadGroups
        ld      de, set_XMapData_end
        or      a
        sbc     hl, de
        jr      nz, Stop
        ld      hl, set_Map_0 + 8 * FirstGroupRow
        ld      de, 0xC000
        ld      b, GroupRows
        call    PlenthorDrawMap
        ld      bc, set_Map_0 + 8 * (FirstGroupRow + GroupRows)
        or      a
        sbc     hl, bc                  ; HL is past the rows drawn
        jr      nz, Stop
        ld      hl, 0xC000
        sbc     hl, de                  ; and DE kept
        jr      nz, Stop
        call    ConsoleDisplayOn
Stop:
        jr      Stop

        .include "plenthor.s"
        .include "colours.inc"
        .include "set.ctil"
        .include "set.cmtl"
        .include "set.cmp"
