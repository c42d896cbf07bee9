; 「止まった懐中時計」 第三章 割れたショーケース
;
; The morning after: the showcase has been smashed and the watch is gone for
; real. Mina looks round, talks to Genzo and Saki and goes through her
; notebook: her belongings (shown to the others with the use panel) and the
; people she has met.
;
; Flags: F30 looked at the glass, F31 the back door (the pawn ticket),
; F32 talked to Genzo, F33 talked to Saki (the spare key), F34 showed the
; ticket to Genzo, F35 showed the photo.
; Pictures: bg 7 the shop in the morning; ch 5 Genzo, 9 Saki (Mina shows in
; the face window only, so the lists cover no one).
; Belongings: 1 the spare key, 2 the photo, 5 the pawn ticket.
.chapter 1, 3

start:
    PUSH 3
    SET 0, 131                  ; section 3
    PUSH 2
    SET 0, 271                  ; chapter 3 on the section chart
    MCMD_00 6
    GWAIT
    DRB 7, 0
    BGMON 5, 0
    MCMD_00 5
    GWAIT
    BP "黒田時計店・朝"
    MSGWIN 255
    NP ""
    KAOWIN 0
    SEON 11, 0
    SHAKE 2, 10
    TEXT "ショーケースのガラスが、粉々に割れていた。"
    TEXT "昨日まで懐中時計があった場所には、何もない。"
    PF
    DRC 5, 2, 2                 ; Genzo wipes in from the right
    GWAIT
    NP "黒田源三"
    KAOWIN 7
    EXP 8, 2
    TEXT "朝、店を開けたらこのありさまじゃ。"
    TEXT "沙希が直してくれたばかりじゃというのに……。"
    PF
    SAVETAG 30
after_news:
    DRC 9, 1, 3
    GWAIT
    NP "ミナ"
    KAOWIN 1
    EXP 0, 2
    TEXT "源三さん、落ち着いてください。"
    TEXT "時計の写真を一枚、お借りできますか？"
    PF
    NP "黒田源三"
    KAOWIN 5
    TEXT "ああ、これを持っていきなさい。"
    TEXT "家内が元気だったころに撮ったものじゃ。"
    PF
    NP ""
    KAOWIN 0
    SEON 1, 0
    TEXT "「懐中時計の写真」を手帳に挟んだ。"
    PF
    SAVETAG 31
    BGMON 2, 0

menu:
    NP ""
    KAOWIN 0
    SELECTX 6, 0, 1, "どうする？"
    PUSH1
    SELECTX_SET look, 1, 0, "見る"
    PUSH1
    SELECTX_SET talk, 2, 0, "話す"
    PUSH1
    SELECTX_SET notebook, 3, 0, "手帳"
    PUSH1
    SELECTX_SET think, 4, 0, "考える"
    SELECTX_EXEC

look:
    SELECTX 0, 1, 1, "何を調べる？"
    PUSH1
    SELECTX_SET look_glass, 1, 0, "割れたガラス"
    PUSH1
    SELECTX_SET look_door, 2, 0, "裏口"
    PUSH1
    SELECTX_SET menu, 255, 1, "戻る"
    SELECTX_EXEC

look_glass:
    PUSH 1
    SET 0, 30
    NP "ミナ"
    KAOWIN 4
    TEXT "ガラスは外側から割られている。破片は店の中に散らばってる。"
    TEXT "でも、ほかの時計には手がついていない……。"
    PF
    KAOWIN 1
    TEXT "狙いは最初から、あの懐中時計だけだったのね。"
    PF
    GOTO menu

look_door:
    PUSH 1
    SET 0, 31
    ERC 1, 1
    NP "ミナ"
    KAOWIN 3
    FLASH 6, 1, 255, 255, 255
    SEON 6, 0
    TEXT "裏口の前に、紙切れが落ちてる。"
    TEXT "これは……質札？　「灰島古物店」って書いてある。"
    PF
    NP ""
    KAOWIN 0
    SEON 1, 0
    TEXT "「灰島古物店の質札」を手に入れた。"
    PF
    DRC 9, 1, 3
    GWAIT
    GOTO menu

talk:
    NP "ミナ"
    KAOWIN 1
    SELECTX 13, 1, 1, "誰と話す？"
    PUSH1
    SELECTX_SET talk_genzo, 1, 0, "黒田源三"
    PUSH1
    SELECTX_SET talk_saki, 2, 0, "黒田沙希"
    PUSH1
    SELECTX_SET menu, 255, 1, "戻る"
    SELECTX_EXEC

talk_genzo:
    PUSH 1
    SET 0, 32
    NP "黒田源三"
    KAOWIN 5
    TEXT "夜は十時に店を閉めて、奥で寝ておった。"
    TEXT "ガラスの割れる音？　いや……時計の音で何も聞こえんかった。"
    PF
    GOTO menu

