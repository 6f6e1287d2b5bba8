// CallInFaultFrame for x64, where handlers are found through tables. The system's own handler reads the scope
// table below, unwinds to this frame, restoring the callee-saved registers, and goes on at .Lfaulted.
asm(R"(
    .text
    .globl CallInFaultFrame
    .seh_proc CallInFaultFrame
CallInFaultFrame:
    sub $40, %rsp
    .seh_stackalloc 40
    .seh_endprologue
    mov %rcx, %rax
    mov %rdx, %rcx
.Lguarded:
    call *%rax
    nop                      # Keeps the return address inside the scope, and not at an epilogue.
    jmp .Lleave
.Lfaulted:
    xor %eax, %eax
.Lleave:
    add $40, %rsp
    ret

    .seh_handler __C_specific_handler, @except
    .seh_handlerdata
    .long 1                  # One scope:
    .rva .Lguarded, .Lfaulted
    .long 1                  # always EXCEPTION_EXECUTE_HANDLER,
    .rva .Lfaulted           # which is here.
    .text
    .seh_endproc
)");
