; 「止まった懐中時計」 第二章 夜の工房
;
; Mina comes back at night, walks through the park to clear her head, then
; gathers everyone in the workshop and names who took the watch, and why.
;
; Flags: F20 asked Genzo about the watch, F21 asked Kashiwagi again, F22
; wrong answers given in the deduction.
.chapter 1, 2

start:
    PUSH 2
    SET 0, 131                  ; section 2
    PUSH 1
    SET 0, 271                  ; chapter 2 on the section chart
    DRB 6, 20                   ; circular wipe into the street at night
    BGMON 3, 0
    GWAIT
    BP "夜の商店街"
    MSGWIN 255
    NP ""
    KAOWIN 0
    TEXT "夜。商店街の明かりは、ほとんど消えていた。"
    PF
    DRC 1, 1, 2
    GWAIT
    NP "ミナ"
    KAOWIN 1
    TEXT "約束の時間まで、まだ少しある。"
    TEXT "公園で考えをまとめよう。"
    PF
    ERC 1, 3
    NP ""
    KAOWIN 0
    DRB 4, 10                   ; slides down into the park
    GWAIT
    BP "夜の公園"
    SEON 8, 0
    DRC 1, 1, 1
    GWAIT
    NP "ミナ"
    KAOWIN 4
    EXP 4, 1
    TEXT "三時十分で止まった柱時計……いいえ、"
    TEXT "あれは止まっていたんじゃない。誰かが合わせたのよ。"
    PF
    EXP 0, 1
    SAVETAG 20
after_park:
    NP ""
    KAOWIN 0
    SELECTX 0, 0, 1, "誰に確かめる？"
    PUSHF 20
    OP_NOT
    SELECTX_SET ask_genzo, 20, 0, "源三さんに電話する"
    PUSHF 21
    OP_NOT
    SELECTX_SET ask_kashiwagi, 21, 0, "柏木さんを探す"
    PUSHF 20
    PUSHF 21
    OP_LAND
    SELECTX_SET go_workshop, 22, 0, "工房へ向かう"
    PUSH1
    SELECTX_SET think_again, 255, 1, "戻る"
    SELECTX_EXEC

ask_genzo:
    PUSH 1
    SET 0, 20
    NP "黒田源三"
    KAOWIN 5
    TEXT "あの懐中時計かね？　家内が死んでから、ずっと止まったままじゃ。"
    TEXT "直そうとも思ったが……どうにも手がつかんでな。"
    PF
    NP "ミナ"
    KAOWIN 1
    TEXT "明日は、源三さんのお誕生日でしたよね。"
    PF
    NP "黒田源三"
    KAOWIN 7
    TEXT "ん？　なぜそれを……。"
    PF
    GOTO after_park

ask_kashiwagi:
    PUSH 1
    SET 0, 21
    DRC 13, 2, 0
    NP "柏木透"
    KAOWIN 13
    TEXT "また君か。……あの箱なら、時計の修理道具の箱だったよ。"
    TEXT "私も昔、同じものを使っていたからね。"
    PF
    ERC 2, 1
    GOTO after_park

think_again:
    NP "ミナ"
    KAOWIN 2
    TEXT "落ち着いて。順番に確かめればいいのよ。"
    PF
    GOTO after_park

go_workshop:
    SAVETAG 22
workshop:
    MCMD_00 18                  ; the chosen row's box goes with the list
    ERC 1, 4
    NP ""
    KAOWIN 0
    DRB 5, 11                   ; slides up into the workshop
    GWAIT
    BP "黒田時計店・工房"
    DRC 5, 2, 5                 ; Genzo on the right, clear of the name list
    DRC 9, 1, 6
    GWAIT
    NP "ミナ"
    KAOWIN 1
    TEXT "皆さん、集まっていただいてありがとうございます。"
    TEXT "懐中時計の行方が、わかりました。"
    PF
    SAVETAG 21