talk_saki:
    PUSH 1
    SET 0, 33
    NP "黒田沙希"
    KAOWIN 12
    EXP 12, 1
    TEXT "私のせいです……直った時計を、ショーケースに飾ろうって言ったから。"
    PF
    KAOWIN 9
    EXP 0, 1
    TEXT "これ、工房の合鍵です。昨日の夜は、ずっと私が持っていました。"
    TEXT "裏口の鍵も、ちゃんと閉まっていたはずなのに。"
    PF
    NP ""
    KAOWIN 0
    SEON 1, 0
    TEXT "「工房の合鍵」を預かった。"
    PF
    GOTO menu

; The notebook: the belongings and the people.
notebook:
    SELECTX 21, 0, 0
    PUSH1
    SELECTX_SET belongings, 0, 0, "持ち物"
    PUSH1
    SELECTX_SET people, 0, 0, "人物"
    SELECTX_EXEC

belongings:
    SELECTX 1, 1, 1, "持ち物を調べる"
    PUSH1
    SELECTX_SET item_photo, 2, 0, "懐中時計の写真"
    PUSHF 33
    SELECTX_SET item_key, 1, 0, "工房の合鍵"
    PUSHF 31
    SELECTX_SET item_ticket, 5, 0, "灰島古物店の質札"
    PUSH1
    SELECTX_SET menu, 255, 0, "戻る"
    SELECTX_EXEC

item_photo:
    TEXT "銀の懐中時計。ふたの裏に、小さく名前が彫ってある。"
    SELECTX 5, 2, 0
    PUSH1
    SELECTX_SET show_photo, 0, 0, "見せる"
    PUSH1
    SELECTX_SET page_wait, 255, 0, "戻る"
    SELECTX_EXEC

item_key:
    TEXT "工房の裏口の合鍵。沙希さんが持っていたもの。"
    SELECTX 5, 2, 0
    PUSH1
    SELECTX_SET show_key, 0, 0, "見せる"
    PUSH1
    SELECTX_SET page_wait, 255, 0, "戻る"
    SELECTX_EXEC

item_ticket:
    TEXT "裏口に落ちていた質札。「灰島古物店」の判が押してある。"
    SELECTX 5, 2, 0
    PUSH1
    SELECTX_SET show_ticket, 0, 0, "見せる"
    PUSH1
    SELECTX_SET page_wait, 255, 0, "戻る"
    SELECTX_EXEC

; Out of the use panel: the page stays and reports the next item.
page_wait:
    SELECT_EXEC

show_photo:
    PUSH 1
    SET 0, 35
    NP "黒田源三"
    KAOWIN 6
    EXP 6, 2
    TEXT "ふたの裏の名前か。あれは時計を作った職人の名前じゃ。"
    TEXT "若いころの家内が、修業中の職人から買ったと聞いとる。"
    PF
    EXP 0, 2
    GOTO menu

show_key:
    NP "黒田沙希"
    KAOWIN 10
    EXP 10, 1
    TEXT "はい、その鍵です。裏口は、その鍵でしか開きません。"
    PF
    EXP 0, 1
    GOTO menu

show_ticket:
    PUSH 1
    SET 0, 34
    NP "黒田源三"
    KAOWIN 7
    EXP 7, 2
    TEXT "灰島古物店……駅前の古道具屋じゃな。"
    TEXT "うちの店の者は、誰もあそこには行かんはずじゃが。"
    PF
    EXP 0, 2
    GOTO menu

people:
    SELECTX 2, 1, 1, "関係者"
    PUSH1
    SELECTX_SET person_genzo, 1, 0, "黒田源三"
    PUSH1
    SELECTX_SET person_saki, 2, 0, "黒田沙希"
    PUSH1
    SELECTX_SET person_kashiwagi, 3, 0, "柏木透"
    PUSH1
    SELECTX_SET menu, 255, 0, "戻る"
    SELECTX_EXEC

person_genzo:
    TEXT "黒田時計店の店主。懐中時計は亡き妻の形見。"
    SELECT_EXEC
person_saki:
    TEXT "源三の孫。止まっていた懐中時計を直した。"
    SELECT_EXEC
person_kashiwagi:
    TEXT "店の常連。昔は時計職人だったらしい。"
    SELECT_EXEC

think:
    PUSHF 30
    PUSHF 31
    OP_LAND
    PUSHF 34
    OP_LAND
    IF think_more
    SAVETAG 32
decided:
    NP "ミナ"
    KAOWIN 2
    SEON 6, 0
    TEXT "外から割られたガラス、裏口の質札……。"
    TEXT "まずは商店街で、昨夜のことを聞いて回りましょう。"
    PF
    BGMOFF
    ERC 255, 1
    ERB 8                       ; the shop wipes away to the corner
    GWAIT
    END

think_more:
    NP "ミナ"
    KAOWIN 4
    TEXT "まだ手がかりが足りない。店の中と、手帳をよく見直そう。"
    PF
    GOTO menu

smoke:
    PF2                         ; her own page, not under the one she left
    NP "ミナ"
    KAOWIN 2
    TEXT "……ふう。割れたガラスより、源三さんの顔の方がつらい。"
    PF
    PF2                         ; back to a clear page, no one speaking
    NP ""
    KAOWIN 0
    RET

.savetag 30, after_news
.savetag 31, menu
.savetag 32, decided
.savetag 30000, smoke
