# Fonts come from Debian's free font packages and are installed under the names the game asks
# for, with their licence texts beside them. The last three are the labels' fallbacks for
# characters the game's fonts lack: Greek and Cyrillic, then CJK, then emoji.
set(FONT_MAP
    "snap-itc.ttf=/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf"
    "avqest.ttf=/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"
    "Arial.ttf=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
    "DejaVuSans.ttf=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "DroidSansFallback.ttf=/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"
    "Symbola.ttf=/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf")
set(FONT_LICENCES
    "snap-itc.LICENSE=/usr/share/doc/fonts-leckerli-one/copyright"
    "avqest.LICENSE=/usr/share/doc/fonts-comic-neue/copyright"
    "Arial.LICENSE=/usr/share/doc/fonts-liberation/copyright"
    "DejaVuSans.LICENSE=/usr/share/doc/fonts-dejavu-core/copyright"
    "DroidSansFallback.LICENSE=/usr/share/doc/fonts-droid-fallback/copyright"
    "Symbola.LICENSE=/usr/share/doc/fonts-symbola/copyright")
foreach(entry IN LISTS FONT_MAP FONT_LICENCES)
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 name)
  list(GET pair 1 source)
  set(output ${NIBBLEWICK_RES_DIR}/music/${name})
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
                     DEPENDS ${source} COMMENT "Font ${name}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${output})
endforeach()
