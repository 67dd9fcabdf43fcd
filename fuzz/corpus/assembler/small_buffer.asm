  org 40000
Start: ld a,5
Value equ 7
Other: equ Value+3
  defb 1,2,$FF,%1010,"Text",'A'
  defw Start,Other*2,$1234
  defm "Hello",13
  .byte 0
  .word -1
  org 40100
  jp Start