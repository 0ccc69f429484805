; The program of the ROMs that plenthor-cli rom builds: shows 24 rows of a level's map from the row
; its parameters name, and scrolls a row at a time with up and down on the first joypad.
; plenthor-cli puts the parameters right after the program, at ViewerParameters.

        .equ    ViewerGroups, 0xC000    ; the unique groups, unpacked
        .equ    ViewerRow, 0xDF00       ; word: the map row at the top of the screen
        .equ    ViewerLastRow, 0xDF02   ; word: the lowest row that may be at the top
        .equ    ViewerShownGroupRow, 0xDF04     ; word: the group row at the top of the name table
        .equ    ViewerRepeat, 0xDF06    ; frames until a held button moves again
        .equ    ViewerFirstRepeat, 16
        .equ    ViewerNextRepeat, 4

        .include "console_start.inc"

ConsoleReady:
        ld      hl, ViewerParameters + 10
        call    ConsoleLoadColours
        ld      hl, (ViewerParameters)
        ld      de, 0
        call    PlenthorLoadTiles
        ld      hl, (ViewerParameters + 2)
        ld      de, ViewerGroups
        call    PlenthorLoadGroups
        ld      hl, (ViewerParameters + 6)      ; map rows - 24, or 0 for a map of 24 rows or fewer
        add     hl, hl
        add     hl, hl
        ld      de, 24
        or      a
        sbc     hl, de
        jr      nc, ViewerReady_tall
        ld      hl, 0
ViewerReady_tall:
        ld      (ViewerLastRow), hl
        ld      hl, 0xFFFF                      ; no group row drawn yet
        ld      (ViewerShownGroupRow), hl
        xor     a
        ld      (ViewerRepeat), a
        ld      hl, (ViewerParameters + 8)
        call    ViewerShow
        call    ConsoleDisplayOn

ViewerLoop:
        call    ViewerWaitFrame
        in      a, (0xDC)
        cpl
        and     3                       ; bit 0 up, bit 1 down
        jr      nz, ViewerLoop_held
        ld      (ViewerRepeat), a
        jr      ViewerLoop
ViewerLoop_held:
        ld      c, a
        ld      a, (ViewerRepeat)
        or      a
        ld      a, ViewerFirstRepeat
        jr      z, ViewerLoop_move
        ld      a, (ViewerRepeat)
        dec     a
        ld      (ViewerRepeat), a
        jr      nz, ViewerLoop
        ld      a, ViewerNextRepeat
ViewerLoop_move:
        ld      (ViewerRepeat), a
        ld      hl, (ViewerRow)
        bit     0, c
        jr      z, ViewerLoop_down
        ld      a, h
        or      l
        jr      z, ViewerLoop           ; at the top already
        dec     hl
        call    ViewerShow
        jr      ViewerLoop
ViewerLoop_down:
        ld      de, (ViewerLastRow)
        or      a
        sbc     hl, de
        jr      nc, ViewerLoop          ; at the bottom already
        add     hl, de
        inc     hl
        call    ViewerShow
        jr      ViewerLoop

; HL = the map row for the top of the screen. The name table holds 7 group rows from the one that
; row lies in, drawn again only when that group row changes; the vertical scroll shows the rest.
ViewerShow:
        ld      (ViewerRow), hl
        ld      a, l
        and     3
        add     a, a
        add     a, a
        add     a, a
        ld      c, a                    ; the scroll in lines
        srl     h
        rr      l
        srl     h
        rr      l                       ; the group row
        ld      de, (ViewerShownGroupRow)
        or      a
        sbc     hl, de
        add     hl, de
        jr      z, ViewerShow_scroll
        ld      (ViewerShownGroupRow), hl
        push    bc
        ex      de, hl
        ld      hl, (ViewerParameters + 6)
        or      a
        sbc     hl, de                  ; group rows from this one to the map's end
        ld      a, h
        or      a
        jr      nz, ViewerShow_full
        ld      a, l
        cp      7
        jr      c, ViewerShow_count
ViewerShow_full:
        ld      a, 7
ViewerShow_count:
        ld      b, a
        ex      de, hl
        add     hl, hl
        add     hl, hl
        add     hl, hl                  ; 8 indices a group row
        ld      de, (ViewerParameters + 4)
        add     hl, de
        ld      de, ViewerGroups
        call    PlenthorDrawMap
        pop     bc
ViewerShow_scroll:
        ld      a, c
        out     (0xBF), a
        ld      a, 0x89
        out     (0xBF), a
        ret

; Returns when the next frame's blanking begins.
ViewerWaitFrame:
        in      a, (0xBF)
ViewerWaitFrame_poll:
        in      a, (0xBF)
        rlca
        jr      nc, ViewerWaitFrame_poll
        ret

        .include "plenthor.s"

ViewerParameters:
