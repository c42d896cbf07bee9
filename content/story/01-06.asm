; 「止まった懐中時計」 第六章 屋根裏の影
;
; Saki heard steps in the attic last night. In the lamp-lit attic (an
; animated background) Mina pictures the figure that stood there (an
; animated character) and finds a thread of grey felt. Then she goes back to
; the antique shop and questions Haijima: the question gauge fills with each
; right answer and the patience gauge empties with each wrong one.
;
; Flags: F60 the felt thread, F61 questions answered right, F62 patience
; left, F63 the turn. Gauges: F281/F282 patience, F283/F284 answers,
; F285/F286 the turn.
; Pictures: bg 5 the workshop, 11 the attic (animated), 9 the antique
; shop; ch 9 Saki, 21 the figure (animated), 17 Haijima.
.chapter 1, 6

start:
    PUSH 6
    SET 0, 131                  ; section 6
    PUSH 5
    SET 0, 271                  ; chapter 6 on the section chart
    DRB 5, 6                    ; the workshop wipes open from the middle
    BGMON 3, 0
    GWAIT
    BP "黒田時計店・工房"
    MSGWIN 255
    DRC 9, 1, 4
    GWAIT
    NP "黒田沙希"
    KAOWIN 12
    EXP 12, 1
    TEXT "ミナさん、言い忘れていたことが……。"
    TEXT "昨日の夜中、屋根裏で足音がした気がするんです。"
    PF
    EXP 0, 1
    SAVETAG 60
attic:
    ERC 1, 6
    NP ""
    KAOWIN 0
    DRB 11, 1                   ; the attic fades in, its lamp light drifting
    GWAIT
    BP "屋根裏部屋"
    TEXT "屋根裏には小さな窓があり、店の表通りが見下ろせた。"
    PF
    NP "ミナ"
    KAOWIN 4
    TEXT "ここからなら、ショーケースが見える……。"
    TEXT "昨夜、ここに誰かが立っていたとしたら。"
    PF
    NP ""
    KAOWIN 0
    MCMD_00 53
    GWAIT
    DRC 21, 1, 1                ; the figure she pictures, breathing in the dark
    MCMD_00 52
    GWAIT
    TEXT "帽子を目深にかぶった影が、じっと窓の外を見つめている——。"
    PF
    ERC 1, 1
    GWAIT
    PUSH 1
    SET 0, 60
    NP "ミナ"
    KAOWIN 3
    SEON 6, 0
    FLASH 6, 1, 255, 255, 255
    TEXT "窓の留め金に、灰色のフェルトの糸が引っかかってる。"
    TEXT "帽子の糸……？"
    PF
    SAVETAG 61
to_antique:
    NP ""
    KAOWIN 0
    DRB 9, 2                    ; the antique shop wipes in from the left
    BGMON 5, 0
    GWAIT
    BP "灰島古物店"
    DRC 17, 1, 3
    GWAIT
    NP "灰島"
    KAOWIN 17
    TEXT "また来たのかい。言っただろう、客のことは話せないって。"
    PF
    NP "ミナ"
    KAOWIN 2
    TEXT "では、こちらから確かめさせてもらいます。"
    PF
    SAVETAG 62
questioning:
    PUSH 3
    SET 0, 62
    PUSH 0
    SET 0, 61
    PUSH 1
    SET 0, 63
    PUSH 3
    SET 0, 281                  ; patience 3 of 3
    PUSH 3
    SET 0, 282
    PUSH 0
    SET 0, 283                  ; answers 0 of 3
    PUSH 3
    SET 0, 284
    PUSH 1
    SET 0, 285                  ; turn 1 of 3
    PUSH 3
    SET 0, 286
    NP ""
    KAOWIN 0
    MCMD_00 32                  ; the question cut-in
    MCMD_00 69
    MCMD_00 74

question1:
    NP "灰島"
    KAOWIN 17
    SELECTX 0, 0, 1, "質札の日付は一週間前。あれは何の質札？"
    PUSH1
    SELECTX_SET wrong1, 1, 0, "懐中時計の質札"
    PUSH1
    SELECTX_SET right1, 2, 0, "時計職人の道具の質札"
    PUSH1
    SELECTX_SET wrong1, 3, 0, "古い帽子の質札"
    SELECTX_EXEC
right1:
    NP "灰島"
    KAOWIN 20
    TEXT "……ああ、そうだ。古い修理道具を、一式預かった。"
    PF
    CALL answered
    GOTO question2
wrong1:
    CALL missed
    IF question1
    GOTO lost

question2:
    NP "灰島"
    KAOWIN 17
    SELECTX 0, 0, 1, "預けに来たのは誰？"
    PUSH1
    SELECTX_SET wrong2, 1, 0, "黒田沙希"
    PUSH1
    SELECTX_SET wrong2, 2, 0, "黒田源三"
    PUSH1
    SELECTX_SET right2, 3, 0, "柏木透"
    SELECTX_EXEC
right2:
    NP "灰島"
    KAOWIN 19
    EXP 19, 1
    TEXT "……柏木さんだよ。昔の仕事道具を手放すって、寂しそうにしてた。"
    PF
    EXP 0, 1
    CALL answered
    GOTO question3
wrong2:
    CALL missed
    IF question2
    GOTO lost

question3:
    NP "灰島"
    KAOWIN 17
    SELECTX 0, 0, 1, "手紙の「例の時計」とは？"
    PUSH1
    SELECTX_SET right3, 1, 0, "柏木さんが昔作った懐中時計"
    PUSH1
    SELECTX_SET wrong3, 2, 0, "駅の大時計"
    PUSH1
    SELECTX_SET wrong3, 3, 0, "灰島さんの店の柱時計"
    SELECTX_EXEC
right3:
    NP "灰島"
    KAOWIN 18
    EXP 18, 1
    TEXT "参ったね。そうさ、あの人が若いころ、初めて一人で作った時計だ。"
    TEXT "もし見つかったら、いい値で買うと言ってあった。……それだけだよ。"
    PF
    EXP 0, 1
    CALL answered
    GOTO solved
wrong3:
    CALL missed
    IF question3
    GOTO lost

; A right answer: the answers gauge fills by one and the turn moves on.
answered:
    PUSHF 61
    PUSH 1
    OP_ADD
    SET 0, 61
    PUSHF 61
    SET 0, 283
    MCMD_00 71
    PUSHF 63
    PUSH 1
    OP_ADD
    SET 0, 63
    PUSHF 63
    PUSH 3
    OP_MIN
    SET 0, 285
    MCMD_00 76
    RET

; A wrong answer: patience goes down by one; the value left on the stack
; is 0 (go on asking) while some is left.
missed:
    NP "灰島"
    KAOWIN 20
    SHAKE 2, 10
    TEXT "見当違いだね。"
    PF
    PUSHF 62
    PUSH 1
    OP_SUB
    SET 0, 62
    PUSHF 62
    SET 0, 281
    MCMD_00 71
    PUSHF 62
    PUSH 0
    OP_EQ
    RET

lost:
    MCMD_00 33                  ; the questioning falls apart
    MCMD_00 70
    MCMD_00 75
    NP "灰島"
    KAOWIN 20
    TEXT "話にならないね。出直してきな。"
    PF
    NP "ミナ"
    KAOWIN 4
    TEXT "……落ち着いて。手帳を見直して、もう一度。"
    PF
    GOTO questioning

solved:
    MCMD_00 70
    MCMD_00 75
    SAVETAG 63
after_questions:
    NP "ミナ"
    KAOWIN 2
    SEON 6, 0
    TEXT "機械油のにおう足跡、帽子の糸、裏口の質札。"
    TEXT "そして、ふたの裏に彫られた職人の名前……。"
    PF
    TEXT "明日、皆さんに時計店へ集まってもらいましょう。"
    PF
    PUSH 1
    SET 0, 273                  ; the gallery's second picture
    BGMOFF
    ERC 255, 1
    MCMD_00 6
    GWAIT
    END

smoke:
    PF2                         ; her own page, not under the one she left
    NP "ミナ"
    KAOWIN 2
    TEXT "……ふう。屋根裏のほこりで、くしゃみが出そう。"
    PF
    PF2                         ; back to a clear page, no one speaking
    NP ""
    KAOWIN 0
    RET

.savetag 60, attic
.savetag 61, to_antique
.savetag 62, questioning
.savetag 63, after_questions
.savetag 30000, smoke
