€; Created by "The Quillframe 3000"
; Border routine generator by the Quillframe 3000 developers.
; Please use this code freely.

                  org   50000
Start:            call  SetupIntHandler

                  ; Setup registers for our chosen border colours
                  ; C is used by the display loop so is out of bounds
                  ld    a,2
                  ld    hl,$0405
                  ld    de,$0003
                  ld    c,$FE

BorderLoop:
                  halt           ; wait for start of frame
                  out   (c),a    ; background colour
                  ld    bc,$DD03
WaitLoop1:        nop
                  djnz  WaitLoop1
                  dec   c
                  jr    nz,WaitLoop1

                  ld    bc,$01FE
                  nop
                  nop

                  ; Row 0
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a  ; HIDDEN - Background
                  out   (c),a  ; HIDDEN - Background
                  nop
                  nop

                  ; Row 1
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a  ; HIDDEN - Background
                  out   (c),a  ; HIDDEN - Background
                  nop
                  nop

                  ; Row 2
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a
                  out   (c),a  ; HIDDEN - Background
                  out   (c),a  ; HIDDEN - Background