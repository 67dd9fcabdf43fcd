# What `cmake --install` puts under the prefix, in the standard places: the
# two programs, and what makes them a desktop application on Linux (the
# menu entry, the icon, the AppStream metainfo, the .bdr file type, the
# manual pages and bash completion). The icon's PNG sizes and the manual
# pages are made at build time from their sources in packaging/.

include(GNUInstallDirs)

# The application's id names the desktop entry, the icon, the metainfo and
# the MIME package alike, as AppStream expects.
set(QF_APP_ID org.quillframe.Quillframe3000)
set(QF_PROJECT_URL "https://quillframe.example" CACHE STRING
    "Home page named in the AppStream metainfo; a placeholder until the project has a public one")
# The version the programs report (1.06.00 is 1.6.0): three numbers.
set(QF_RELEASE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
set(QF_ICON_SIZES 16 32 48 64 128 256)
set(QF_MANUAL_PAGES quillframe Quillframe3000)

set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(QF_DATA_DIR ${CMAKE_BINARY_DIR}/data)

install(TARGETS quillframe RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET Quillframe3000)
  install(TARGETS Quillframe3000 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The user guide, which the window's Help shows, with the pictures it shows.
set(QF_GUIDE_DIR ${CMAKE_INSTALL_DATADIR}/doc/quillframe3000)
install(FILES ${CMAKE_SOURCE_DIR}/docs/guide.md ${CMAKE_SOURCE_DIR}/docs/editing.png ${CMAKE_SOURCE_DIR}/docs/design.png
              ${CMAKE_SOURCE_DIR}/docs/design-sam.png ${CMAKE_SOURCE_DIR}/docs/design-frame.png ${CMAKE_SOURCE_DIR}/docs/preview.png
              ${CMAKE_SOURCE_DIR}/docs/rainbow.gif
        DESTINATION ${QF_GUIDE_DIR})

# Only the packaging data needs rsvg-convert and pandoc.
if(NOT QF_BUILD_DESKTOP_DATA)
  return()
endif()

find_program(QF_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(QF_PANDOC pandoc REQUIRED)
find_program(QF_GZIP gzip REQUIRED)

# Honours SOURCE_DATE_EPOCH, so a reproducible build gets the same pages.
string(TIMESTAMP QF_RELEASE_DATE "%Y-%m-%d" UTC)

# The icon: the drawing itself, and a PNG for every usual size.
set(svg ${packaging}/quillframe3000.svg)
set(made_files)
foreach(size IN LISTS QF_ICON_SIZES)
  set(folder ${QF_DATA_DIR}/icons/${size}x${size})
  set(png ${folder}/${QF_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${QF_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND made_files ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${QF_APP_ID}.svg)

# The manual pages: pandoc Markdown to roff, compressed as Debian keeps them.
foreach(page IN LISTS QF_MANUAL_PAGES)
  set(source ${packaging}/man/${page}.1.md)
  set(roff ${QF_DATA_DIR}/man/${page}.1)
  add_custom_command(OUTPUT ${roff} ${roff}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QF_DATA_DIR}/man
    COMMAND ${QF_PANDOC} --standalone --from=markdown --to=man
            "--metadata=footer:Quillframe 3000 ${QF_RELEASE_VERSION}" --metadata=date:${QF_RELEASE_DATE}
            --output=${roff} ${source}
    COMMAND ${QF_GZIP} -9 -n -f -k ${roff}
    DEPENDS ${source}
    COMMENT "Making the manual page ${page}(1)"
    VERBATIM)
  list(APPEND made_files ${roff}.gz)
  install(FILES ${roff}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(qf_desktop_data ALL DEPENDS ${made_files})

configure_file(${packaging}/${QF_APP_ID}.metainfo.xml.in ${QF_DATA_DIR}/${QF_APP_ID}.metainfo.xml @ONLY)

install(FILES ${packaging}/${QF_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QF_DATA_DIR}/${QF_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/${QF_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${QF_APP_ID}.xml)
# bash-completion loads a command's completion from a file named after it.
foreach(program quillframe Quillframe3000)
  install(FILES ${packaging}/quillframe.bash-completion
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${program})
endforeach()
