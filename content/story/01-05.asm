; 「止まった懐中時計」 第五章 駅前の古物店
;
; From the station square Mina walks the town on the map: the antique shop,
; the clock shop and back. Her notebook fills up (the investigation records,
; the people and the relationship diagram), and she stops to touch her hair
; and think, her habit when she is stuck.
;
; Flags: F50 met Haijima, F51 asked Genzo about Kashiwagi, F52 looked at
; the diagram. Diagram rows 7 to 16 (the people) open as they are met.
; F271's value is the relationship page's bits (changed with ADD); SET 0, 271
; unlocks a row of the section chart.
; Pictures: bg 10 the station square, 9 the antique shop, 7 the clock shop;
; ch 17 Haijima, 5 Genzo; map 1 the town.
.chapter 1, 5

start:
    PUSH 5
    SET 0, 131                  ; section 5
    PUSH 4
    SET 0, 271                  ; chapter 5 on the section chart
    PUSH 1
    SET 0, 121                  ; the town map
    PUSH 1
    SET 0, 290                  ; the notebook can be opened
    DRB 10, 9                   ; the station wipes in from the corner
    BGMON 1, 0
    GWAIT
    BP "駅前"
    MSGWIN 255
    NP ""
    KAOWIN 0
    TEXT "駅前の広場。通勤の人たちが、足早に改札へ向かっていく。"
    PF
    SAVETAG 50
station:
    NP "ミナ"
    KAOWIN 1
    TEXT "灰島古物店は、この近くのはず。"
    PF
    ; The relationship page shows the bits of F271's value: the people's
    ; rows 7 to 13. ADD leaves the section chart's own bits alone.
    PUSH 16256
    PUSHF 271
    OP_SUB
    ADD 0, 271
    PUSH 1
    SET 0, 278                  ; new records in the notebook

menu:
    NP ""
    KAOWIN 0
    SELECTX 6, 0, 1, "どうする？"
    PUSH1
    SELECTX_SET move, 1, 0, "移動"
    PUSH1
    SELECTX_SET notebook, 2, 0, "手帳"
    PUSH1
    SELECTX_SET diagram, 3, 0, "整理する"
    PUSH1
    SELECTX_SET hair, 4, 0, "髪を触る"
    PUSH1
    SELECTX_SET think, 5, 0, "考える"
    SELECTX_EXEC

move:
    SELECTX 4, 1, 1, "どこへ行く？"
    PUSH1
    SELECTX_SET go_station, 3, 0, "駅前"
    PUSH1
    SELECTX_SET go_antique, 4, 0, "灰島古物店"
    PUSH1
    SELECTX_SET go_clockshop, 1, 0, "黒田時計店"
    PUSH1
    SELECTX_SET menu, 255, 1, "戻る"
    SELECTX_EXEC

go_station:
    NP "ミナ"
    KAOWIN 1
    TEXT "今いるのが駅前。ここから町のどこへでも行ける。"
    PF
    GOTO menu

go_antique:
    SAVETAG 51
antique:
    MCMD_00 18
    NP ""
    KAOWIN 0
    DRB 9, 1                    ; a slow cross-fade into the dim shop
    BGMON 4, 0
    GWAIT
    BP "灰島古物店"
    DRC 17, 1, 1
    GWAIT
    NP "灰島"
    KAOWIN 17
    TEXT "いらっしゃい。……おや、探偵さんかね。"
    PF
    NP "ミナ"
    KAOWIN 1
    TEXT "この質札と手紙に、見覚えはありませんか？"
    PF
    NP "灰島"
    KAOWIN 20
    EXP 20, 1
    TEXT "……さあね。客のことは話せないよ。"
    TEXT "話してほしけりゃ、それなりの話を持ってきな。"
    PF
    EXP 0, 1
    PUSH 1
    SET 0, 50
    PUSH 130944                 ; and Haijima's rows, 14 to 16
    PUSHF 271
    OP_SUB
    ADD 0, 271
    PUSH 1
    SET 0, 279                  ; someone new on the people page
    ERC 1, 3
    SAVETAG 52
back_at_station:
    MCMD_00 18
    NP ""
    KAOWIN 0
    DRB 10, 13                  ; back to the square, sliding in from the right
    BGMON 1, 0
    GWAIT
    BP "駅前"
    GOTO menu

