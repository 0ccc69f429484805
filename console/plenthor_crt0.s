; A minimal start-up for C programs on the console built with SDCC (sdasz80): interrupts off, the
; stack at the top of RAM, initialised data copied to RAM, then main(). Link it first, with
; sdcc -mz80 --no-std-crt0 --code-loc 0x0100 --data-loc 0xC000. A program that turns the frame
; interrupt on (bit 5 of register 1) and runs ei gets a handler that reads the status port, which
; acknowledges the interrupt, and returns with interrupts on.

        .module plenthor_crt0
        .globl  _main
        .globl  l__INITIALIZER, s__INITIALIZER, s__INITIALIZED   ; from the linker

        .area   _HEADER (ABS)
        .org    0x0000
        di
        im      1
        ld      sp, #0xDFF0
        jp      start
        .org    0x0038
        push    af              ; the frame interrupt: reading the status port acknowledges it
        in      a, (0xBF)
        pop     af
        ei
        reti
        .org    0x0066
        retn                    ; the pause button

start:
        call    gsinit
        call    _main
halt_here:
        jr      halt_here

; The order in which the linker lays the areas out.
        .area   _HOME
        .area   _CODE
        .area   _INITIALIZER
        .area   _GSINIT
        .area   _GSFINAL
        .area   _DATA
        .area   _INITIALIZED
        .area   _BSEG
        .area   _BSS
        .area   _HEAP

        .area   _GSINIT
gsinit::
        ld      bc, #l__INITIALIZER
        ld      a, b
        or      a, c
        jr      z, gsinit_done
        ld      de, #s__INITIALIZED
        ld      hl, #s__INITIALIZER
        ldir
gsinit_done:
        .area   _GSFINAL
        ret
