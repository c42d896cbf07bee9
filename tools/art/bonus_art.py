#!/usr/bin/env python3
"""Pictures and screen templates of the bonus area: the scene's backdrop,
the bonus menu, the gallery grid with its picture viewer, and the music
room. The gallery's pictures (Bg/bg053 ...) and thumbnails
(Gallery/th/bg053 ...) are drawn from the demo story's background recipes,
each with a colour grade of its own. Labels are Text nodes in the built-in
font. Standard library only.

    python3 tools/art/bonus_art.py [assets/Resources]
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from choices_art import image, label, node, outline, rect, write  # noqa: E402
from content_art import run_ops  # noqa: E402
from content_raster import Canvas  # noqa: E402

UI_LAYER = 5
ART = "Ui/Pass"
RECIPES = os.path.join(HERE, "..", "..", "content", "art", "backgrounds.json")

# Gallery picture: (demo background recipe, colour grade over it or None).
GALLERY_PICTURES = {
    "bg053": ("bg101", None),
    "bg054": ("bg102", None),
    "bg055": ("bg104", None),
    "bg056": ("bg103", None),
    "bg060": ("bg106", None),
    "bg061": ("bg105", "#70481830"),
    "bg062": ("bg101", "#10205060"),
    "bg063": ("bg103", "#60302040"),
}
THUMB_W, THUMB_H = 368, 207

BG_DARK = "#101420"
GOLD = "#D8C08A"


# -------------------------------------------------------------------- pictures

def gallery_picture(recipe, grade, path, thumb_path):
    cv = Canvas(960, 540, (0, 0, 0, 255), scale=0.5)
    run_ops(cv, recipe["ops"])
    if grade:
        cv.rect(0, 0, 1920, 1080, grade)
    for i in range(10):
        a = 8 * (10 - i) // 2
        cv.rect(0, i * 12, 1920, i * 12 + 12, (0, 0, 0, a))
        cv.rect(0, 1080 - i * 12 - 12, 1920, 1080 - i * 12, (0, 0, 0, a))
    cv.upscale2().save(path, rgb=True)
    thumbnail(cv, thumb_path)


def thumbnail(cv, path):
    """A box-filtered copy of the 960 x 540 canvas at the thumbnail size."""
    out = Canvas(THUMB_W, THUMB_H)
    sx, sy = cv.w / THUMB_W, cv.h / THUMB_H
    src, w = cv.buf, cv.w
    for y in range(THUMB_H):
        y0, y1 = int(y * sy), max(int(y * sy) + 1, int((y + 1) * sy))
        for x in range(THUMB_W):
            x0, x1 = int(x * sx), max(int(x * sx) + 1, int((x + 1) * sx))
            acc = [0, 0, 0]
            n = 0
            for yy in range(y0, y1):
                o = (yy * w + x0) * 4
                for _ in range(x0, x1):
                    acc[0] += src[o]
                    acc[1] += src[o + 1]
                    acc[2] += src[o + 2]
                    o += 4
                    n += 1
            d = (y * THUMB_W + x) * 4
            out.buf[d:d + 4] = bytes((acc[0] // n, acc[1] // n, acc[2] // n, 255))
    out.save(path, rgb=True)


def plate(w, h, top, bottom, border, bw=3):
    cv = Canvas(w, h)
    cv.rect(0, 0, w, h, border)
    cv.vgrad(bw, bw, w - bw, h - bw, top, bottom)
    return cv


def frame(w, h, col, bw):
    cv = Canvas(w, h)
    cv.rect(0, 0, w, bw, col)
    cv.rect(0, h - bw, w, h, col)
    cv.rect(0, 0, bw, h, col)
    cv.rect(w - bw, 0, w, h, col)
    return cv


def padlock(cv, cx, cy, s, col, back):
    cv.ellipse(cx, cy - s * 0.35, s * 0.42, s * 0.48, col)
    cv.ellipse(cx, cy - s * 0.35, s * 0.26, s * 0.32, back)
    cv.rect(cx - s * 0.6, cy - s * 0.2, cx + s * 0.6, cy + s * 0.7, col)
    cv.ellipse(cx, cy + s * 0.18, s * 0.12, s * 0.12, "#20202AFF")


def draw_art(res):
    base = os.path.join(res, ART)
    os.makedirs(base, exist_ok=True)
    # The area's backdrop: a deep blue night with a soft light; stretched
    # over the screen.
    cv = Canvas(480, 270, (0, 0, 0, 255), scale=0.25)
    cv.vgrad(0, 0, 1920, 1080, "#161C30", "#0A0C14")
    cv.glow(960, 420, 900, 380, "#3A3A6040", 10)
    cv.rect(200, 140, 1720, 148, "#D8C08A50")
    cv.save(os.path.join(base, "backdrop.png"), rgb=True)

    plate(720, 140, "#2A3250F0", "#161A2CF0", "#6A7090FF").save(os.path.join(base, "menu_plain.png"))
    plate(720, 140, "#5A4A2AF8", "#2E2414F8", "#F0D898FF", 4).save(os.path.join(base, "menu_active.png"))
    lock = plate(720, 140, "#22242CE0", "#14161CE0", "#4A4C58FF")
    padlock(lock, 86, 66, 40, "#8A8C98FF", "#1B1D25FF")
    lock.save(os.path.join(base, "menu_lock.png"))
    frame(748, 168, "#F0D898FF", 5).save(os.path.join(base, "menu_cursor.png"))
    plate(200, 80, "#2A3250F0", "#161A2CF0", "#6A7090FF").save(os.path.join(base, "back.png"))

    plate(392, 248, "#20263CFF", "#12141EFF", "#5A6080FF").save(os.path.join(base, "thumb_frame.png"))
    locked = Canvas(THUMB_W, THUMB_H, (24, 26, 34, 255))
    padlock(locked, THUMB_W / 2, THUMB_H / 2 - 6, 36, "#4A4C58FF", "#181A22FF")
    locked.save(os.path.join(base, "thumb_locked.png"))

    plate(480, 84, "#1E2438C0", "#12141EC0", "#3A4060FF", 2).save(os.path.join(base, "music_plate.png"))
    frame(496, 92, "#F0D898FF", 4).save(os.path.join(base, "music_cursor.png"))

    with open(RECIPES, encoding="utf-8") as f:
        recipes = json.load(f)
    for name, (src, grade) in sorted(GALLERY_PICTURES.items()):
        gallery_picture(recipes[src], grade, os.path.join(res, "Bg", name + ".png"),
                        os.path.join(res, "Gallery", "th", name + ".png"))


# ------------------------------------------------------------------- templates

def stretch():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
            "sizeDelta": [0, 0]}


def button(target, plain=None, active=None, on_click=None):
    b = {"type": "Button", "transition": "None", "targetGraphic": {"ref": target, "component": "Image"}}
    if plain or active:
        b["spriteState"] = {"pressedSprite": active, "disabledSprite": plain}
    if on_click:
        b["onClick"] = [{"target": {"ref": "", "component": on_click}, "method": "OnCancelClick"}]
    return b


def back_button(owner):
    return node("Back", rect((-800, -484), (200, 80)),
                [image(ART + "/back", raycast=True), button("Back", on_click=owner)],
                [node("Label", rect((0, 0), (180, 72)), [label("戻る", 38), outline()])])


def heading(name, text, active=True):
    return node(name, rect((0, 468), (1200, 90)), [label(text, 60, GOLD), outline()], active=active)


def scroll_view(pos, size, content_children):
    content = node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "anchoredPosition": [0, 0], "sizeDelta": [0, size[1]]}, [], content_children)
    # The viewport's clear picture takes the pointer in the gaps between the
    # entries, so that the wheel and a drag scroll the list anywhere on it.
    viewport = node("Viewport", stretch(), [image(None, "#00000001", raycast=True), {"type": "RectMask"}],
                    [content])
    return node("ScrollView", rect(pos, size),
                [{"type": "ScrollRect", "horizontal": False, "vertical": True, "movementType": "Clamped",
                  "content": {"ref": "ScrollView/Viewport/Content"}, "viewport": {"ref": "ScrollView/Viewport"}}],
                [viewport])


def pass_menu():
    entries = []
    for name, y, word in (("Gallery", 90, "ギャラリー"), ("Music", -110, "ミュージック")):
        entries.append(node(name, rect((0, y), (720, 140)),
                            [image(ART + "/menu_plain", raycast=True),
                             button(name, ART + "/menu_plain", ART + "/menu_active")],
                            [node("Label", rect((0, 0), (600, 120)), [label(word, 54), outline()])]))
    cursor = node("Cursor", rect((0, 90), (748, 168)), [image(ART + "/menu_cursor")])
    lock = node("MusicLock", rect((0, 0), (720, 140)), [image(ART + "/menu_lock")], active=False)
    return {"name": "PassMenu", "layer": UI_LAYER, "rect": stretch(),
            "components": [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                           {"type": "PassMenuCtrl",
                            "buttonGallery": {"ref": "Gallery", "component": "Button"},
                            "buttonMusic": {"ref": "Music", "component": "Button"},
                            "imageCursor": {"ref": "Cursor", "component": "Image"},
                            "imageMusicLock": {"ref": "MusicLock", "component": "Image"}}],
            "children": [heading("Caption", "おまけ")] + entries + [cursor, lock, back_button("PassMenuCtrl")]}


def pass_scene():
    canvas = node("Canvas", stretch(),
                  [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 0}],
                  [node("Backdrop", stretch(), [image(ART + "/backdrop")]),
                   {"template": "Prefabs/Pass/PassMenu", "name": "PassMenu"}])
    canvas["layer"] = UI_LAYER
    return {"name": "Pass", "components": [{"type": "PassScene", "mainCanvas": {"ref": "Canvas"},
                                             "menuCtrl": {"ref": "Canvas/PassMenu", "component": "PassMenuCtrl"}}],
            "children": [canvas]}


def gallery_list():
    content = "ScrollView/Viewport/Content/"
    item = node("ItemBase", rect((-624, -132), (392, 248), anchor=(0.5, 1)),
                [image(ART + "/thumb_frame", raycast=True), button(content + "ItemBase"),
                 {"type": "GalleryListItem", "Button": {"ref": content + "ItemBase", "component": "Button"},
                  "Thumbnail": {"ref": content + "ItemBase/Thumbnail", "component": "Image"},
                  "Name": {"ref": content + "ItemBase/Name", "component": "Text"}}],
                [node("Thumbnail", rect((0, 12), (THUMB_W, THUMB_H)), [image(ART + "/thumb_locked")]),
                 node("Name", rect((0, -104), (368, 44)), [label("", 28), outline()])],
                active=False)
    title = node("TitleBase", rect((0, -64), (1600, 100), anchor=(0.5, 1)), [label("", 44, GOLD)], active=False)
    viewer = node("Viewer", stretch(),
                  [image(None, "#000000FF", raycast=True), {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                   {"type": "GalleryImageCtrl", "ImageObject": {"ref": "Viewer/Picture", "component": "RawImage"}}],
                  [node("Picture", rect((0, 0), (1920, 1080)), [{"type": "RawImage", "raycastTarget": False}])])
    return {"name": "GalleryList", "layer": UI_LAYER, "rect": stretch(),
            "components": [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                           {"type": "GalleryListCtrl", "itemBase": {"ref": content + "ItemBase"},
                            "titleBase": {"ref": content + "TitleBase"},
                            "imageCtrl": {"ref": "Viewer", "component": "GalleryImageCtrl"},
                            "caption": {"ref": "Caption"}, "caption2": {"ref": "Caption2"},
                            "notice": {"ref": "Notice"}, "scrollView": {"ref": "ScrollView"},
                            "imageGray": {"ref": "Gray", "component": "Image"}}],
            "children": [heading("Caption", "ギャラリー"), heading("Caption2", "ギャラリー", active=False),
                         node("Notice", rect((0, -470), (1200, 60)), [label("", 32)], active=False),
                         scroll_view((0, -20), (1720, 792), [item, title]),
                         node("Gray", rect((0, 0), (4, 4)), [image(None, "#808080FF")], active=False),
                         back_button("GalleryListCtrl"), viewer]}


def music_list():
    content = "ScrollView/Viewport/Content/"
    cursor = node("Cursor", rect((-256, -48), (496, 92), anchor=(0.5, 1)), [image(ART + "/music_cursor")])
    item = node("ItemBase", rect((-256, -48), (480, 84), anchor=(0.5, 1)),
                [image(ART + "/music_plate", raycast=True), button(content + "ItemBase"),
                 {"type": "MusicListItem", "Title": {"ref": content + "ItemBase/Title", "component": "Text"}}],
                [node("Title", rect((10, 0), (360, 76)), [label("", 40), outline()])],
                active=False)
    mark = node("Mark", rect((-296, -48), (40, 40), anchor=(0.5, 1)), [],
                [node("Sign", rect((-166, 0), (64, 80)), [label("♪", 44, "#FFFFFF00")])])
    return {"name": "MusicList", "layer": UI_LAYER, "rect": stretch(),
            "components": [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                           {"type": "MusicListCtrl", "itemBase": {"ref": content + "ItemBase"},
                            "imageCursor": {"ref": content + "Cursor", "component": "Image"},
                            "message": {"ref": "Message", "component": "Text"}, "mark": {"ref": content + "Mark"},
                            "caption": {"ref": "Caption"}, "caption2": {"ref": "Caption2"},
                            "title": {"ref": "Title", "component": "Text"}, "scrollView": {"ref": "ScrollView"}}],
            "children": [heading("Caption", "ミュージック"), heading("Caption2", "ボイス", active=False),
                         node("Title", rect((0, 390), (1200, 60)), [label("", 36, GOLD)]),
                         scroll_view((0, 40), (1100, 480), [cursor, item, mark]),
                         node("Message", rect((0, -380), (1400, 70)), [label("", 42), outline()]),
                         back_button("MusicListCtrl")]}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets", "Resources")
    draw_art(root)
    write(root, "Prefabs/Pass/Pass", pass_scene())
    write(root, "Prefabs/Pass/PassMenu", pass_menu())
    write(root, "Prefabs/Pass/GalleryList", gallery_list())
    write(root, "Prefabs/Pass/MusicList", music_list())


if __name__ == "__main__":
    main()
