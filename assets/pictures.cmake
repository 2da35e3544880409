# Pictures: assets/pictures/<name>.svg becomes <set>/<name> for each picture set, so
# "Level1/Bathroom3.jpg.svg" gives "small/Level1/Bathroom3.jpg" and so on.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
file(GLOB_RECURSE PICTURE_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/pictures
     ${CMAKE_CURRENT_SOURCE_DIR}/pictures/*.svg)
foreach(source IN LISTS PICTURE_SOURCES)
  string(REGEX REPLACE "\\.svg$" "" picture ${source})
  # Shared drawings (*.svgpart) that pictures use from their own folder.
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR}/pictures/${source} DIRECTORY)
  file(GLOB parts CONFIGURE_DEPENDS ${folder}/*.svgpart)
  set(outputs "")
  foreach(set scale IN ZIP_LISTS PICTURE_SETS PICTURE_SCALES)
    list(APPEND outputs ${NIBBLEWICK_RES_DIR}/${set}/${picture})
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/../tools/raster_picture.sh
            ${CMAKE_CURRENT_SOURCE_DIR}/pictures/${source} ${NIBBLEWICK_RES_DIR} ${picture}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/pictures/${source} ${parts}
            ${CMAKE_CURRENT_SOURCE_DIR}/../tools/raster_picture.sh
    COMMENT "Picture ${picture}"
    VERBATIM)
  list(APPEND ASSET_OUTPUTS ${outputs})
endforeach()