deduce:
    NP "ミナ"                   ; the question is hers, whoever spoke last
    KAOWIN 1
    SELECTX 13, 0, 1, "懐中時計を持ち出したのは？"
    PUSH1
    SELECTX_SET accuse_genzo, 1, 0, "黒田源三"
    PUSH1
    SELECTX_SET accuse_saki, 2, 0, "黒田沙希"
    PUSH1
    SELECTX_SET accuse_kashiwagi, 3, 0, "柏木透"
    PUSH1
    SELECTX_SET deduce_wait, 255, 1, "戻る"
    SELECTX_EXEC

deduce_wait:
    NP "ミナ"
    KAOWIN 4
    TEXT "……もう一度、手がかりを思い出して。"
    PF
    GOTO deduce

accuse_genzo:
    PUSH 1
    ADD 0, 22
    NP "黒田源三"
    KAOWIN 7
    EXP 7, 2
    TEXT "わ、わしが？　自分の時計を隠してどうするんじゃ。"
    PF
    EXP 0, 2
    GOTO deduce

accuse_kashiwagi:
    PUSH 1
    ADD 0, 22
    DRC 13, 0, 0                ; he steps in only for his answer
    NP "柏木透"
    KAOWIN 16
    EXP 16, 0
    SHAKE 2, 12
    TEXT "だから私は眺めていただけだと言っただろう！"
    PF
    ERC 0, 0
    GOTO deduce

accuse_saki:
    SAVETAG 23
reveal:
    MCMD_00 18
    SEON 6, 0
    FLASH 6, 2, 255, 255, 255
    NP "ミナ"
    KAOWIN 2
    TEXT "沙希さん。懐中時計を持ち出したのは、あなたですね。"
    PF
    NP "黒田沙希"
    KAOWIN 12
    EXP 12, 1
    MCMD_11 1, 1, 0, 0, 115, 24 ; steps forward
    TEXT "……はい。"
    PF
    KAOWIN 10
    EXP 10, 1
    SEON 7, 0
    MCMD_10 960, 600, 300, 40
    TEXT "おばあちゃんの時計、もう一度動かしたくて。"
    TEXT "明日のおじいちゃんの誕生日に、渡したかったんです。"
    PF
    MCMD_10 960, 540, 0, 30
    MCMD_11 1, 1, 0, 0, 100, 24
    NP "黒田源三"
    KAOWIN 6
    EXP 6, 2
    TEXT "沙希……この音は……。"
    TEXT "家内の時計が、また時を刻んどる。"
    PF
    NP "ミナ"
    KAOWIN 2
    EXP 0, 1
    TEXT "三時十分に合わせた柱時計は、直った時計と"
    TEXT "時間を合わせるための目印だったんですね。"
    PF
    DRC 13, 0, 0
    NP "柏木透"
    KAOWIN 14
    EXP 14, 0
    TEXT "ふん……いい話じゃないか。"
    PF
    BGMOFF
    SEON 4, 0
    MCMD_00 10                  ; to white
    GWAIT
    ERC 255, 0
    ERB 1
    MCMD_00 9
    GWAIT
    NP ""
    KAOWIN 0
    PUSH 0
    SET 0, 273                  ; the gallery's first picture
    TEXT "こうして、朝霧ミナの最初の事件は幕を閉じた。"
    TEXT "……はずだった。"
    PF
    SAVETAG 29
next_morning:
    MCMD_00 6
    GWAIT
    SEON 4, 0
    TEXT "翌朝。事務所の電話が鳴った。"
    PF
    NP "黒田源三"
    KAOWIN 7
    TEXT "ミナさんか！　大変じゃ、ショーケースが割られて……"
    TEXT "あの懐中時計が、今度こそ盗まれてしもうた！"
    PF
    NP "ミナ"
    KAOWIN 3
    TEXT "すぐに行きます！"
    PF
    END

smoke:
    PF2                         ; her own page, not under the one she left
    NP "ミナ"
    KAOWIN 2
    TEXT "……ふう。夜風が気持ちいい。"
    PF
    PF2                         ; back to a clear page, no one speaking
    NP ""
    KAOWIN 0
    RET

.savetag 20, after_park
.savetag 21, deduce
.savetag 22, workshop
.savetag 23, reveal
.savetag 29, next_morning
.savetag 30000, smoke
