// CallInFaultFrame for x86, where handlers form a chain on the stack that starts at fs:0. The callee-saved
// registers lie just above our link, so the link's address is all the handler needs to leave the function.
asm(R"(
    .text
    .globl _CallInFaultFrame
_CallInFaultFrame:
    push %ebp
    push %ebx
    push %esi
    push %edi
    push $.Lhandler
    pushl %fs:0
    mov %esp, %fs:0
    pushl 32(%esp)           # context
    call *32(%esp)           # function
    add $4, %esp
.Lleave:
    popl %fs:0
    add $4, %esp
    pop %edi
    pop %esi
    pop %ebx
    pop %ebp
    ret

.Lhandler:                   # (exception record, our link, ...)
    mov 4(%esp), %edx
    mov $1, %eax             # ExceptionContinueSearch,
    testl $6, 4(%edx)        # when someone else unwinds through us.
    jz .Lfaulted
    ret
.Lfaulted:
    mov 8(%esp), %ecx
    push %ecx                # RtlUnwind keeps no register.
    push $0
    push %edx
    push $.Lunwound
    push %ecx
    call _RtlUnwind@16       # Runs and unlinks the handlers further in.
.Lunwound:
    mov (%esp), %esp
    xor %eax, %eax
    jmp .Lleave
)");
