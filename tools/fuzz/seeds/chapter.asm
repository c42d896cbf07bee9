; Seed for the script fuzzer: computes, branches, calls, waits, selects.
.chapter 1, 1
start:
    NP "アキ"
    TEXT "Hello %C1there%C0\n"
    PF
    PUSH 3
    SET 0, 10
loop:
    PUSHF 10
    PUSH 1
    OP_SUB
    SET 0, 10
    PUSHF 10
    IF done
    CALL sub
    GOTO loop
done:
    SAVETAG 5
    WAIT 1, 1
    PUSH1
    SELECTX 1, 0, 2, "Where?", "Pick."
    SELECTX_SET start, 1, 0, "Look"
    PUSH0
    SELECTX_SET start, 2, 0, "Talk"
    SELECTX_EXEC
    MCMD_10 960, 540, 150, 0
    MCMD_00 25
    MCMD_06 start
    GWAIT
    END
sub:
    PUSHR 5
    PUSH 2
    OP_MOD
    SET 1, 3
    RET
smoke:
    PUSH 1
    SET 0, 7
    RET
.savetag 5, done
.savetag 30000, smoke
