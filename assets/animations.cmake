# Animations: assets/animations/<Name>.json becomes music/Movement/<Name>.ExportJson. Bone
# positions are in design points and pictures are found through the search paths, so one file
# serves every picture set. Descriptions may name a shared rig from animations/rigs/.
file(GLOB ANIMATION_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/animations/*.json)
file(GLOB ANIMATION_RIGS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/animations/rigs/*.json)
set(ANIMATION_DIR ${NIBBLEWICK_RES_DIR}/music/Movement)
foreach(source IN LISTS ANIMATION_SOURCES)
  get_filename_component(file ${source} NAME)
  string(REGEX REPLACE "\\.json$" "" name ${file})
  set(output ${ANIMATION_DIR}/${name}.ExportJson)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ANIMATION_DIR}
    COMMAND animgen ${source} ${CMAKE_CURRENT_SOURCE_DIR}/animations/rigs
            ${CMAKE_CURRENT_SOURCE_DIR}/pictures ${output}
    DEPENDS ${source} ${ANIMATION_RIGS} animgen
    COMMENT "Animation ${name}"
    VERBATIM)
  list(APPEND ASSET_OUTPUTS ${output})
endforeach()
