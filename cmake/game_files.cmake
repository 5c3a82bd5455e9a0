# Programs find their files at ../share/zentrova, in the build tree as in an installation. The build tree
# links to assets/, so an edited scene needs no rebuild.
set(share ${PROJECT_BINARY_DIR}/share/zentrova)
file(MAKE_DIRECTORY ${share}/fonts)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${share}/assets SYMBOLIC)

foreach(font Inter-Medium.otf Inter-Bold.otf Inter-BlackItalic.otf materialdesignicons-webfont.ttf)
    find_file(FONT_${font} ${font} REQUIRED
        PATH_SUFFIXES share/fonts/opentype/inter share/fonts/truetype/materialdesignicons-webfont
        PATHS /usr /usr/local)
    file(COPY_FILE ${FONT_${font}} ${share}/fonts/${font} ONLY_IF_DIFFERENT)
endforeach()

install(DIRECTORY assets ${share}/fonts DESTINATION share/zentrova)
