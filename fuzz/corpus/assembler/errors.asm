€  org 40000
  mov a,b
Dup: nop
Dup: nop
  org 100
  jp *
  ld a,
  defb "",
