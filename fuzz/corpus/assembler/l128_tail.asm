€                  out   (c),a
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
                  out   (c),a  ; HIDDEN - Background

                  xor   a
                  in    a,($FE)
                  and   $1F
                  cp    $1F
                  ld    a,0
                  jp    z,BorderLoop

ReturnToBASIC:    di
                  xor   a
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

