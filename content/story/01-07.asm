; 「止まった懐中時計」 第七章 止まった時間
;
; Everyone gathers in the workshop and Mina names the thief. A wrong name
; lets the real one walk away with the watch (the bad end); the right one
; brings the watch home. The end roll follows, and the story moves on.
;
; Flags: F70 wrong names given before the right one.
; Pictures: bg 5 the workshop, 1 the street at dusk; ch 5 Genzo, 9 Saki,
; 13 Kashiwagi, 17 Haijima.
.chapter 1, 7

start:
    PUSH 7
    SET 0, 131                  ; section 7
    PUSH 6
    SET 0, 271                  ; chapter 7 on the section chart
    MCMD_00 10                  ; from white
    GWAIT
    DRB 5, 0
    BGMON 3, 0
    MCMD_00 9
    GWAIT
    BP "黒田時計店・工房"
    MSGWIN 255
    NP ""
    KAOWIN 0
    TEXT "その日の夕方。工房に、事件に関わった人たちが集まった。"
    PF
    SAVETAG 70
gathered:
    DRC 5, 1, 2                 ; in the middle, clear of the name list
    DRC 13, 2, 3
    GWAIT
    NP "黒田源三"
    KAOWIN 5
    TEXT "ミナさん、本当に時計の行方がわかったのかね。"
    PF
    NP "ミナ"
    KAOWIN 2
    TEXT "はい。ショーケースを割って懐中時計を持ち去った人は、"
    TEXT "この中にいます。"
    PF
    SAVETAG 71
accuse:
    NP "ミナ"
    KAOWIN 1
    SELECTX 13, 0, 1, "懐中時計を盗んだのは？"
    PUSH1
    SELECTX_SET accuse_saki, 2, 0, "黒田沙希"
    PUSH1
    SELECTX_SET accuse_haijima, 4, 0, "灰島"
    PUSH1
    SELECTX_SET accuse_kashiwagi, 3, 0, "柏木透"
    PUSH1
    SELECTX_SET accuse_wait, 255, 1, "戻る"
    SELECTX_EXEC

accuse_wait:
    NP "ミナ"
    KAOWIN 4
    TEXT "……足跡、帽子の糸、質札。もう一度、落ち着いて。"
    PF
    GOTO accuse

accuse_saki:
    MCMD_00 18                  ; the chosen name's box goes with the list
    DRC 9, 0, 1
    GWAIT
    NP "黒田沙希"
    KAOWIN 12
    EXP 12, 0
    TEXT "わ、私……？　私は、時計を直しただけなのに……。"
    PF
    GOTO bad_end

accuse_haijima:
    MCMD_00 18
    DRC 17, 0, 1
    GWAIT
    NP "灰島"
    KAOWIN 20
    EXP 20, 0
    TEXT "おいおい、私は店で待っていただけだよ。"
    PF
    GOTO bad_end

; The wrong name: the real thief slips away and the watch is never seen again.
bad_end:
    NP "柏木透"
    KAOWIN 13
    TEXT "……私は、これで失礼するよ。"
    PF
    BGMOFF
    SEON 5, 0
    SHAKE 4, 20
    ERC 255, 1
    MCMD_00 6
    GWAIT
    NP ""
    KAOWIN 0
    TEXT "次の日、柏木透は町から姿を消した。"
    TEXT "銀の懐中時計が、黒田時計店に戻ることは二度となかった。"
    PF
    TEXT "―― BAD END ――"
    PF
    BADEND

accuse_kashiwagi:
    SAVETAG 72
reveal:
    MCMD_00 18
    SEON 6, 0
    FLASH 6, 2, 255, 255, 255
    BGMON 6, 0
    NP "ミナ"
    KAOWIN 2
    TEXT "柏木さん。懐中時計を持ち出したのは、あなたですね。"
    TEXT "屋根裏の窓に、あなたの帽子の糸が残っていました。"
    PF
    NP "柏木透"
    KAOWIN 16
    EXP 16, 2
    SHAKE 2, 12
    TEXT "……。"
    PF
    KAOWIN 13
    EXP 0, 2
    MCMD_11 2, 1, 0, 0, 110, 30 ; steps forward
    TEXT "あの時計は、五十年前に私が初めて一人で作ったものだ。"
    TEXT "ふたの裏の「T.K.」は、私の名前だよ。"
    PF
    TEXT "また動き出したと聞いて、もう一度だけ、この手で確かめたかった。"
    TEXT "……ガラスを割ったことは、謝る。"
    PF
    MCMD_11 2, 1, 0, 0, 100, 30
    NP "黒田源三"
    KAOWIN 6
    EXP 6, 1
    TEXT "柏木さん……家内が言うておった。"
    TEXT "「この時計を作った人は、きっと優しい人だ」とな。"
    PF
    SEON 7, 0
    MCMD_10 960, 560, 300, 40
    NP "柏木透"
    KAOWIN 14
    EXP 14, 2
    TEXT "……返すよ。この時計は、この店で時を刻むのがいい。"
    PF
    MCMD_10 960, 540, 0, 30
    EXP 0, 1
    EXP 0, 2
    PUSH 2
    SET 0, 273                  ; the gallery's third picture
    PUSH 3
    SET 0, 273                  ; and the fourth
    PUSH 1
    SET 0, 127                  ; the bonus area's first password
    MCMD_00 10                  ; to white
    GWAIT
    ERC 255, 0
    ERB 0
    DRB 1, 0
    MCMD_00 9
    GWAIT
    BP "商店街"
    NP ""
    KAOWIN 0
    TEXT "こうして、銀の懐中時計は黒田時計店に戻った。"
    TEXT "ショーケースの中で、今日も静かに時を刻んでいる。"
    PF
    SAVETAG 73
ending:
    MSGWIN 254
    MCMD_05 0                   ; the end roll
    MSGWIN 255
    NP ""
    KAOWIN 0
    TEXT "「止まった懐中時計」　おしまい"
    PF
    BGMOFF
    MCMD_00 6
    GWAIT
    END

smoke:
    PF2                         ; her own page, not under the one she left
    NP "ミナ"
    KAOWIN 2
    TEXT "……ふう。最後まで、しっかりしなくちゃ。"
    PF
    PF2                         ; back to a clear page, no one speaking
    NP ""
    KAOWIN 0
    RET

.savetag 70, gathered
.savetag 71, accuse
.savetag 72, reveal
.savetag 73, ending
.savetag 30000, smoke
