; Created by "The Quillframe 3000"
; Border routine generator by the Quillframe 3000 developers.
; Please use this code freely.

                  org   40000
Start:            call  SetupIntHandler

                  ; Setup registers for our chosen border colours
                  ; C is used by the display loop so is out of bounds
                  ld    a,0
                  ld    hl,$0405
                  ld    de,$0203

BorderLoop:
                  halt           ; wait for start of frame
                  out   (c),a    ; background colour
                  ld    bc,$a503
WaitLoop1:        djnz  WaitLoop1
                  dec   c
                  jr    nz,WaitLoop1
                  scf
                  jr    nc,WaitLoop1  ; for timing - never jumps
                  jr    nc,WaitLoop1  ; for timing - never jumps

                  ld    bc,$01FE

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
                  nop
                  nop

                  ; Row 3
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

                  ; Row 4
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

                  ; Row 5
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

                  ; Row 6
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

                  ; Row 7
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

                  ; Row 8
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

                  ; Row 9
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

                  ; Row 10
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

                  ; Row 11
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

                  ; Row 12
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

                  ; Row 13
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

                  ; Row 14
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

                  ; Row 15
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

                  ; Row 16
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

                  ; Row 17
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

                  ; Row 18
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

                  ; Row 19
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

                  ; Row 20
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

                  ; Row 21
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

                  ; Row 22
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

                  ; Row 23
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

                  xor   a
                  in    a,($FE)
                  and   $1F
                  cp    $1F
                  ld    a,0
                  jp    z,BorderLoop

ReturnToBASIC:    di
                  ld    a,$3F
                  ld    i,a
                  im    1
                  ei
                  ret

SetupIntHandler:  di
                  ; Put JR at $FFFF = JR to $FFF4
                  ld    a,$18
                  ld    ($FFFF),a

                  ; Put an NOP, EI, RET at $FFF4
                  ld    hl,$FFF4
                  ld    (hl),$00
                  inc   hl
                  ld    (hl),$FB
                  inc   hl
                  ld    (hl),$C9

                  ; Put interrupt vector table at $FE00
                  ld    hl,$FE00
                  ld    (hl),$FF
                  ld    de,$FE01
                  ld    bc,$0100
                  ldir
                  ld    a,$FE
                  ld    i,a
                  im    2
                  ei
                  ret

