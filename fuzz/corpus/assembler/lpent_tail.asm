€                  out   (c),l
                  out   (c),a
                  out   (c),b
                  out   (c),d
                  nop
                  out   (c),a
                  out   (c),a
                  out   (c),a  ; HIDDEN - Background
                  out   (c),a  ; HIDDEN - Background

                  ; Bottom Row 23
                  out   (c),a
                  out   (c),b
                  out   (c),d
                  out   (c),e
                  out   (c),h
                  out   (c),l
                  out   (c),a
                  out   (c),b
                  out   (c),d
                  nop
                  out   (c),h
                  out   (c),l
                  out   (c),a
                  out   (c),b
                  out   (c),d
                  out   (c),e
                  out   (c),a
                  out   (c),a  ; HIDDEN - Background
                  out   (c),a  ; HIDDEN - Background
                  nop

                  jp    BorderLoop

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

