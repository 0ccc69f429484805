; Shows an encoded set with the three routines: the harness assembles it beside the set's listings
; (label "set") and colours.inc, with --defsym FirstGroupRow=K, GroupRows=B and FrameInterrupt=0
; or 1 (the routines then run with the frame interrupt on, whose handler reads the status port). A
; routine that stops anywhere but at its stream's end label, or leaves the interrupt state other
; than it found it, leaves the display off, so the screen stays black.

        .include "console_start.inc"

ConsoleReady:
        ld      hl, Colours
        call    ConsoleLoadColours
        .if     FrameInterrupt
        ld      a, 0xA0                 ; display off, frame interrupt on
        out     (0xBF), a
        ld      a, 0x81
        out     (0xBF), a
        ei
        .endif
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
        ld      a, i                    ; the interrupt state, in the parity flag
        .if     FrameInterrupt
        jp      po, Stop
        di
        .else
        jp      pe, Stop
        .endif
        call    ConsoleDisplayOn
Stop:
        jr      Stop

        .include "plenthor.s"
        .include "colours.inc"
        .include "set.ctil"
        .include "set.cmtl"
        .include "set.cmp"
