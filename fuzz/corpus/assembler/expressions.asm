€Base equ 1000
  org Base*40
  ld hl,<Base
  ld de,>Base
  ld bc,Base+2-1
  ld a,'x'
  ld sp,$FFFF
  call Nowhere
  jp (hl)
  ld a,256
  ld a,-129