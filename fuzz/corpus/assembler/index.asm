€  org $8000
  ld (ix+3),a
  ld a,(iy-2)
  jr (ix+3)
  bit 7,(ix+127)
  set 0,(iy-128)
  ld ixh,5
  sls b
  ex af,af'
  djnz $
  jr Loop
Loop: im 2
  out (254),a
  in a,(c)
  rst 38h
  ret nz