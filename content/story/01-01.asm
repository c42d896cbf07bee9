; 「止まった懐中時計」 第一章 夕暮れの時計店
;
; The heroine, Asagiri Mina, is called to a clock shop whose heirloom pocket
; watch has gone from a locked showcase. She looks round the shop, talks to
; the people there, visits the cafe next door and puts the clues together.
;
; Flags: F10 showcase looked at, F11 grandfather clock, F12 floor (the
; screw), F13 talked to Genzo, F14 talked to Saki, F15 been to the cafe.
; Pictures: see content/tables (bg 1 street at dusk, 2 shop, 3 cafe, 5
; workshop; ch 1 Mina, 5 Genzo, 9 Saki, 13 Kashiwagi, +1 smile, +2 surprised,
; +3 worried; faces likewise from 1).
.chapter 1, 1

start:
    PUSH 1
    SET 0, 131                  ; section 1
    MCMD_00 6                   ; from black
    GWAIT
    DRB 1, 0
    BGMON 1, 0
    BP "商店街"
    MCMD_00 5
    GWAIT
    MSGWIN 255
    NP ""
    KAOWIN 0
    TEXT "夕暮れの商店街。"
    TEXT "シャッターを下ろす音が、あちこちから聞こえてくる。"
    PF
    DRC 1, 1, 1
    GWAIT
    NP "ミナ"
    KAOWIN 1
    TEXT "ここが依頼のあった時計店……「黒田時計店」ね。"
    PF
    EXP 2, 1
    KAOWIN 2
    TEXT "探偵、朝霧ミナ。初めての一人仕事よ。"
    TEXT "しっかりしなくちゃ。"
    PF
    SAVETAG 1
after_intro:
    MCMD_11 1, 1, -560, 0, 100, 30    ; walks over to the door
    SEON 4, 0
    ERC 1, 2
    GWAIT
    KAOWIN 0
    NP ""
    DRB 2, 3                    ; wipe into the shop
    BGMON 4, 0                  ; the shop's clocks, ticking all round
    GWAIT
    BP "黒田時計店"
    TEXT "店の中は、たくさんの時計の音で満ちていた。"
    PF
    DRC 5, 2, 4
    DRC 1, 0, 5
    GWAIT
    NP "黒田源三"
    KAOWIN 8
    EXP 8, 2
    TEXT "おお、あんたが探偵さんかね。"
    TEXT "わしは店主の黒田源三じゃ。"
    PF
    TEXT "実は今日の午後、ショーケースにしまっておいた"
    TEXT "銀の懐中時計が、消えてしまったんじゃ。"
    PF
    NP "ミナ"
    KAOWIN 3
    EXP 3, 0
    TEXT "消えた……ですか？"
    PF
    NP "黒田源三"
    KAOWIN 5
    EXP 0, 2
    TEXT "ケースには鍵がかかっておった。鍵はわしが持っとる。"
    TEXT "亡くなった家内の形見でな……止まったままの時計じゃが。"
    PF
    NP "ミナ"
    KAOWIN 1
    EXP 0, 0
    TEXT "わかりました。調べさせてください。"
    PF
    BGMON 2, 0
    SAVETAG 10

menu:
    NP ""
    KAOWIN 0
    SELECTX 6, 0, 1, "どうする？"
    PUSH1
    SELECTX_SET look, 1, 0, "見る"
    PUSH1
    SELECTX_SET talk, 2, 0, "話す"
    PUSH1
    SELECTX_SET move, 3, 0, "移動"
    PUSH1
    SELECTX_SET think, 4, 0, "考える"
    SELECTX_EXEC

look:
    SELECTX 0, 1, 1, "何を見る？"
    PUSH1
    SELECTX_SET look_case, 1, 0, "ショーケース"
    PUSH1
    SELECTX_SET look_clock, 2, 0, "柱時計"
    PUSH1
    SELECTX_SET look_floor, 3, 0, "床"
    PUSH1
    SELECTX_SET menu, 255, 1, "戻る"
    SELECTX_EXEC

look_case:
    PUSH 1
    SET 0, 10
    NP "ミナ"
    KAOWIN 1
    MCMD_10 960, 700, 300, 20   ; closer to the glass, straight in so the room fills the screen
    TEXT "ガラスに傷はない。鍵もこじ開けられた跡はない……。"
    PF
    KAOWIN 4
    EXP 4, 0
    TEXT "時計が置いてあった場所だけ、ほこりが丸く抜けてる。"
    TEXT "ずっと同じ場所に置かれていたのね。"
    PF
    MCMD_10 960, 540, 0, 20
    EXP 0, 0
    GOTO menu

look_clock:
    PUSH 1
    SET 0, 11
    SEON 7, 0
    NP "ミナ"
    KAOWIN 1
    TEXT "大きな柱時計。針は三時十分を指している。"
    PF
    NP "黒田源三"
    KAOWIN 5
    TEXT "わしが店を空けて、戻ってきたのが三時十分じゃった。"
    TEXT "その時にはもう、時計はなかったんじゃ。"
    PF
    GOTO menu

look_floor:
    PUSH 1
    SET 0, 12
    NP "ミナ"
    KAOWIN 3
    EXP 3, 0
    FLASH 6, 1, 255, 255, 255
    SEON 6, 0
    TEXT "あれ？　ケースの下に、小さなネジが落ちてる。"
    PF
    KAOWIN 1
    EXP 0, 0
    TEXT "時計の裏ぶたを留めるネジみたい。"
    TEXT "誰かがここで、時計を開けようとした……？"
    PF
    GOTO menu

