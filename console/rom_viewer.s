; The program of the ROMs that plenthor-cli rom builds: shows a level's map from the row (and on
; the Game Gear the column) its parameters name, and scrolls a row at a time with up and down on
; the first joypad (on the Game Gear also a column at a time with left and right).
; plenthor-cli puts the parameters right after the program, at ViewerParameters. Assembled as it
; is for the Master System, and with --defsym ViewerGameGear=1 for the Game Gear: what differs
; between the two is in rom_viewer_sms.inc and rom_viewer_gg.inc.
;
; The name table holds 28 rows, the screen shows 24 (the Game Gear's window 18): it keeps the 28
; map rows from the top one, each in name-table row (map row - top row + ViewerTopName) mod 28,
; and the vertical scroll shows ViewerTopName's row at the top. A step draws the one row that
; comes into the 28, in the blanking interval. Rows past the map's end show tile 511, which video
; memory holds blank: its bytes at $3FE0 lie in the part of the sprite list that the end mark at
; $3F00 leaves unused.

        .equ    ViewerGroups, 0xC000    ; the unique groups, unpacked
        .equ    ViewerRow, 0xDF00       ; word: the map row at the top of the screen
        .equ    ViewerLastRow, 0xDF02   ; word: the lowest row that may be at the top
        .equ    ViewerTopName, 0xDF04   ; the name-table row that shows ViewerRow
        .equ    ViewerRepeat, 0xDF06    ; frames until a held button moves again
        .equ    ViewerMapRows, 0xDF08   ; word: the map's rows
        .equ    ViewerFirstRepeat, 16
        .equ    ViewerNextRepeat, 4
        .equ    ViewerNameRows, 28

        .ifdef  ViewerGameGear
        .include "rom_viewer_gg.inc"
        .else
        .include "rom_viewer_sms.inc"
        .endif
        .include "console_start.inc"

ConsoleReady:
        ld      hl, ViewerParameters + ViewerColourParameters
        call    ConsoleLoadColours
        ld      hl, (ViewerParameters)
        ld      de, 0
        call    PlenthorLoadTiles
        ld      hl, (ViewerParameters + 2)
        ld      de, ViewerGroups
        call    PlenthorLoadGroups
        ld      hl, (ViewerParameters + 6)      ; group rows, 4 map rows each
        add     hl, hl
        add     hl, hl
        ld      (ViewerMapRows), hl
        ld      de, ViewerScreenRows
        or      a
        sbc     hl, de
        jr      nc, ViewerReady_tall
        ld      hl, 0                           ; a map no taller than the screen does not move
ViewerReady_tall:
        ld      (ViewerLastRow), hl
        xor     a
        ld      (ViewerRepeat), a
        ld      (ViewerTopName), a
        ld      hl, (ViewerParameters + 8)
        ld      (ViewerRow), hl
        ld      b, 0                            ; the name-table row
ViewerReady_row:
        push    bc
        ld      hl, (ViewerRow)
        ld      c, b
        ld      b, 0
        add     hl, bc
        ld      b, c
        call    ViewerDrawRow
        pop     bc
        inc     b
        ld      a, b
        cp      ViewerNameRows
        jr      c, ViewerReady_row
        call    ViewerScroll
        ViewerStartAcross
        call    ConsoleDisplayOn

ViewerLoop:
        call    ViewerWaitFrame
        in      a, (0xDC)
        cpl
        and     ViewerPadMask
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
        ViewerMoveAcross
        ld      hl, (ViewerRow)
        bit     0, c
        jr      z, ViewerLoop_down
        ld      a, h
        or      l
        jr      z, ViewerLoop           ; at the top already
        dec     hl
        ld      (ViewerRow), hl
        ld      a, (ViewerTopName)      ; the new top row goes where the 28th was
        or      a
        jr      nz, ViewerLoop_upName
        ld      a, ViewerNameRows
ViewerLoop_upName:
        dec     a
        ld      (ViewerTopName), a
        ld      b, a
        jr      ViewerLoop_draw
ViewerLoop_down:
        ld      de, (ViewerLastRow)
        or      a
        sbc     hl, de
        jr      nc, ViewerLoop          ; at the bottom already
        add     hl, de
        inc     hl
        ld      (ViewerRow), hl
        ld      a, (ViewerTopName)      ; the row that left the top takes the new 28th
        ld      b, a
        inc     a
        cp      ViewerNameRows
        jr      c, ViewerLoop_downName
        xor     a
ViewerLoop_downName:
        ld      (ViewerTopName), a
        ld      de, ViewerNameRows - 1
        add     hl, de
ViewerLoop_draw:
        call    ViewerDrawRow
        call    ViewerScroll
        jr      ViewerLoop

; HL = a map row, B = the name-table row to show it in. Changes AF, BC, DE, HL.
ViewerDrawRow:
        ld      de, (ViewerMapRows)
        or      a
        sbc     hl, de
        add     hl, de
        jr      nc, ViewerDrawRow_blank
        ld      a, l
        and     3
        ld      c, a                    ; the row within its group row
        srl     h
        rr      l
        srl     h
        rr      l
        add     hl, hl
        add     hl, hl
        add     hl, hl                  ; 8 indices a group row
        ld      de, (ViewerParameters + 4)
        add     hl, de
        ld      de, ViewerGroups
        jp      PlenthorDrawRow
ViewerDrawRow_blank:
        ld      a, b
        rrca
        rrca
        ld      b, a
        and     0xC0
        out     (0xBF), a               ; $3800 + 64 x the row, a write address
        xor     b
        or      0x78
        out     (0xBF), a
        ld      b, 32
ViewerDrawRow_blankEntry:
        ld      a, 0xFF                 ; tile 511
        out     (0xBE), a
        ld      a, 0x01
        out     (0xBE), a
        djnz    ViewerDrawRow_blankEntry
        ret

; The vertical scroll that puts ViewerTopName's row at the top of the screen (the window's).
ViewerScroll:
        ld      a, (ViewerTopName)
        ViewerRowAtTop
        add     a, a
        add     a, a
        add     a, a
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

        ViewerRoutines
        .include "plenthor.s"

ViewerParameters:
