€; Created by "The Quillframe 3000"
; Border routine generator by the Quillframe 3000 developers.
; Please use this code freely.

; SAM Coupe timings contributed to Quillframe 3000.

                  org   40000
Start:            call  SetupIntHandler

                  ; Setup registers for our chosen border colours
                  ; C is used by the display loop so is out of bounds
                  ld    a,2
                  ld    hl,$0405
                  ld    de,$0003

BorderLoop:
                  halt           ; wait for start of frame
                  out   (c),a    ; background colour
                  ld    bc,$1305
WaitLoop1:        djnz  WaitLoop1
                  dec   c
                  jr    nz,WaitLoop1

                  ld    bc,$01FE
                  ; Row 0
                  out   (c),a
                  nop
                  nop
                  out   (c),b
                  nop
                  nop
                  out   (c),d
                  nop
                  nop
                  out   (c),e
                  nop
                  nop
                  nop
                  nop
                  out   (c),l
                  nop
                  nop
                  out   (c),a
                  nop
                  nop
                  out   (c),b
                  nop
                  nop
                  out   (c),d
                  nop
                  nop
                  out   (c),e
                  nop
                  nop
                  out   (c),h
                  nop
                  nop
                  out   (c),l
                  nop
                  nop
                  out   (c),a
                  nop
                  nop
                  out   (c),b
                  nop
                  nop
                  out   (c),d
                  nop
                  nop
                  out   (c),a  ; HIDDEN - Background
                  out   (c),a  ; HIDDEN - Background
                  nop
                  nop

                  ; Row 1
                  out   (c),a
                  nop
                  nop
                  out   (c),b
                  nop
                  nop
                  out   (c),d
                  nop
                  nop
                  out   (c),e
                  nop
                  nop
                  out   (c),h
                  nop
                  nop