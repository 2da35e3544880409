# Scene files: assets/scenes/<path>.scene becomes music/<path>.json, so
# "Level1/bathroom.scene" gives "music/Level1/bathroom.json". A new room only needs its file here.
file(GLOB_RECURSE SCENE_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/scenes
     ${CMAKE_CURRENT_SOURCE_DIR}/scenes/*.scene)
# Image sizes come from the picture sources, so a changed picture rebuilds the scenes.
file(GLOB_RECURSE SCENE_PICTURES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/pictures/*.svg)
foreach(source IN LISTS SCENE_SOURCES)
  string(REGEX REPLACE "\\.scene$" ".json" scene ${source})
  set(output ${NIBBLEWICK_RES_DIR}/music/${scene})
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND scenegen ${CMAKE_CURRENT_SOURCE_DIR}/scenes/${source}
            ${CMAKE_CURRENT_SOURCE_DIR}/pictures ${output}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scenes/${source} ${SCENE_PICTURES} scenegen
    COMMENT "Scene ${scene}"
    VERBATIM)
  list(APPEND ASSET_OUTPUTS ${output})
endforeach()