talk:
    SELECTX 13, 1, 1, "誰と話す？"
    PUSH1
    SELECTX_SET talk_genzo, 1, 0, "黒田源三"
    PUSHF 13
    SELECTX_SET talk_saki, 2, 0, "黒田沙希"
    PUSH1
    SELECTX_SET menu, 255, 1, "戻る"
    SELECTX_EXEC

talk_genzo:
    PUSH 1
    SET 0, 13
    NP "黒田源三"
    KAOWIN 5
    TEXT "店を空けたのは、二時半から三時十分まで。"
    TEXT "その間は、孫の沙希が店番をしておったはずじゃ。"
    PF
    NP "ミナ"
    KAOWIN 1
    TEXT "お孫さんにも、お話を聞かせてください。"
    PF
    NP ""
    KAOWIN 0
    SEON 8, 0
    DRC 9, 1, 6
    GWAIT
    NP "黒田沙希"
    KAOWIN 10
    EXP 10, 1
    TEXT "おじいちゃん、呼んだ？"
    TEXT "あ、探偵さんですね。孫の沙希です。"
    PF
    EXP 0, 1
    GOTO menu

talk_saki:
    PUSH 1
    SET 0, 14
    NP "黒田沙希"
    KAOWIN 12
    EXP 12, 1
    TEXT "店番はしていました。でも……"
    TEXT "少しだけ奥の工房にいたから、お店は見ていなくて。"
    PF
    NP "ミナ"
    KAOWIN 1
    TEXT "その間に、お客さんは？"
    PF
    NP "黒田沙希"
    KAOWIN 9
    EXP 0, 1
    TEXT "常連の柏木さんが来ていました。"
    TEXT "今は隣の喫茶店にいると思います。"
    PF
    GOTO menu

move:
    SELECTX 0, 1, 1, "どこへ行く？"
    PUSH1
    SELECTX_SET go_cafe, 10, 0, "喫茶店「ほしぞら」"
    PUSH1
    SELECTX_SET menu, 255, 1, "戻る"
    SELECTX_EXEC

go_cafe:
    SAVETAG 11
cafe:
    MCMD_00 18                  ; the chosen place's box goes with the list
    ERC 255, 1
    NP ""
    KAOWIN 0
    DRB 3, 12                   ; slides in from the left
    BGMON 1, 0
    GWAIT
    BP "喫茶店「ほしぞら」"
    DRC 13, 1, 7
    GWAIT
    NP "柏木透"
    KAOWIN 13
    TEXT "……何か用かね、お嬢さん。"
    PF
    NP "ミナ"
    KAOWIN 1
    TEXT "三時ごろ、黒田時計店にいらっしゃいましたよね？"
    PF
    NP "柏木透"
    KAOWIN 16
    EXP 16, 1
    SEON 5, 0
    SHAKE 3, 20
    TEXT "ま、まさか私を疑っているのか！？"
    TEXT "私は時計を眺めていただけだ！"
    PF
    KAOWIN 13
    EXP 0, 1
    TEXT "……そういえば、店を出る時に見たよ。"
    TEXT "奥の工房で、お孫さんが小さな箱を抱えていたな。"
    PF
    PUSH 1
    SET 0, 15
    ERC 1, 8
    NP ""
    KAOWIN 0
    DRB 2, 13                   ; slides back in from the right
    BGMON 2, 0
    GWAIT
    BP "黒田時計店"
    DRC 5, 2, 9
    DRC 1, 0, 0
    GWAIT
    GOTO menu

think:
    PUSHF 10
    PUSHF 11
    OP_LAND
    PUSHF 12
    OP_LAND
    PUSHF 15
    OP_LAND
    IF think_more
    SAVETAG 12
solved:
    NP "ミナ"
    KAOWIN 1
    SEON 6, 0
    FLASH 8, 2, 255, 240, 200
    MCMD_10 960, 400, 400, 30
    TEXT "ほこりの跡、三時十分、裏ぶたのネジ、工房の小さな箱……。"
    PF
    KAOWIN 2
    EXP 2, 0
    TEXT "わかった気がする。時計は盗まれたんじゃない。"
    TEXT "今夜、もう一度ここに来させてください。"
    PF
    MCMD_10 960, 540, 0, 30
    BGMOFF
    MCMD_00 6
    GWAIT
    ERC 255, 0
    ERB 0
    MCMD_00 5
    PUSH 1                      ; on to chapter 2 (title 1, chapter 2)
    SET 0, 154
    END

think_more:
    NP "ミナ"
    KAOWIN 4
    EXP 4, 0
    TEXT "まだ何か、見落としている気がする……。"
    PF
    EXP 0, 0
    GOTO menu

; The smoke routine: a short breather, entered by the break button or by
; CALL; it returns to where the story was.
smoke:
    PF2                         ; her own page, not under the one she left
    NP "ミナ"
    KAOWIN 2
    TEXT "……ふう。深呼吸、深呼吸。"
    PF
    PF2                         ; back to a clear page, no one speaking
    NP ""
    KAOWIN 0
    RET

.savetag 1, after_intro
.savetag 10, menu
.savetag 11, cafe
.savetag 12, solved
.savetag 30000, smoke
