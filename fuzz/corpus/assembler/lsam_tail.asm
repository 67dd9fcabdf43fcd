€                  out   (c),h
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

                  xor   a
                  in    a,($FE)
                  and   $1F
                  cp    $1F
                  ld    a,2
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

                  ; Put a NOP, EI, RET at $FFF4
                  ld    hl,$FFF4
                  ld    (hl),0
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

