# Copies assets/ into the build tree and makes the Japanese system font
# available under the font resource path the game loads.
set(ADV_FONT_SOURCE "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc" CACHE FILEPATH "Font file served as Fonts/FOT-RodinPro-DB_0")
file(GLOB_RECURSE ADV_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(
  OUTPUT ${ADV_ASSET_DIR}/.stamp
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${ADV_ASSET_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ADV_ASSET_DIR}/Resources/Fonts
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${ADV_FONT_SOURCE} ${ADV_ASSET_DIR}/Resources/Fonts/FOT-RodinPro-DB_0.ttc
  COMMAND ${CMAKE_COMMAND} -E touch ${ADV_ASSET_DIR}/.stamp
  DEPENDS ${ADV_ASSET_FILES}
  COMMENT "Copying built-in assets")
add_custom_target(adv_assets ALL DEPENDS ${ADV_ASSET_DIR}/.stamp)
