/*
 * Calls each component's own registration in one place, so a new bonus-area component that
 * templates are to carry needs its call added to RegisterAll.
 */
#include "frontend/pass/PassTemplateTypes.h"

#include "frontend/pass/GalleryImageCtrl.h"
#include "frontend/pass/GalleryListCtrl.h"
#include "frontend/pass/GalleryListItem.h"
#include "frontend/pass/MusicListCtrl.h"
#include "frontend/pass/MusicListItem.h"
#include "frontend/pass/PassMenuCtrl.h"
#include "frontend/pass/PassScene.h"

void PassTemplateTypes::RegisterAll() {
    PassScene::RegisterTemplateType();
    PassMenuCtrl::RegisterTemplateType();
    GalleryListCtrl::RegisterTemplateType();
    GalleryListItem::RegisterTemplateType();
    GalleryImageCtrl::RegisterTemplateType();
    MusicListCtrl::RegisterTemplateType();
    MusicListItem::RegisterTemplateType();
}
