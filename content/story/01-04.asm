; 「止まった懐中時計」 第四章 商店街の目撃者
;
; Mina examines the street in front of the shop (the examine markers) and
; then searches the cafe with the touch pointer, where Kashiwagi tells her
; what he saw at dawn.
;
; Flags: F40 the footprints, F41 the street lamp, F42 the alley, F43 the
; letter under the window seat, F44 talked to Kashiwagi.
; Pictures: bg 8 the street in the morning (four look points), 3 the cafe;
; ch 1 Mina, 13 Kashiwagi.
.chapter 1, 4

start:
    PUSH 4
    SET 0, 131                  ; section 4
    PUSH 3
    SET 0, 271                  ; chapter 4 on the section chart
    DRB 8, 4                    ; the street wipes down into view
    BGMON 1, 0
    GWAIT
    BP "商店街・朝"
    MSGWIN 255
    NP ""
    KAOWIN 0
    TEXT "朝の商店街。まだ開いている店は少ない。"
    PF
    DRC 1, 1, 5
    GWAIT
    NP "ミナ"
    KAOWIN 1
    TEXT "犯人は、夜のうちにこの通りを通ったはず。"
    TEXT "何か残っていないか、よく見てみよう。"
    PF
    SAVETAG 40
street:
    ERC 1, 4
    NP ""
    KAOWIN 0
look:
    SELECTX 19, 0, 0
    PUSH1
    SELECTX_SET look_steps, 0, 0, "足跡"
    PUSH1
    SELECTX_SET look_sign, 1, 0, "喫茶店の看板"
    PUSH1
    SELECTX_SET look_lamp, 2, 0, "街灯"
    PUSH1
    SELECTX_SET look_alley, 3, 0, "路地"
    PUSH1
    SELECTX_SET look_notes, 252, 0, "手帳"
    PUSH1
    SELECTX_SET look_done, 255, 0, "戻る"
    SELECTX_EXEC

look_steps:
    PUSH 1
    SET 0, 40
    NP "ミナ"
    KAOWIN 4
    TEXT "泥の足跡が、時計店の裏手から続いてる。"
    TEXT "男の人の靴ね。それに……かすかに機械油のにおい。"
    PF
    GOTO look

look_sign:
    NP "ミナ"
    KAOWIN 1
    TEXT "喫茶店「ほしぞら」の看板。朝六時から開いているみたい。"
    PF
    GOTO look

look_lamp:
    PUSH 1
    SET 0, 41
    NP "ミナ"
    KAOWIN 3
    TEXT "街灯の電球が割れてる。昨夜、この辺りは真っ暗だったはず。"
    PF
    GOTO look

look_alley:
    PUSH 1
    SET 0, 42
    NP "ミナ"
    KAOWIN 4
    TEXT "路地の先は駅前に抜けている。足跡もそちらへ向かってる。"
    PF
    GOTO look

look_notes:
    NP "ミナ"
    KAOWIN 1
    TEXT "手帳を見返す。質札、合鍵、懐中時計の写真……。"
    TEXT "まずは、この通りで見つかるものを探そう。"
    PF
    GOTO look

look_done:
    PUSHF 40
    PUSHF 42
    OP_LAND
    IF look_more
    SAVETAG 41
cafe:
    MCMD_00 18
    NP ""
    KAOWIN 0
    DRB 3, 5                    ; the cafe wipes up from below
    GWAIT
    BP "喫茶店「ほしぞら」"
    DRC 13, 2, 8
    GWAIT
    NP "柏木透"
    KAOWIN 13
    TEXT "やあ、探偵のお嬢さん。朝から忙しそうだね。"
    PF
    NP "ミナ"
    KAOWIN 1
    TEXT "柏木さん、少しお店の中を見せてもらいますね。"
    PF
    MCMD_03 0, 0, 1920, 1080
search:
    NP ""
    KAOWIN 0
    TOUCHSEL 0, 0, 0, 0, 1, "どこを調べる？"
    PUSH1
    TOUCHSEL_SET search_seat, 80, 600, 520, 380, "窓際の席"
    PUSH1
    TOUCHSEL_SET search_counter, 700, 520, 640, 300, "カウンター"
    PUSH1
    TOUCHSEL_SET search_miss, 0, 9999, 0, 0, "外れ"
    PUSH1
    TOUCHSEL_SET search_back, -1, 255, 0, 0, "戻る"
    TOUCHSEL_EXEC

search_seat:
    PUSH 1
    SET 0, 43
    NP "ミナ"
    KAOWIN 3
    SEON 6, 0
    TEXT "窓際の席の下に、封筒が落ちてる。"
    TEXT "「例の時計の件、お待ちしております。灰島」……？"
    PF
    NP ""
    KAOWIN 0
    SEON 1, 0
    TEXT "「灰島からの手紙」を手に入れた。"
    PF
    GOTO search

search_counter:
    NP "ミナ"
    KAOWIN 1
    TEXT "カウンターには、飲みかけのコーヒーが一杯。"
    PF
    GOTO search

search_miss:
    NP "ミナ"
    KAOWIN 4
    TEXT "……ここには、何もなさそう。"
    PF
    GOTO search

search_back:
    PUSHF 43
    IF search_more
    SAVETAG 42
ask_kashiwagi:
    PUSH 1
    SET 0, 44
    NP "柏木透"
    KAOWIN 15
    EXP 15, 2
    TEXT "ああ、その手紙は私のだ。灰島という古道具屋とは、古い付き合いでね。"
    PF
    KAOWIN 13
    EXP 0, 2
    TEXT "そういえば今朝早く、コートの男が駅の方へ走っていくのを見たよ。"
    TEXT "大きな鞄を抱えていたな。"
    PF
    NP "ミナ"
    KAOWIN 4
    TEXT "駅前……質札の灰島古物店も、駅前でしたね。"
    PF
    BGMOFF
    ERC 2, 9
    MCMD_00 53                  ; the scene sinks into shadow
    GWAIT
    ERB 0
    MCMD_00 52
    GWAIT
    END

look_more:
    NP "ミナ"
    KAOWIN 4
    TEXT "犯人がどこから来て、どこへ行ったのか。まだわからない。"
    PF
    GOTO look

search_more:
    NP "ミナ"
    KAOWIN 4
    TEXT "まだ、この店で調べていない所がある気がする。"
    PF
    GOTO search

smoke:
    PF2                         ; her own page, not under the one she left
    NP "ミナ"
    KAOWIN 2
    TEXT "……ふう。朝の空気で、頭がすっきりしてきた。"
    PF
    PF2                         ; back to a clear page, no one speaking
    NP ""
    KAOWIN 0
    RET

.savetag 40, street
.savetag 41, cafe
.savetag 42, ask_kashiwagi
.savetag 30000, smoke
