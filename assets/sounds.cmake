# Sounds: assets/sounds/<name>.sh is a sox recipe that writes music/<name>, so "jump.ogg.sh"
# gives "music/jump.ogg". sound_lib.sh holds the helpers the recipes share.
find_program(SOX sox REQUIRED)
file(GLOB SOUND_RECIPES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/sounds
     ${CMAKE_CURRENT_SOURCE_DIR}/sounds/*.sh)
list(REMOVE_ITEM SOUND_RECIPES sound_lib.sh)
foreach(recipe IN LISTS SOUND_RECIPES)
  string(REGEX REPLACE "\\.sh$" "" sound ${recipe})
  set(output ${NIBBLEWICK_RES_DIR}/music/${sound})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NIBBLEWICK_RES_DIR}/music
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/sounds/${recipe} ${output}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sounds/${recipe}
            ${CMAKE_CURRENT_SOURCE_DIR}/sounds/sound_lib.sh
    COMMENT "Sound ${sound}"
    VERBATIM)
  list(APPEND ASSET_OUTPUTS ${output})
endforeach()