go_clockshop:
    MCMD_00 18
    NP ""
    KAOWIN 0
    DRB 7, 10                   ; the shop slides down into view
    GWAIT
    BP "黒田時計店"
    DRC 5, 1, 0
    NP "黒田源三"
    KAOWIN 5
    TEXT "柏木さんかね？　昨日の夕方、懐中時計をじっと見ておったよ。"
    TEXT "「まさか、また動く日が来るとは」と言うてな。"
    PF
    PUSH 1
    SET 0, 51
    ERC 1, 0
    GOTO back_at_station

; The notebook: the investigation records and the people.
notebook:
    SELECTX 21, 0, 0
    PUSH1
    SELECTX_SET records, 0, 0, "調査記録"
    PUSH1
    SELECTX_SET people, 0, 0, "人物"
    SELECTX_EXEC

records:
    SELECTX 20, 1, 0
    PUSH1
    SELECTX_SET record_glass, 0, 0, "割れたガラス"
    PUSH1
    SELECTX_SET record_ticket, 1, 0, "裏口の質札"
    PUSH1
    SELECTX_SET record_steps, 2, 0, "油のにおう足跡"
    PUSH1
    SELECTX_SET record_letter, 3, 0, "灰島からの手紙"
    PUSHF 51
    SELECTX_SET record_words, 4, 0, "柏木のひとこと"
    PUSH1
    SELECTX_SET menu, 255, 0, "戻る"
    SELECTX_EXEC

record_glass:
    DRC 22, 0, 0                ; its picture in the page's box
    TEXT "ショーケースのガラスは外から割られていた。ほかの時計は無事。"
    SELECT_EXEC
record_ticket:
    DRC 23, 0, 0
    TEXT "裏口に落ちていた灰島古物店の質札。日付は一週間前。"
    SELECT_EXEC
record_steps:
    DRC 24, 0, 0
    TEXT "時計店の裏から駅前へ続く男の足跡。機械油のにおいがした。"
    SELECT_EXEC
record_letter:
    DRC 25, 0, 0
    TEXT "喫茶店の席の下にあった手紙。「例の時計の件、お待ちしております」"
    SELECT_EXEC
record_words:
    DRC 26, 0, 0
    TEXT "「まさか、また動く日が来るとは」　昨日の夕方、柏木が言った。"
    SELECT_EXEC

people:
    SELECTX 2, 1, 1, "関係者"
    PUSH1
    SELECTX_SET person_genzo, 1, 0, "黒田源三"
    PUSH1
    SELECTX_SET person_saki, 2, 0, "黒田沙希"
    PUSH1
    SELECTX_SET person_kashiwagi, 3, 0, "柏木透"
    PUSHF 50
    SELECTX_SET person_haijima, 4, 0, "灰島"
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
    TEXT "店の常連。昔は時計職人。灰島とは古い付き合い。"
    SELECT_EXEC
person_haijima:
    TEXT "駅前の古物店の主人。客のことは話さない。"
    SELECT_EXEC

; The relationship diagram, on its own.
diagram:
    PUSH 1
    SET 0, 52
    SELECTX 21, 0, 0
    PUSH1
    SELECTX_SET diagram_page, 0, 0, "相関図"
    SELECTX_EXEC
diagram_page:
    SELECTX 22, 1, 0
    PUSH1
    SELECTX_SET menu, 255, 0, "戻る"
    SELECTX_EXEC

hair:
    CALL smoke
    GOTO menu

think:
    PUSHF 50
    PUSHF 51
    OP_LAND
    IF think_more
    SAVETAG 53
decided:
    NP "ミナ"
    KAOWIN 2
    SEON 6, 0
    FLASH 6, 1, 255, 250, 220
    TEXT "灰島さんが口を開かないのは、誰かをかばっているから……？"
    TEXT "もう一度、時計店で昨夜のことを確かめよう。"
    PF
    BGMOFF
    ERB 3                       ; the square wipes off to the right
    GWAIT
    END

think_more:
    NP "ミナ"
    KAOWIN 4
    TEXT "まだ会っていない人、聞いていない話がある。町を回ってみよう。"
    PF
    GOTO menu

smoke:
    PF2                         ; her own page, not under the one she left
    NP "ミナ"
    KAOWIN 4
    TEXT "（髪の先を指でくるくる……考えがまとまらない時の癖）"
    PF
    KAOWIN 2
    TEXT "……よし。焦らない、焦らない。"
    PF
    PF2                         ; back to a clear page, no one speaking
    NP ""
    KAOWIN 0
    RET

.savetag 50, station
.savetag 51, antique
.savetag 52, back_at_station
.savetag 53, decided
.savetag 30000, smoke
